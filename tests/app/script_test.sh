#!/usr/bin/env bash
# Plays a script of a stretch of play through the built game on a fresh data folder from a
# fixed time: headless, or with "window" in the window under Xvfb with a picture of the end.
set -euo pipefail
quillow="$1" script="$2" now="$3" mode="${4:-headless}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The start time is local time: the same zone wherever the test runs.
export TZ=UTC

# A script may start from a saved game beside it (NAME.save.json): the game is returning to it.
save="${script%.txt}.save.json"
if [ -f "$save" ]; then
  mkdir -p "$work/data"
  python3 - "$work/data/settings.db" "$save" <<'END'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
db.execute("INSERT INTO settings VALUES ('pl', ?)", (open(sys.argv[2]).read().strip(),))
db.commit()
END
fi

run=("$quillow" --data-dir "$work/data" --now "$now" --script "$script")
if [ "$mode" = window ]; then
  run=(xvfb-run -a -s '-screen 0 1280x720x24' "${run[@]}" --screenshot "$work/end.png")
fi
if ! "${run[@]}" >"$work/out" 2>"$work/err"; then
  cat "$work/out"
  grep -v '^\[info\]' "$work/err" || true
  echo "0 passed, 1 failed"
  exit 1
fi
cat "$work/out"
if [ "$mode" = window ]; then
  [ "$(head -c 8 "$work/end.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no picture of the end"; exit 1; }
fi
echo "1 passed, 0 failed"
