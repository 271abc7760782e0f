# Writes the flat's pictures (data/room/*.svg), 100 px to a world unit. Run it after changing
# the room's look: python3 scripts/make-room-pictures.py
import math, random, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')
INK = '#4a2f24'
def svg(name, w, h, body):
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

# --- the back wall: wallpaper with stripes and little flowers, skirting board, cornice, ceiling
W, H = 2400, 600
b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#f1d5ab"/>']
for x in range(0, W, 60):
    b.append(f'<rect x="{x}" y="250" width="22" height="330" fill="#e9c796"/>')
for x in range(30, W, 120):
    for y in range(300, 560, 80):
        yy = y + (40 if (x // 120) % 2 else 0)
        if yy < 560:
            b.append(f'<circle cx="{x+11}" cy="{yy}" r="5" fill="#d9a273"/>')
b.append(f'<rect x="0" y="0" width="{W}" height="250" fill="#f7ead6"/>')          # ceiling
b.append(f'<rect x="0" y="236" width="{W}" height="22" fill="#e2c49b" stroke="{INK}" stroke-width="2"/>')  # cornice
b.append(f'<rect x="0" y="250" width="{W}" height="10" fill="#000" opacity="0.06"/>')
b.append(f'<rect x="0" y="570" width="{W}" height="30" fill="#8e5632" stroke="{INK}" stroke-width="2"/>')  # skirting
b.append(f'<rect x="0" y="570" width="{W}" height="5" fill="#b9794a"/>')
svg('wall', W, H, '\n'.join(b))

# --- the floor: planks running into the room (the picture's top is the far end)
W, H = 1200, 550
random.seed(3)
b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#b77a4b"/>']
for i, x in enumerate(range(0, W, 40)):
    shade = random.choice(['#b77a4b', '#ad7043', '#c08453', '#a96c40'])
    b.append(f'<rect x="{x}" y="0" width="40" height="{H}" fill="{shade}"/>')
    b.append(f'<rect x="{x}" y="0" width="2" height="{H}" fill="#7c4a2b"/>')
    off = random.randint(0, 180)
    for y in range(off, H, 190):
        b.append(f'<rect x="{x}" y="{y}" width="40" height="2" fill="#7c4a2b"/>')
b.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#g)"/>')
b.insert(0, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.18"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient></defs>')
svg('floor', W, H, '\n'.join(b))

# --- the yard, the second room: sky, hills, a fence, trees, a kennel; and its grass
W, H = 2400, 600
b = ['<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8ccbe8"/><stop offset="1" stop-color="#dff1f4"/></linearGradient></defs>',
     f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>',
     '<circle cx="1900" cy="110" r="55" fill="#ffe08a"/>']
for cx in (300, 900, 1500, 2100):
    b.append(f'<g fill="#ffffff" opacity="0.9"><ellipse cx="{cx}" cy="120" rx="90" ry="30"/><ellipse cx="{cx+50}" cy="100" rx="60" ry="30"/><ellipse cx="{cx-50}" cy="110" rx="50" ry="25"/></g>')
b.append(f'<path d="M0 420 Q300 330 600 410 T1200 400 T1800 395 T2400 410 L2400 600 L0 600 Z" fill="#9cc474"/>')
b.append(f'<path d="M0 470 Q400 420 800 465 T1600 460 T2400 470 L2400 600 L0 600 Z" fill="#86b35c"/>')
for x in range(0, W, 50):   # fence
    b.append(f'<path d="M{x+8} 560 L{x+8} 440 L{x+23} 425 L{x+38} 440 L{x+38} 560 Z" fill="#f3e3c3" stroke="{INK}" stroke-width="2"/>')
b.append(f'<rect x="0" y="465" width="{W}" height="12" fill="#e6d0a6" stroke="{INK}" stroke-width="2"/>')
b.append(f'<rect x="0" y="525" width="{W}" height="12" fill="#e6d0a6" stroke="{INK}" stroke-width="2"/>')
for tx in (250, 1150, 2050):  # trees
    b.append(f'<rect x="{tx-18}" y="300" width="36" height="240" fill="#8e5632" stroke="{INK}" stroke-width="3"/>')
    b.append(f'<g fill="#6f9e4c" stroke="{INK}" stroke-width="3"><circle cx="{tx}" cy="250" r="95"/><circle cx="{tx-70}" cy="300" r="60"/><circle cx="{tx+70}" cy="300" r="60"/></g>')
kx = 700   # kennel
b.append(f'<g stroke="{INK}" stroke-width="3"><rect x="{kx}" y="470" width="170" height="120" fill="#c0824f"/><path d="M{kx-20} 475 L{kx+85} 395 L{kx+190} 475 Z" fill="#a0453a"/><path d="M{kx+55} 590 L{kx+55} 525 Q{kx+85} 495 {kx+115} 525 L{kx+115} 590 Z" fill="#4a2f24"/></g>')
b.append(f'<rect x="1600" y="520" width="220" height="18" rx="4" fill="#b9794a" stroke="{INK}" stroke-width="3"/>')  # bench
b.append(f'<rect x="1615" y="538" width="14" height="52" fill="#8e5632" stroke="{INK}" stroke-width="2"/><rect x="1791" y="538" width="14" height="52" fill="#8e5632" stroke="{INK}" stroke-width="2"/>')
b.append(f'<rect x="1600" y="470" width="220" height="14" rx="4" fill="#b9794a" stroke="{INK}" stroke-width="3"/>')
svg('yard', W, H, '\n'.join(b))
W, H = 1200, 550
b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#86b35c"/>']
for i in range(500):
    x, y = random.randint(0, W), random.randint(0, H)
    b.append(f'<path d="M{x} {y} l4 -14 l4 14" fill="none" stroke="#6f9e4c" stroke-width="2"/>')
b.append('<path d="M560 0 L640 0 L700 550 L500 550 Z" fill="#d8c08f"/>')   # the path to the door
svg('yard-ground', W, H, '\n'.join(b))

# --- the bed, side on: headboard on the left, footboard on the right
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="6" y="8" width="26" height="120" rx="6" fill="#9a5f37"/>',
     '<rect x="288" y="48" width="24" height="80" rx="6" fill="#9a5f37"/>',
     '<rect x="30" y="78" width="260" height="34" fill="#b9794a"/>',
     '<rect x="30" y="58" width="260" height="26" rx="8" fill="#f7eedb"/>',
     '<path d="M90 56 Q180 40 290 58 L290 96 Q180 104 90 96 Z" fill="#d9674e"/>',
     '<path d="M90 96 Q180 104 290 96 L290 104 Q180 112 90 104 Z" fill="#b24f3b"/>',
     '<rect x="36" y="38" width="66" height="26" rx="12" fill="#fbf5e9"/>',
     '<rect x="40" y="112" width="14" height="16" fill="#7c4a2b"/><rect x="266" y="112" width="14" height="16" fill="#7c4a2b"/>',
     '</g>',
     '<g fill="#f0a28c" opacity="0.8"><circle cx="140" cy="70" r="5"/><circle cx="190" cy="66" r="5"/><circle cx="240" cy="68" r="5"/><circle cx="165" cy="84" r="5"/><circle cx="215" cy="82" r="5"/><circle cx="265" cy="84" r="5"/></g>']
svg('bed', 320, 130, '\n'.join(b))

# --- the desk with the computer and a desk lamp
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="4" y="100" width="172" height="14" rx="3" fill="#b9794a"/>',
     '<rect x="12" y="114" width="14" height="76" fill="#8e5632"/>',
     '<rect x="112" y="114" width="58" height="76" fill="#a86a3e"/>',
     '<rect x="118" y="124" width="46" height="26" rx="3" fill="#b9794a"/><rect x="118" y="156" width="46" height="26" rx="3" fill="#b9794a"/>',
     '<circle cx="141" cy="137" r="3" fill="#4a2f24"/><circle cx="141" cy="169" r="3" fill="#4a2f24"/>',
     '<rect x="30" y="10" width="110" height="72" rx="6" fill="#3d4352"/>',
     '<rect x="38" y="17" width="94" height="58" rx="2" fill="#7fc4d8"/>',
     '<rect x="76" y="82" width="18" height="12" fill="#3d4352"/><rect x="58" y="92" width="54" height="8" rx="3" fill="#3d4352"/>',
     '<rect x="44" y="92" width="0" height="0"/>',
     '<path d="M150 100 L158 62 L146 40" fill="none" stroke-width="4"/>',
     '<path d="M132 46 L160 30 L168 48 Z" fill="#e8b54a"/>',
     '</g>',
     '<g fill="#d8f0f4" opacity="0.8"><rect x="44" y="24" width="50" height="6"/><rect x="44" y="36" width="70" height="4"/><rect x="44" y="44" width="62" height="4"/><rect x="44" y="52" width="74" height="4"/></g>',
     f'<rect x="20" y="94" width="50" height="6" rx="2" fill="#e9e2d2" stroke="{INK}" stroke-width="2"/>']
svg('desk', 180, 190, '\n'.join(b))

# --- the food place: a little table with a tray
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="4" y="26" width="122" height="12" rx="4" fill="#c68b5a"/>',
     '<path d="M4 38 L126 38 L118 50 L12 50 Z" fill="#f2e2c6"/>',
     '<path d="M18 50 L12 95" fill="none" stroke-width="6"/><path d="M112 50 L118 95" fill="none" stroke-width="6"/>',
     '<path d="M18 50 L12 95" fill="none" stroke="#9a5f37" stroke-width="3"/><path d="M112 50 L118 95" fill="none" stroke="#9a5f37" stroke-width="3"/>',
     '<ellipse cx="44" cy="24" rx="24" ry="6" fill="#fbf5e9"/>',
     '<rect x="84" y="6" width="16" height="20" rx="3" fill="#e9e2d2"/>',
     '</g>',
     '<rect x="86" y="12" width="12" height="12" fill="#d9674e" opacity="0.7"/>']
