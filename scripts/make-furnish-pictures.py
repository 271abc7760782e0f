# Writes the pictures of what furnishes the flat (data/room/<kind>/*.svg), 100 px to a world
# unit, in the room's look: the wallpapers across the whole back wall (the plain one is the
# wall's own picture), the carpets seen
# from above, the chairs at the desk, the ceiling lamps lit and unlit, the wall clocks (faces,
# their Earth Day faces, hands, green digits and the cuckoo's bird), the gold toilet and its glint,
# and the coat rack where the character changes clothes.
# Run it after changing them: python3 scripts/make-furnish-pictures.py
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')
INK = '#4a2f24'


def svg(name, w, h, body):
    path = os.path.join(ROOT, name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


# --- wallpapers: the back wall is 24 x 6 units; a skirting board runs along the bottom
WW, WH = 2400, 600
SKIRT = f'<rect x="0" y="{WH-20}" width="{WW}" height="20" fill="#8e5632"/>'

b = [f'<rect x="0" y="0" width="{WW}" height="{WH}" fill="#cfe3d6"/>']
for x in range(0, WW, 80):
    b.append(f'<rect x="{x}" y="0" width="34" height="{WH}" fill="#a9cbb7"/>')
    b.append(f'<rect x="{x+50}" y="0" width="6" height="{WH}" fill="#f2f7f3"/>')
b.append(SKIRT)
svg('wallpapers/stripes', WW, WH, '\n'.join(b))

b = [f'<rect x="0" y="0" width="{WW}" height="{WH}" fill="#d9cfc4"/>']
for row, y in enumerate(range(0, WH, 30)):
    off = 0 if row % 2 == 0 else -40
    for x in range(off, WW, 80):
        shade = ['#b5533c', '#a84a36', '#bf6148'][(x // 80 + row) % 3]
        b.append(f'<rect x="{x+2}" y="{y+2}" width="76" height="26" fill="{shade}"/>')
b.append(SKIRT)
svg('wallpapers/brick', WW, WH, '\n'.join(b))

b = [f'<rect x="0" y="0" width="{WW}" height="{WH}" fill="#e3efe0"/>',
     f'<rect x="0" y="{WH-140}" width="{WW}" height="140" fill="#c6dcb9"/>']
for i, x in enumerate(range(40, WW, 130)):
    h = 260 + (i * 53) % 140
    base = WH - 60 - (i % 3) * 20
    green = ['#3f7a4c', '#2f6a3f', '#4d8a58'][i % 3]
    b.append(f'<rect x="{x-6}" y="{base-20}" width="12" height="40" fill="#6b4a32"/>')
    for k in range(3):
        top = base - h + k * h / 3.2
        half = 34 + k * 16
        b.append(f'<path d="M{x} {top:.0f} L{x+half} {top+h/2.6:.0f} L{x-half} {top+h/2.6:.0f} Z" fill="{green}"/>')
b.append(SKIRT)
svg('wallpapers/forest', WW, WH, '\n'.join(b))

# --- carpets, lying on the floor (seen from above, 3 x 2 units)
CW, CH = 300, 200
svg('carpets/bare-floor', CW, CH, f'<rect x="0" y="0" width="{CW}" height="{CH}" fill="#000" opacity="0"/>')
b = [f'<ellipse cx="150" cy="100" rx="140" ry="90" fill="#d9824a" stroke="{INK}" stroke-width="3"/>',
     '<ellipse cx="150" cy="100" rx="110" ry="68" fill="#f0b36b"/>',
     '<ellipse cx="150" cy="100" rx="75" ry="44" fill="#d9824a"/>',
     '<ellipse cx="150" cy="100" rx="38" ry="20" fill="#fbe3b8"/>']
svg('carpets/round-rug', CW, CH, '\n'.join(b))
b = [f'<rect x="8" y="14" width="284" height="172" fill="#8b1e2c" stroke="{INK}" stroke-width="3"/>',
     '<rect x="22" y="28" width="256" height="144" fill="none" stroke="#e7c26a" stroke-width="6"/>',
     '<rect x="40" y="46" width="220" height="108" fill="#1f3d6b"/>',
     '<path d="M150 56 L236 100 L150 144 L64 100 Z" fill="#b8323f" stroke="#e7c26a" stroke-width="4"/>',
     '<circle cx="150" cy="100" r="16" fill="#e7c26a"/>']
for x in range(12, 292, 10):
    b.append(f'<rect x="{x}" y="2" width="3" height="12" fill="#f3e6c8"/><rect x="{x}" y="186" width="3" height="12" fill="#f3e6c8"/>')
svg('carpets/persian-carpet', CW, CH, '\n'.join(b))

# --- chairs at the desk, seen from the room
b = [f'<g stroke="{INK}" stroke-width="3">',
     '<rect x="18" y="30" width="64" height="12" rx="5" fill="#c08a54"/>',
     '<rect x="24" y="42" width="8" height="70" fill="#9c6b3e"/><rect x="68" y="42" width="8" height="70" fill="#9c6b3e"/>',
     '<rect x="28" y="80" width="44" height="6" fill="#9c6b3e"/></g>']
svg('chairs/stool', 100, 120, '\n'.join(b))
b = [f'<g stroke="{INK}" stroke-width="3">',
     '<rect x="26" y="4" width="48" height="56" rx="10" fill="#3b4c63"/>',
     '<rect x="18" y="62" width="64" height="14" rx="6" fill="#3b4c63"/>',
     '<rect x="46" y="76" width="8" height="26" fill="#9aa3ad"/>',
     '<path d="M20 112 L50 100 L80 112" fill="none" stroke-width="5"/>',
     '<circle cx="20" cy="114" r="5" fill="#222"/><circle cx="80" cy="114" r="5" fill="#222"/></g>']
svg('chairs/office-chair', 100, 120, '\n'.join(b))
b = [f'<g stroke="{INK}" stroke-width="3">',
     '<rect x="14" y="6" width="92" height="70" rx="22" fill="#7a3b52"/>',
     '<rect x="2" y="40" width="26" height="64" rx="12" fill="#8e4862"/><rect x="92" y="40" width="26" height="64" rx="12" fill="#8e4862"/>',
     '<rect x="24" y="70" width="72" height="28" rx="10" fill="#a35672"/>',
     '<rect x="14" y="104" width="8" height="14" fill="#5a3a26"/><rect x="98" y="104" width="8" height="14" fill="#5a3a26"/></g>']
svg('chairs/armchair', 120, 120, '\n'.join(b))
b = [f'<g stroke="{INK}" stroke-width="3">',
     '<path d="M30 2 L70 2 L76 64 L24 64 Z" fill="#1d1d24"/>',
     '<path d="M40 8 L60 8 L64 60 L36 60 Z" fill="#e23b4a"/>',
     '<rect x="40" y="12" width="20" height="10" rx="3" fill="#1d1d24"/>',
     '<rect x="16" y="64" width="68" height="14" rx="6" fill="#1d1d24"/>',
     '<rect x="10" y="50" width="10" height="22" fill="#e23b4a"/><rect x="80" y="50" width="10" height="22" fill="#e23b4a"/>',
     '<rect x="46" y="78" width="8" height="24" fill="#9aa3ad"/>',
     '<path d="M16 112 L50 100 L84 112" fill="none" stroke-width="5"/>',
     '<circle cx="16" cy="114" r="5" fill="#222"/><circle cx="84" cy="114" r="5" fill="#222"/></g>']
svg('chairs/gaming-chair', 100, 120, '\n'.join(b))

# --- ceiling lamps, each lit and unlit
# Every lamp hangs 2.5 units from the ceiling, like the fixture it replaces: the cord runs
# down from the top of the picture to the lamp drawn at its foot.
LAMP_H = 250


def lamp(name, w, h, body, lit_glass, dark_glass):
    drop = LAMP_H - h
    cord = f'<rect x="{w/2-1.5}" y="0" width="3" height="{drop+2}" fill="#3a2a22"/>'
    for suffix, glass in (('', lit_glass), ('-off', dark_glass)):
        svg(f'lamps/{name}{suffix}', w, LAMP_H, cord + f'<g transform="translate(0 {drop})">' + body.format(glass=glass) + '</g>')


CORD = '<rect x="{x}" y="0" width="3" height="{h}" fill="#3a2a22"/>'
lamp('bare-bulb', 60, 90, CORD.format(x=28.5, h=50) +
     f'<rect x="22" y="46" width="16" height="12" fill="#8f979d" stroke="{INK}" stroke-width="2"/>'
     f'<circle cx="30" cy="70" r="14" fill="{{glass}}" stroke="{INK}" stroke-width="2"/>', '#fff3b0', '#d9d4c6')
lamp('paper-lamp', 120, 130, CORD.format(x=58.5, h=30) +
     f'<circle cx="60" cy="78" r="48" fill="{{glass}}" stroke="{INK}" stroke-width="2"/>'
     + ''.join(f'<ellipse cx="60" cy="78" rx="48" ry="{r}" fill="none" stroke="#c9b58f" stroke-width="1.5"/>'
               for r in (12, 26, 40)), '#fbe6b0', '#e8e1d2')
lamp('desk-lamp', 120, 110, CORD.format(x=58.5, h=40) +
     f'<path d="M20 96 L40 40 L80 40 L100 96 Z" fill="#2f8f83" stroke="{INK}" stroke-width="3"/>'
     f'<ellipse cx="60" cy="96" rx="40" ry="9" fill="{{glass}}" stroke="{INK}" stroke-width="2"/>', '#fff1a8', '#5d6b68')
lamp('chandelier', 200, 140, CORD.format(x=98.5, h=30) +
     f'<path d="M20 70 Q100 120 180 70" fill="none" stroke="#c9a13b" stroke-width="6"/>'
     f'<rect x="92" y="28" width="16" height="70" rx="6" fill="#c9a13b" stroke="{INK}" stroke-width="2"/>'
     + ''.join(f'<rect x="{x-3}" y="{y-22}" width="6" height="16" fill="#f6f1e4" stroke="{INK}" stroke-width="1"/>'
               f'<ellipse cx="{x}" cy="{y-28}" rx="5" ry="8" fill="{{glass}}"/>'
               f'<path d="M{x} {y} l-5 14 l5 10 l5 -10 Z" fill="#d6eef5" stroke="{INK}" stroke-width="1"/>'
               for x, y in ((20, 70), (60, 92), (100, 100), (140, 92), (180, 70))), '#ffe37a', '#c8c2b4')

# --- wall clocks: faces 70 px (0.7 units) wide; the hands point left at rest (the clock turns them)
def ticks(cx, cy, r, colour):
    out = []
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = cx + r * math.sin(a), cy - r * math.cos(a)
        x2, y2 = cx + (r - 6) * math.sin(a), cy - (r - 6) * math.cos(a)
        out.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" stroke-width="2"/>')
    return ''.join(out)


EARTH = ('<circle cx="{cx}" cy="{cy}" r="{r}" fill="#3f8fd6"/>'
         '<path d="M{a} {b} q8 -10 16 -4 q6 8 -2 14 q-10 4 -14 -10 Z" fill="#4caf50"/>'
         '<path d="M{c} {d} q10 -2 12 8 q-4 8 -12 4 Z" fill="#4caf50"/>')

face = f'<circle cx="35" cy="35" r="33" fill="#fbf7ee" stroke="{INK}" stroke-width="3"/>' + ticks(35, 35, 29, INK)
svg('clocks/round-face', 70, 70, face)
svg('clocks/round-earth', 70, 70, f'<circle cx="35" cy="35" r="33" fill="#fbf7ee" stroke="{INK}" stroke-width="3"/>' +
    EARTH.format(cx=35, cy=35, r=26, a=22, b=30, c=38, d=42) + ticks(35, 35, 29, '#fff'))
cuckoo_house = (f'<path d="M6 34 L45 4 L84 34 Z" fill="#7a4a2a" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="12" y="32" width="66" height="66" fill="#a0673c" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="37" y="12" width="16" height="14" fill="#3a2414"/>')
# The house stands above its dial, and the picture is centred on the dial where the hands turn.
svg('clocks/cuckoo-face', 90, 130, cuckoo_house +
    f'<circle cx="45" cy="65" r="24" fill="#f3e6c8" stroke="{INK}" stroke-width="2"/>' + ticks(45, 65, 21, INK))
svg('clocks/cuckoo-earth', 90, 130, cuckoo_house + EARTH.format(cx=45, cy=65, r=24, a=32, b=60, c=48, d=72))
svg('clocks/digital-face', 110, 50, f'<rect x="2" y="2" width="106" height="46" rx="8" fill="#1f2326" stroke="{INK}" stroke-width="3"/>'
    '<rect x="8" y="8" width="94" height="34" rx="4" fill="#0c130e"/>')
svg('clocks/digital-earth', 110, 50, f'<rect x="2" y="2" width="106" height="46" rx="8" fill="#1f5f9a" stroke="{INK}" stroke-width="3"/>'
    '<rect x="8" y="8" width="94" height="34" rx="4" fill="#0c1a2a"/><path d="M12 40 q10 -14 26 -6 q12 8 30 -2 q14 -6 30 6 L98 42 L12 42 Z" fill="#2f8f3f"/>')

# the hands, centred on the pivot, pointing left at rest
svg('clocks/hand-hour', 70, 70, f'<rect x="17" y="32.5" width="20" height="5" rx="2.5" fill="{INK}"/><circle cx="35" cy="35" r="3.5" fill="{INK}"/>')
svg('clocks/hand-minute', 70, 70, f'<rect x="8" y="33.5" width="29" height="3" rx="1.5" fill="{INK}"/>')
svg('clocks/hand-second', 70, 70, '<rect x="6" y="34.3" width="33" height="1.4" fill="#d23a2c"/><circle cx="35" cy="35" r="2" fill="#d23a2c"/>')

# green seven-segment digits, 18 x 30 px, and the colon
SEG = {'a': (3, 1, 12, 3), 'b': (14, 3, 3, 11), 'c': (14, 16, 3, 11), 'd': (3, 26, 12, 3),
       'e': (1, 16, 3, 11), 'f': (1, 3, 3, 11), 'g': (3, 13.5, 12, 3)}
DIGITS = ['abcdef', 'bc', 'abged', 'abgcd', 'fgbc', 'afgcd', 'afgedc', 'abc', 'abcdefg', 'abcdfg']
for n, segs in enumerate(DIGITS):
    parts = []
    for s, (x, y, w, h) in SEG.items():
        colour, op = ('#5dff7a', 1) if s in segs else ('#5dff7a', 0.08)
        parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1" fill="{colour}" opacity="{op}"/>')
    svg(f'clocks/digit-{n}', 18, 30, ''.join(parts))
svg('clocks/digit-colon', 8, 30, '<rect x="2" y="8" width="4" height="4" fill="#5dff7a"/><rect x="2" y="18" width="4" height="4" fill="#5dff7a"/>')

# the cuckoo's decoration: a pendulum and two pine-cone weights under the house, and the bird
b = [f'<rect x="43" y="0" width="4" height="60" fill="#c9a13b"/>',
     f'<circle cx="45" cy="64" r="9" fill="#c9a13b" stroke="{INK}" stroke-width="2"/>',
     '<rect x="20" y="0" width="2" height="40" fill="#3a2a22"/><rect x="68" y="0" width="2" height="30" fill="#3a2a22"/>',
     f'<ellipse cx="21" cy="48" rx="6" ry="10" fill="#6b4a32" stroke="{INK}" stroke-width="1.5"/>',
     f'<ellipse cx="69" cy="38" rx="6" ry="10" fill="#6b4a32" stroke="{INK}" stroke-width="1.5"/>']
svg('clocks/cuckoo-pendulum', 90, 80, '\n'.join(b))

# --- the gold toilet: the toilet's tiles with a toilet of gold, and its glint
tiles = ['<rect x="0" y="0" width="100" height="210" fill="#d9ecef"/>']
tiles += [f'<rect x="0" y="{y}" width="100" height="1.5" fill="#b7d2d8"/>' for y in range(0, 210, 20)]
tiles += [f'<rect x="{x}" y="0" width="1.5" height="210" fill="#b7d2d8"/>' for x in range(0, 100, 20)]
tiles.append(f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
             '<rect x="30" y="96" width="40" height="36" rx="4" fill="#e8b931"/>'
             '<path d="M24 150 L76 150 Q74 176 60 182 L58 204 L42 204 L40 182 Q26 176 24 150 Z" fill="#e8b931"/>'
             '<rect x="22" y="142" width="56" height="10" rx="4" fill="#f6d766"/>'
             '<ellipse cx="86" cy="130" rx="7" ry="10" fill="#fbf5e9"/></g>'
             '<path d="M34 100 L40 100 L36 128 L32 128 Z" fill="#fff6c8" opacity="0.8"/>'
             '<path d="M30 154 L38 154 L44 178 L38 178 Z" fill="#fff6c8" opacity="0.7"/>')
svg('toilet-inside-gold', 100, 210, '\n'.join(tiles))
svg('gold-glint', 40, 40, '<path d="M20 0 L23 17 L40 20 L23 23 L20 40 L17 23 L0 20 L17 17 Z" fill="#fffbe0"/>'
    '<circle cx="20" cy="20" r="4" fill="#ffffff"/>')

# --- the coat rack by the toilet door, where the character changes clothes
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="42" y="14" width="8" height="176" fill="#8e5632"/>',
     '<path d="M22 196 L46 182 L70 196" fill="none" stroke-width="6"/>',
     '<path d="M46 22 L24 34 M46 22 L68 34" fill="none" stroke-width="4"/>',
     '<path d="M16 40 Q24 30 34 40 L38 112 L12 112 Z" fill="#5b7fb5"/>',
     '<path d="M58 40 Q66 32 76 42 L80 96 L56 96 Z" fill="#c8574a"/>',
     '<circle cx="46" cy="12" r="7" fill="#b9884a"/></g>']
svg('coat-rack', 92, 200, '\n'.join(b))
