#!/usr/bin/env bash
# The desktop program under a virtual display: it opens its window, runs frames, writes a
# picture of the last one and saves the game; without a display it says so plainly.
set -euo pipefail
quillow="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No display: a clear message and a failure, no crash.
if env -u DISPLAY -u WAYLAND_DISPLAY "$quillow" --data-dir "$work/a" >"$work/out" 2>&1; then
  echo "expected a failure without a display"; exit 1
fi
grep -q "no display" "$work/out" || { cat "$work/out"; exit 1; }
grep -q -- "--screenshot" "$work/out" || { cat "$work/out"; exit 1; }

# Under Xvfb: a picture of the room with the first tutorial page.
xvfb-run -a -s '-screen 0 1280x720x24' "$quillow" --data-dir "$work/b" --frames 90 --screenshot "$work/room.png" >"$work/summary" 2>/dev/null
grep -q "^quillow: fullness 100%" "$work/summary" || { cat "$work/summary"; exit 1; }
[ -s "$work/room.png" ] || { echo "no picture written"; exit 1; }
[ "$(head -c 8 "$work/room.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
[ -f "$work/b/settings.db" ] || { echo "the game was not saved"; exit 1; }
echo "1 passed, 0 failed"
