#!/usr/bin/env bash
# The storage bench stores uploads on a database and checks every counter:
#   store_load_test.sh QUILLOW_STORE_LOAD [URL_FILE]
# on a SQLite file in a temporary folder, or on the PostgreSQL that URL_FILE names.
set -euo pipefail
tool=${1:?quillow-store-load}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

location=$work/store.db
[ -n "${2:-}" ] && location=$(cat "$2")

fail() { echo "store_load_test: $*" >&2; exit 1; }

out=$("$tool" --db "$location" --threads 4 --connections 2 --seconds 0.5) || fail "exit $?: $out"
grep -Eq '^stored +[1-9][0-9]* in .* = +[1-9][0-9]* uploads/s; counters exact: yes$' <<<"$out" || fail "no stored uploads in: $out"

# What it cannot use is refused with its usage and status 2, before anything is stored.
for bad in "--threads 0" "--seconds -1" "--seconds 2x" "--db" "--frobnicate 1" "--threads 4"; do
    status=0
    # shellcheck disable=SC2086
    "$tool" $bad >"$work/bad.out" 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "\"$bad\" ended with $status"
    grep -q '^Usage: quillow-store-load' "$work/bad.out" || fail "\"$bad\" printed no usage"
done
echo "store_load_test: ok"