svg('food-table', 130, 95, '\n'.join(b))

# --- the front door and the toilet door
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="4" y="4" width="112" height="216" fill="#e2c49b"/>',
     '<rect x="14" y="14" width="92" height="206" fill="#8e5632"/>',
     '<rect x="26" y="28" width="68" height="70" rx="4" fill="#9a5f37"/>',
     '<rect x="26" y="112" width="68" height="92" rx="4" fill="#9a5f37"/>',
     '<circle cx="92" cy="116" r="6" fill="#e8b54a"/>',
     '<circle cx="60" cy="56" r="6" fill="#3d4352"/>',
     '<rect x="30" y="206" width="60" height="12" rx="2" fill="#a0453a"/>',
     '</g>']
svg('front-door', 120, 220, '\n'.join(b))
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="4" y="4" width="92" height="206" fill="#e2c49b"/>',
     '<rect x="12" y="12" width="76" height="198" fill="#f4ecdc"/>',
     '<rect x="22" y="26" width="56" height="76" rx="3" fill="#ebe0cb"/>',
     '<rect x="22" y="114" width="56" height="84" rx="3" fill="#ebe0cb"/>',
     '<circle cx="78" cy="110" r="5" fill="#c9c3b5"/>',
     '<circle cx="50" cy="44" r="13" fill="#7fb3d8"/>',
     '</g>',
     # a little figure on the sign, drawn with shapes
     '<g fill="#ffffff"><circle cx="50" cy="38" r="3"/><rect x="47" y="42" width="6" height="9" rx="2"/></g>']
