#!/usr/bin/env bash
# The desktop program run headless from the command line: options it refuses, a settings
# file that is no database, quitting on the signals a terminal sends, and a save that fails
# on the way out.
set -euo pipefail
quillow="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now='2026-06-15 12:00:00'
passed=0

fail() { echo "FAILED: $1"; cat "$work/out" 2>/dev/null || true; exit 1; }
# The value of a key in a data folder's settings store.
setting() {
  python3 - "$1/settings.db" "$2" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM settings WHERE key = ?", (sys.argv[2],)).fetchone()
print("" if row is None else row[0])
PY
}

# An unknown language is refused with the list of languages; one in other case is taken.
if "$quillow" --data-dir "$work/lang" --now "$now" --frames 1 --lang Klingon >"$work/out" 2>&1; then
  fail "--lang Klingon was accepted"
fi
grep -q 'English, Russian' "$work/out" || fail "no list of languages"
"$quillow" --data-dir "$work/lang" --now "$now" --frames 1 --lang russian >"$work/out" 2>&1 || fail "--lang russian refused"
[ "$(setting "$work/lang" lang)" = "Russian" ] || fail "the language stored is not Russian"
passed=$((passed + 1))

# Only years the clock holds.
for year in 1969 10000; do
  if "$quillow" --data-dir "$work/now" --now "$year-06-15 12:00:00" --frames 1 >"$work/out" 2>&1; then
    fail "--now in $year was accepted"
  fi
  grep -q '1970 to 9999' "$work/out" || fail "no word of the years --now takes"
done
passed=$((passed + 1))

# A settings file that is no database is kept aside, and the game starts.
mkdir -p "$work/broken"
python3 -c "import sys; sys.stdout.write('not a database ' * 400)" >"$work/broken/settings.db"
cp "$work/broken/settings.db" "$work/garbage"
"$quillow" --data-dir "$work/broken" --now "$now" --frames 60 >"$work/out" 2>&1 || fail "a broken settings file stopped the start"
grep -q 'file is not a database' "$work/out" || fail "nothing said about the broken settings file"
cmp -s "$work/garbage" "$work/broken/settings.db.broken-2026-06-15_12-00-00" || fail "the broken file was not kept"
grep -q '^quillow: fullness' "$work/out" || fail "the game did not run"
passed=$((passed + 1))

# The terminal closed, or a stop asked for: the game saves on its way out as on closing.
for sig in HUP QUIT INT TERM; do
  dir="$work/signal-$sig"
  "$quillow" --data-dir "$dir" --now "$now" --frames 100000000 >"$work/out" 2>&1 &
  pid=$!
  sleep 2
  kill -s "$sig" "$pid"
  wait "$pid" || fail "SIG$sig ended the game with status $?"
  grep -q '^quillow: fullness' "$work/out" || fail "SIG$sig did not end the game in order"
  [ -n "$(setting "$dir" version)" ] || fail "SIG$sig ended the game without its exit save"
  [ -n "$(setting "$dir" pl)" ] || fail "SIG$sig left no save"
done
passed=$((passed + 1))

# A save that cannot be written on the way out is no success.
"$quillow" --data-dir "$work/full" --now "$now" --frames 60 >"$work/out" 2>&1 || fail "the first run failed"
python3 - "$work/full/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("""
CREATE TRIGGER full_insert BEFORE INSERT ON settings WHEN NEW.key = 'pl' BEGIN SELECT RAISE(ABORT, 'disk full'); END;
CREATE TRIGGER full_update BEFORE UPDATE ON settings WHEN NEW.key = 'pl' BEGIN SELECT RAISE(ABORT, 'disk full'); END;
""")
db.commit()
PY
if "$quillow" --data-dir "$work/full" --now "$now" --frames 60 >"$work/out" 2>&1; then
  fail "a failed save ended with success"
fi
grep -q 'the game could not be saved: .*disk full' "$work/out" || fail "the failed save was not reported"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
