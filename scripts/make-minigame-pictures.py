# Writes the pictures of the mini-games (data/minigames/*.svg), 100 px to a world unit, in the
# room's look: the throwing hand and the hand at the window, the paper ball, the bin, the
# fan, the dart, the board and its scoring ring, the water bag and its splash, the street by
# summer and by winter, a passer-by seen from above, the box of bags on the sill and the
# swipe hint arrow.
# Run it after changing them: python3 scripts/make-minigame-pictures.py
import math
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'minigames')
INK = '#4a2f24'
SKIN = '#f1c7a1'


def svg(name, w, h, body):
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


os.makedirs(OUT, exist_ok=True)

# --- the throwing hand: a forearm in a hoodie sleeve rising from below, the palm open
svg('hand', 100, 100, '\n'.join([
    f'<path d="M30 100 L38 52 L66 52 L74 100 Z" fill="#5b7fa6" stroke="{INK}" stroke-width="2"/>',
    f'<rect x="36" y="46" width="32" height="10" rx="3" fill="#4a6a8c" stroke="{INK}" stroke-width="1.5"/>',
    f'<ellipse cx="52" cy="34" rx="15" ry="16" fill="{SKIN}" stroke="{INK}" stroke-width="2"/>',
    *[f'<rect x="{x}" y="{y}" width="6" height="16" rx="3" fill="{SKIN}" stroke="{INK}" stroke-width="1.5"/>'
      for x, y in ((39, 10), (47, 6), (55, 8), (63, 14))],
    f'<path d="M37 34 Q28 30 30 22" stroke="{INK}" stroke-width="2" fill="{SKIN}"/>']))

# --- the hand at the window, seen from above holding out over the street
svg('window-hand', 100, 160, '\n'.join([
    f'<path d="M34 160 L40 70 L62 70 L68 160 Z" fill="#5b7fa6" stroke="{INK}" stroke-width="2"/>',
    f'<ellipse cx="51" cy="58" rx="16" ry="18" fill="{SKIN}" stroke="{INK}" stroke-width="2"/>',
    *[f'<rect x="{x}" y="30" width="6" height="20" rx="3" fill="{SKIN}" stroke="{INK}" stroke-width="1.5"/>'
      for x in (38, 46, 54, 62)]]))

# --- the paper ball: crumpled white paper with creases
b = [f'<circle cx="50" cy="50" r="44" fill="#f6f3ea" stroke="{INK}" stroke-width="4"/>']
for a in range(0, 360, 60):
    r = math.radians(a)
    b.append(f'<path d="M50 50 L{50 + 40 * math.cos(r):.1f} {50 + 40 * math.sin(r):.1f}" stroke="#c9c2b0" stroke-width="3"/>')
b.append('<path d="M28 40 Q40 30 52 38 T74 36" stroke="#c9c2b0" stroke-width="3" fill="none"/>')
svg('paper', 100, 100, '\n'.join(b))

# --- the bin: a mesh basket
b = [f'<path d="M12 14 L88 14 L80 96 L20 96 Z" fill="#7a8f6b" stroke="{INK}" stroke-width="3"/>',
     f'<rect x="8" y="8" width="84" height="10" rx="3" fill="#5f744f" stroke="{INK}" stroke-width="2"/>']
for x in range(22, 84, 10):
    b.append(f'<path d="M{x} 20 L{x - 2 + (x - 50) / 12:.1f} 92" stroke="#5f744f" stroke-width="2"/>')
svg('bin', 100, 100, '\n'.join(b))

# --- the fan: a round cage on a stand
b = [f'<rect x="44" y="60" width="12" height="30" fill="#b9bfc4" stroke="{INK}" stroke-width="2"/>',
     f'<ellipse cx="50" cy="92" rx="26" ry="6" fill="#8f979d" stroke="{INK}" stroke-width="2"/>',
     f'<circle cx="50" cy="36" r="32" fill="#dfe6ea" stroke="{INK}" stroke-width="3"/>']
for a in (0, 120, 240):
    r = math.radians(a)
    b.append(f'<ellipse cx="{50 + 15 * math.cos(r):.1f}" cy="{36 + 15 * math.sin(r):.1f}" rx="14" ry="7" '
             f'transform="rotate({a} {50 + 15 * math.cos(r):.1f} {36 + 15 * math.sin(r):.1f})" fill="#6fa8c9" stroke="{INK}" stroke-width="1.5"/>')
b.append(f'<circle cx="50" cy="36" r="5" fill="#5c6369"/>')
for x in range(22, 80, 8):
    b.append(f'<path d="M{x} 8 L{x} 64" stroke="#9fb7c0" stroke-width="1"/>')
svg('fan', 100, 100, '\n'.join(b))

# --- the dart: seen from behind, the flights and a red barrel
svg('dart', 100, 100, '\n'.join([
    f'<path d="M50 10 L62 40 L50 34 L38 40 Z" fill="#e24a3b" stroke="{INK}" stroke-width="2"/>',
    f'<rect x="46" y="34" width="8" height="40" rx="3" fill="#b9884a" stroke="{INK}" stroke-width="2"/>',
    f'<path d="M50 74 L50 94" stroke="#8f979d" stroke-width="3"/>']))

