#!/usr/bin/env bash
# A script that goes wrong: the program fails and names the file and line of the first step
# that failed, plays nothing after it, and still leaves the game saved.
set -euo pipefail
quillow="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC
failed=0

# play NAME EXPECTED_EXIT SCRIPT_TEXT: runs the script on the data folder of its name.
play() {
  printf '%s' "$3" >"$work/$1.txt"
  set +e
  (cd "$work" && "$quillow" --data-dir "$work/$1" --now "2026-06-15 09:00:00" --script "$1.txt") \
    >"$work/$1.out" 2>"$work/$1.err"
  local rc=$?
  set -e
  if [ "$rc" != "$2" ]; then
    echo "$1: exit $rc, expected $2"; cat "$work/$1.out" "$work/$1.err"; failed=1
  fi
}
says() {  # says NAME TEXT: the error output has this line
  grep -qxF -- "$2" "$work/$1.err" || { echo "$1: expected the message: $2"; grep -v '^\[info\]' "$work/$1.err"; failed=1; }
}
prints() {  # prints NAME COUNT: how many summary lines the steps printed
  local n
  n=$(grep -c '^quillow: fullness' "$work/$1.out" || true)
  [ "$n" = "$2" ] || { echo "$1: $n summary lines, expected $2"; cat "$work/$1.out"; failed=1; }
}

# A line that is no step: refused before the game starts, so nothing is written.
play parse 2 $'wait 1s\n\n# next\njump 3\nstate\n'
says parse 'quillow: parse.txt:4: unknown step "jump" (steps: press, tap, drag, wheel, key, type, frames, wait, away, expect, shot, state)'
prints parse 0
[ ! -e "$work/parse" ] || { echo "parse: the data folder was made before the script was read"; failed=1; }

# A button that is not drawn: the line, the step and the buttons there are; the steps after
# it are not played, and the game is saved on the way out.
play press 1 $'wait 3s\nstate\npress "Sleep"   # the bed is not open\nstate\n'
says press 'press.txt:3: press "Sleep": no button with this text (buttons drawn: "Next")'
prints press 1
# The save's date is seconds after the start: the game was saved when the script ended.
saved=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select value from settings where key = ?", ("date",)).fetchone()[0])' "$work/press/settings.db" 2>&1 || true)
[[ "$saved" == "2026;166;9;0;"* && "$saved" != "2026;166;9;0;0;"* ]] || { echo "press: the game was not saved on the way out (date: $saved)"; failed=1; }

# A text that is not drawn.
play expect 1 $'wait 1s\nexpect "Welcome!"\nexpect "Goodbye"\n'
grep -q '^expect.txt:3: expect "Goodbye": no text drawn contains this (texts drawn: .*"Welcome!"' "$work/expect.err" \
  || { echo "expect: wrong message"; cat "$work/expect.err"; failed=1; }

# The game quits from its own menu: the next step cannot be played, until away starts the
# game again on the same data folder.
tutorial=$'wait 1s\npress "Next"\nwait 1s\npress "Next"\nwait 1s\npress "Next"\nwait 1s\npress "Let\'s start"\nwait 1s\npress "Standard (1 day, 12 hours, 1₽/36 seconds)"\nwait 1s\n'
quit=$'press "Menu"\nwait 1s\ndrag 640 250 640 560\nwait 1s\npress "Quit"\n'
play quit 1 "$tutorial$quit"$'wait 1s\n'
says quit 'quit.txt:17: wait 1s: the game has quit (away starts it again)'
play again 0 "$tutorial$quit"$'away 10m\nwait 1s\nexpect "Menu"\nstate\n'
prints again 1

# A script that cannot be read, and a script given frames of its own.
set +e
"$quillow" --data-dir "$work/none" --script "$work/missing.txt" >/dev/null 2>"$work/missing.err"; rc=$?
"$quillow" --data-dir "$work/none" --script "$work/parse.txt" --frames 10 >/dev/null 2>"$work/frames.err"; rc2=$?
set -e
[ "$rc" = 2 ] && grep -qF "missing.txt: the script cannot be read" "$work/missing.err" \
  || { echo "missing: exit $rc"; cat "$work/missing.err"; failed=1; }
[ "$rc2" = 2 ] && grep -qF -- "--script plays its own frames" "$work/frames.err" \
  || { echo "frames: exit $rc2"; cat "$work/frames.err"; failed=1; }

if [ "$failed" = 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