svg('toilet-door', 100, 210, '\n'.join(b))

# --- the window frame: the view shows through the open middle
W, H = 240, 180
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round" fill="#fbf5e9">',
     f'<path fill-rule="evenodd" d="M4 4 H236 V164 H4 Z M15 15 V150 H225 V15 Z"/>',
     '<rect x="116" y="15" width="8" height="135"/>',
     '<rect x="0" y="158" width="240" height="18" rx="3" fill="#e2c49b"/>',
     '</g>',
     '<g fill="#ffffff" opacity="0.25"><path d="M30 140 L80 20 L100 20 L50 140 Z"/><path d="M140 140 L190 20 L200 20 L150 140 Z"/></g>',
     # curtains
     f'<path d="M0 0 Q18 90 6 176 L-6 176 L-6 0 Z" fill="#d9674e" stroke="{INK}" stroke-width="2"/>',
     f'<path d="M240 0 Q222 90 234 176 L246 176 L246 0 Z" fill="#d9674e" stroke="{INK}" stroke-width="2"/>']
svg('window-frame', W, H, '\n'.join(b))

# --- the views out of the window; each tiles side to side, as the view slides round
def view(name, sky_top, sky_bottom, hills, houses, extra, window_light):
    W, H = 420, 300
    b = [f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_top}"/><stop offset="1" stop-color="{sky_bottom}"/></linearGradient></defs>',
         f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#s)"/>', extra,
         f'<path d="M0 210 Q105 160 210 205 T420 210 L420 300 L0 300 Z" fill="{hills[0]}"/>']
    for x0 in (20, 130, 250, 340):
        hgt = 60 + (x0 * 7) % 50
        b.append(f'<rect x="{x0}" y="{250-hgt}" width="60" height="{hgt+60}" fill="{houses}" stroke="{INK}" stroke-width="2"/>')
        for wy in range(260 - hgt, 240, 22):
            for wx in (x0 + 10, x0 + 34):
                b.append(f'<rect x="{wx}" y="{wy}" width="14" height="12" fill="{window_light}"/>')
    b.append(f'<path d="M0 250 Q105 230 210 250 T420 250 L420 300 L0 300 Z" fill="{hills[1]}"/>')
    svg(name, W, H, '\n'.join(b))