# --- the board: 1.4 units across, black and cream sectors, red and green rings
R = 70
b = [f'<circle cx="{R}" cy="{R}" r="{R - 1}" fill="#2b2b2b" stroke="{INK}" stroke-width="2"/>']
for i in range(20):
    a0, a1 = math.radians(i * 18 - 9), math.radians(i * 18 + 9)
    col = '#f1e2c0' if i % 2 else '#2b2b2b'
    b.append(f'<path d="M{R} {R} L{R + 58 * math.cos(a0):.1f} {R + 58 * math.sin(a0):.1f} '
             f'A58 58 0 0 1 {R + 58 * math.cos(a1):.1f} {R + 58 * math.sin(a1):.1f} Z" fill="{col}"/>')
b += [f'<circle cx="{R}" cy="{R}" r="56" fill="none" stroke="#c8574a" stroke-width="5"/>',
      f'<circle cx="{R}" cy="{R}" r="34" fill="none" stroke="#4e9a5b" stroke-width="5"/>',
      f'<circle cx="{R}" cy="{R}" r="6" fill="#c8574a" stroke="{INK}" stroke-width="1.5"/>']
svg('board', 2 * R, 2 * R, '\n'.join(b))

# --- the scoring ring: 0.65 units in radius at full size, a bright dashed circle
svg('ring', 130, 130, f'<circle cx="65" cy="65" r="62" fill="#ffd23f" fill-opacity="0.12" stroke="#ffd23f" '
                      f'stroke-width="4" stroke-dasharray="10 6"/>')

# --- the water bag: a blue balloon with a knot
svg('bag', 100, 100, '\n'.join([
    f'<ellipse cx="50" cy="54" rx="34" ry="38" fill="#6fb6e6" stroke="{INK}" stroke-width="3"/>',
    '<ellipse cx="38" cy="40" rx="8" ry="12" fill="#ffffff" opacity="0.55"/>',
    f'<path d="M44 14 L50 20 L56 14 Z" fill="#4b8fc0" stroke="{INK}" stroke-width="2"/>']))

# --- the splash
b = []
for a in range(0, 360, 30):
    r = math.radians(a)
    b.append(f'<circle cx="{50 + 34 * math.cos(r):.1f}" cy="{50 + 34 * math.sin(r):.1f}" r="{6 + (a // 30) % 3 * 3}" fill="#8ccdf2" opacity="0.85"/>')
b.append('<circle cx="50" cy="50" r="24" fill="#8ccdf2" opacity="0.9"/>')
svg('splash', 100, 100, '\n'.join(b))


# --- the street seen from the window: pavement, kerbs and the road, summer and winter
def street(name, pave, road, extra):
    W, H = 420, 240
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="{road}"/>',
         f'<rect x="0" y="120" width="{W}" height="120" fill="{pave}"/>',
         f'<rect x="0" y="116" width="{W}" height="6" fill="#9c9286"/>']
    for x in range(0, W, 30):
        b.append(f'<rect x="{x}" y="122" width="1.5" height="118" fill="#b3a48c"/>')
    for x in range(10, W, 60):
        b.append(f'<rect x="{x}" y="56" width="30" height="5" fill="#f3efe4"/>')
    b += extra
    svg(name, W, H, '\n'.join(b))


street('street', '#cdbfa8', '#6b6b70', ['<circle cx="30" cy="200" r="22" fill="#6d9b58"/>',
                                        '<circle cx="390" cy="210" r="20" fill="#6d9b58"/>'])
street('street-winter', '#eef3f6', '#8a8f96',
       [f'<circle cx="{x}" cy="{y}" r="3" fill="#ffffff"/>' for x, y in ((20, 30), (90, 80), (160, 20), (240, 90),
                                                                          (300, 40), (380, 70), (60, 180), (350, 200))])

# --- a passer-by seen from above: shoulders and a head with hair
svg('walker', 100, 100, '\n'.join([
    f'<ellipse cx="50" cy="55" rx="40" ry="22" fill="#c8574a" stroke="{INK}" stroke-width="3"/>',
    f'<circle cx="50" cy="50" r="20" fill="#6b4a32" stroke="{INK}" stroke-width="3"/>']))

# --- the box of water bags on the windowsill
svg('bags-box', 100, 80, '\n'.join([
    f'<rect x="6" y="30" width="88" height="46" rx="4" fill="#c89a62" stroke="{INK}" stroke-width="3"/>',
    *[f'<ellipse cx="{x}" cy="28" rx="13" ry="14" fill="#6fb6e6" stroke="{INK}" stroke-width="2"/>' for x in (28, 50, 72)]]))

# --- the swipe hint: an upward arrow
svg('arrow', 90, 160, f'<path d="M45 4 L86 56 L60 56 L60 156 L30 156 L30 56 L4 56 Z" fill="#ffffff" '
                      f'stroke="{INK}" stroke-width="4" opacity="0.9"/>')
