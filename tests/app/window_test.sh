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

# Under Xvfb: a picture of the room with the first tutorial page, at noon in June (no city is
# stored, so the default hours make it day from early morning to past midnight): the room is
# lit the same at whatever hour and in whatever time zone the test runs.
if ! xvfb-run -a -s '-screen 0 1280x720x24' "$quillow" --data-dir "$work/b" --now "2026-06-15 12:00:00" --frames 90 \
    --screenshot "$work/room.png" >"$work/summary" 2>"$work/log"; then
  echo "the game failed under Xvfb:"; tail -n 40 "$work/log"; exit 1
fi
grep -q "^quillow: fullness 100%" "$work/summary" || { cat "$work/summary"; exit 1; }
[ -s "$work/room.png" ] || { echo "no picture written"; exit 1; }
[ "$(head -c 8 "$work/room.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
[ -f "$work/b/settings.db" ] || { echo "the game was not saved"; exit 1; }

# The room is drawn behind the interface: the wallpaper by the toilet door is warm and light,
# the floor below it a darker wood.
python3 - "$work/room.png" <<'PY' || exit 1
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, width, height = 8, b'', 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IHDR':
        width, height, depth, colour = struct.unpack('>IIBB', data[pos + 8:pos + 18])
    elif kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
bpp = 4 if colour == 6 else 3
stride = width * bpp
rows, prev = [], bytearray(stride)
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
def px(x, y):
    return tuple(rows[y][x * bpp:x * bpp + 3])
wall, floor = px(width * 15 // 16, height * 2 // 5), px(width * 15 // 16, height * 9 // 10)
# ... and it is a picture, not a flat fill: the wallpaper has stripes.
shades = [px(x, height * 2 // 5)[0] for x in range(width * 7 // 8, width)]
ok = wall[0] > 180 and wall[0] > wall[2] + 20 and floor[0] < wall[0] - 30 and floor[0] > floor[2] and \
    max(shades) - min(shades) > 4
print('the room is not drawn: wall', wall, 'floor', floor, 'shades', min(shades), max(shades)) if not ok else None
# The money counter in the top left corner, one menu unit (an eighth of the height) wide: the
# gold coin at its right, the amount in white on its dark box, and the wall right beside it.
g = height / 8
coin, box, beside = px(int(0.85 * g), int(0.27 * g)), px(int(0.22 * g), int(0.5 * g)), px(int(1.3 * g), int(0.27 * g))
label = max(min(px(x, y)) for x in range(0, int(0.55 * g)) for y in range(int(0.14 * g), int(0.42 * g)))
counter = coin[0] > 200 and coin[1] > 150 and coin[2] < 120 and max(box) < 110 and label > 220 and beside[0] > 200
print('the money counter is not in the top left: coin', coin, 'box', box, 'label', label, 'beside', beside) \
    if not counter else None
sys.exit(0 if ok and counter else 1)
PY
echo "1 passed, 0 failed"
