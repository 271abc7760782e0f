#!/usr/bin/env bash
# `quillow --widget`: after a game has saved, the panel line and the waybar object tell its
# state, carried on to the asked moment, without the save store; before any game, a short
# line; a damaged file or a bad form is refused.
set -euo pipefail
quillow="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC
fail() { echo "widget: $*"; exit 1; }

"$quillow" --data-dir "$work/d" --now "2026-06-15 12:00:00" --frames 200 >/dev/null 2>"$work/log" || { tail "$work/log"; fail "the game did not run"; }
[ -f "$work/d/save.json" ] || fail "no panel file after the game saved"
rm "$work/d/settings.db"   # the panel never needs the save store

line=$("$quillow" --data-dir "$work/d" --widget --now "2026-06-15 12:00:01")
[[ $line =~ ^fullness\ ([0-9]+)%\ ·\ cheerfulness\ ([0-9]+)%\ ·\ mood\ ([0-9]+)%$ ]] || fail "not a panel line: $line"
first=("${BASH_REMATCH[@]:1}")
later=$("$quillow" --data-dir "$work/d" --widget --now "2026-06-16 06:00:00")
[[ $later =~ ^fullness\ ([0-9]+)%\ ·\ cheerfulness\ ([0-9]+)%\ ·\ mood\ ([0-9]+)%$ ]] || fail "not a panel line: $later"
second=("${BASH_REMATCH[@]:1}")
[ "${second[0]}" -lt "${first[0]}" ] || fail "fullness did not fall in 18 hours: $line / $later"

"$quillow" --data-dir "$work/d" --widget=json --now "2026-06-16 06:00:00" >"$work/out.json"
python3 - "$work/out.json" "${second[0]}" <<'PY' || fail "not a waybar object: $(cat "$work/out.json")"
import json, sys
j = json.load(open(sys.argv[1]))
assert set(j) == {"text", "tooltip", "class", "percentage"}, j
assert j["text"].startswith(sys.argv[2] + "% "), j
assert j["class"] in ("ok", "low", "critical"), j
assert j["tooltip"].startswith("Quillow\nFullness: "), j
PY

# No game yet: a short line, and no failure (a panel polls before the first game too).
out=$("$quillow" --data-dir "$work/none" --widget 2>/dev/null) || fail "a missing file failed"
[ "$out" = "no game yet" ] || fail "no short line before the first game: $out"
[ ! -e "$work/none" ] || fail "asking made a data folder"
# A damaged file says so and fails; a form it does not know is refused.
echo "{broken" >"$work/d/save.json"
if "$quillow" --data-dir "$work/d" --widget >/dev/null 2>"$work/err"; then fail "a damaged file passed"; fi
grep -q "not JSON" "$work/err" || fail "no reason for the damaged file: $(cat "$work/err")"
set +e; "$quillow" --widget=xml >/dev/null 2>&1; rc=$?; set -e
[ "$rc" -eq 2 ] || fail "--widget=xml was not refused (exit $rc)"
echo "widget: the line, the object and the refusals are right"
