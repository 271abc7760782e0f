# Writes the pictures of the flat's working objects (data/room/*.svg), 100 px to a world unit,
# in the room's look: the curtain, the fuse box, the light switch, the wall lamps and their glow, the ceiling
# lamp's glow and the open toilet doorway (the lightning through the window is the weather's).
# Run it after changing them: python3 scripts/make-room-object-pictures.py
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')
INK = '#4a2f24'
def svg(name, w, h, body):
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

# --- the curtain: one unit wide (the window stretches it), folds and a rail
W, H = 100, 150
b = [f'<rect x="0" y="6" width="{W}" height="{H-6}" fill="#c8574a"/>']
for x in range(0, W, 12):
    b.append(f'<rect x="{x}" y="6" width="5" height="{H-6}" fill="#a9433a"/>')
for x in range(6, W, 24):
    b.append(f'<circle cx="{x}" cy="5" r="3" fill="#e2c49b" stroke="{INK}" stroke-width="1"/>')
b.append(f'<rect x="0" y="0" width="{W}" height="4" fill="#8e5632"/>')
b.append(f'<rect x="0" y="{H-8}" width="{W}" height="8" fill="#f1d5ab" opacity="0.7"/>')
svg('curtain', W, H, '\n'.join(b))

# --- the fuse box: a grey metal box with a lightning sign and a lever
W, H = 45, 55
b = [f'<rect x="2" y="2" width="{W-4}" height="{H-4}" rx="4" fill="#b9bfc4" stroke="{INK}" stroke-width="2"/>',
     f'<rect x="8" y="8" width="{W-16}" height="20" rx="2" fill="#8f979d" stroke="{INK}" stroke-width="1.5"/>',
     f'<path d="M24 10 L17 20 L22 20 L19 27 L28 16 L23 16 Z" fill="#ffd23f" stroke="{INK}" stroke-width="1"/>',
     f'<rect x="12" y="34" width="21" height="12" rx="2" fill="#5c6369"/>',
     f'<rect x="15" y="30" width="6" height="12" rx="2" fill="#e24a3b" stroke="{INK}" stroke-width="1"/>']
svg('fuse-box', W, H, '\n'.join(b))

# --- the light switch by the front door: a cream plate with its rocker
W, H = 20, 26
b = [f'<rect x="1" y="1" width="{W-2}" height="{H-2}" rx="3" fill="#f3e3c3" stroke="{INK}" stroke-width="1.5"/>',
     f'<rect x="6" y="6" width="{W-12}" height="{H-12}" rx="2" fill="#e2c49b" stroke="{INK}" stroke-width="1"/>',
     f'<rect x="7" y="7" width="{W-14}" height="6" rx="1" fill="#fff8e6"/>']
svg('light-switch', W, H, '\n'.join(b))

# --- a wall lamp: a brass arm and a cream shade; and its warm glow
W, H = 45, 50
b = [f'<rect x="18" y="34" width="9" height="14" rx="2" fill="#b9884a" stroke="{INK}" stroke-width="1.5"/>',
     f'<path d="M22 36 Q22 24 22 22" stroke="#b9884a" stroke-width="3" fill="none"/>',
     f'<path d="M8 24 L14 4 L31 4 L37 24 Z" fill="#f3e3c3" stroke="{INK}" stroke-width="2"/>',
     f'<rect x="20" y="24" width="5" height="4" fill="#e2c49b"/>']
svg('wall-lamp', W, H, '\n'.join(b))
W, H = 90, 90
b = ['<defs><radialGradient id="g"><stop offset="0" stop-color="#ffe7a3" stop-opacity="0.85"/>'
     '<stop offset="0.35" stop-color="#ffd36b" stop-opacity="0.45"/><stop offset="1" stop-color="#ffd36b" stop-opacity="0"/></radialGradient></defs>',
     f'<circle cx="45" cy="45" r="45" fill="url(#g)"/>']
svg('wall-lamp-glow', W, H, '\n'.join(b))

# --- the ceiling lamp's glow, a wide warm cone under the shade
W, H = 240, 160
b = ['<defs><radialGradient id="g" cx="0.5" cy="0.1" r="0.9"><stop offset="0" stop-color="#fff1c4" stop-opacity="0.8"/>'
     '<stop offset="0.4" stop-color="#ffe08a" stop-opacity="0.35"/><stop offset="1" stop-color="#ffe08a" stop-opacity="0"/></radialGradient></defs>',
     f'<path d="M100 0 L140 0 L240 160 L0 160 Z" fill="url(#g)"/>']
svg('ceiling-glow', W, H, '\n'.join(b))

# --- the toilet door standing open: the frame, a dark doorway and the tiles beyond
W, H = 100, 210
b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#e2c49b" stroke="{INK}" stroke-width="3"/>',
     f'<rect x="8" y="8" width="{W-16}" height="{H-8}" fill="#cfe0e6"/>']
for y in range(8, H, 16):
    b.append(f'<rect x="8" y="{y}" width="{W-16}" height="1.5" fill="#9fb7c0"/>')
for x in range(8, W - 8, 16):
    b.append(f'<rect x="{x}" y="8" width="1.5" height="{H-8}" fill="#9fb7c0"/>')
b.append(f'<rect x="8" y="8" width="{W-16}" height="{H-8}" fill="#000" opacity="0.25"/>')
b.append(f'<path d="M8 8 L30 18 L30 {H} L8 {H} Z" fill="#c9a06c" stroke="{INK}" stroke-width="2"/>')  # the leaf, seen edge on
svg('toilet-doorway', W, H, '\n'.join(b))