clouds = '<g fill="#ffffff" opacity="0.9"><ellipse cx="90" cy="70" rx="50" ry="16"/><ellipse cx="115" cy="58" rx="30" ry="16"/><ellipse cx="300" cy="100" rx="44" ry="14"/></g><circle cx="360" cy="50" r="22" fill="#ffe08a"/>'
view('window-summer', '#7cc0e4', '#d6eef4', ('#8fbf68', '#76a850'), '#e8c39a', clouds, '#a9d7ea')
snow = clouds + ''.join(f'<circle cx="{(i*53)%420}" cy="{(i*37)%200}" r="2.5" fill="#ffffff"/>' for i in range(40))
view('window-winter', '#a9c4d8', '#e9f0f4', ('#f4f7fa', '#e3ebf1'), '#d9b892', snow, '#bcd3df')
moon = '<circle cx="330" cy="60" r="20" fill="#f6efc8"/><circle cx="340" cy="54" r="18" fill="#1d2547"/>'
view('window-night', '#141a38', '#34406e', ('#26334f', '#1d2840'), '#3a3550', moon, '#f3cf6e')

# --- stars over the night view, clouds over the day view (transparent pictures)
random.seed(5)
b = [f'<circle cx="{random.randint(5,205)}" cy="{random.randint(5,95)}" r="{random.choice([1.2,1.6,2.2])}" fill="#fff8d8"/>' for _ in range(30)]
svg('stars', 210, 150, '\n'.join(b))
b = ['<g fill="#ffffff" opacity="0.55"><ellipse cx="50" cy="40" rx="40" ry="10"/><ellipse cx="160" cy="28" rx="34" ry="9"/></g>']
svg('clouds', 210, 150, '\n'.join(b))

# --- the ceiling lamp: a long cord and a warm shade
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<path d="M40 0 L40 196" fill="none"/>',
     '<path d="M14 240 Q40 186 66 240 Z" fill="#e8b54a"/>',
     '<path d="M30 240 Q40 252 50 240 Z" fill="#fff2c4"/>',
     '</g>']
svg('lamp', 80, 250, '\n'.join(b))

# --- a poster place: a frame with a pinned sheet, waiting for a poster
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="4" y="4" width="72" height="92" rx="2" fill="#b9794a"/>',
     '<rect x="12" y="12" width="56" height="76" fill="#f7eedb"/>',
     '</g>',
     '<path d="M12 88 L30 60 L42 74 L54 56 L68 88 Z" fill="#e2c49b"/>',
     '<circle cx="52" cy="30" r="8" fill="#f0a28c"/>']
svg('poster-place', 80, 100, '\n'.join(b))

# --- the shelf: books, a plant and a little box
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="4" y="52" width="152" height="12" rx="3" fill="#9a5f37"/>',
     '<path d="M20 64 L28 70 L28 64" fill="#7c4a2b"/><path d="M140 64 L132 70 L132 64" fill="#7c4a2b"/>',
     '<rect x="14" y="14" width="14" height="38" fill="#d9674e"/>',
     '<rect x="28" y="20" width="12" height="32" fill="#7fb3d8"/>',
     '<rect x="40" y="10" width="16" height="42" fill="#e8b54a"/>',
     '<rect x="56" y="24" width="12" height="28" fill="#86b35c"/>',
     '<path d="M70 52 L80 18 L92 20 L82 52 Z" fill="#a0453a"/>',
     '<path d="M112 52 L116 34 L136 34 L140 52 Z" fill="#c0824f"/>',
     '<path d="M126 34 Q112 14 118 6 M126 34 Q128 10 136 4 M126 34 Q142 18 148 16" fill="none" stroke="#6f9e4c" stroke-width="4"/>',
     '<rect x="96" y="38" width="14" height="14" fill="#f2e2c6"/>',
     '</g>']
svg('shelf', 160, 70, '\n'.join(b))
print('ok')
