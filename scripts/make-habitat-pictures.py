# Writes the pictures of the aquarium and the plant in the room's look, 100 px to a world
# unit: the aquarium on the desk, its three fish (they swim in the game), the food
# falling into it and the dirt on its glass; the plant in its pot as it grows (thirsty,
# grown, in flower while fertilised) and withered; and the icons of their reserves' bars.
# Run it after changing them: python3 scripts/make-habitat-pictures.py
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
INK = '#4a2f24'


def svg(folder, name, w, h, body):
    open(os.path.join(ROOT, folder, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


# --- the aquarium: a glass tank of water with a lid and a light, sand, stones and weed; it
# stands on the desk
W, H = 72, 56
b = [f'<rect x="3" y="6" width="{W-6}" height="{H-8}" rx="3" fill="#bfe6ef" stroke="{INK}" stroke-width="2.5"/>',
     f'<rect x="5" y="13" width="{W-10}" height="{H-17}" fill="#5fb3c9" opacity="0.8"/>',
     f'<path d="M5 42 Q20 38 36 42 T67 41 L67 52 L5 52 Z" fill="#e8cf94"/>',
     f'<ellipse cx="18" cy="46" rx="6" ry="3.5" fill="#8f979d" stroke="{INK}" stroke-width="1"/>',
     f'<ellipse cx="54" cy="47" rx="5" ry="3" fill="#b9bfc4" stroke="{INK}" stroke-width="1"/>',
     '<path d="M11 46 Q8 36 12 28 Q15 22 11 17" stroke="#3f8f4a" stroke-width="3" fill="none" stroke-linecap="round"/>',
     '<path d="M60 46 Q64 36 59 29 Q56 24 60 19" stroke="#4fa35a" stroke-width="3" fill="none" stroke-linecap="round"/>',
     '<circle cx="44" cy="30" r="1.5" fill="#fff" opacity="0.7"/><circle cx="47" cy="23" r="1.2" fill="#fff" opacity="0.7"/>',
     f'<rect x="5" y="13" width="{W-10}" height="2" fill="#e6f6fa" opacity="0.8"/>',
     f'<rect x="1" y="2" width="{W-2}" height="7" rx="2" fill="#5c6369" stroke="{INK}" stroke-width="1.5"/>',
     f'<rect x="8" y="{H-4}" width="{W-16}" height="4" rx="1" fill="#2b3340"/>']
svg('room', 'aquarium', W, H, '\n'.join(b))

# --- the dirt on the glass: a green film with streaks (its alpha follows the water)
W, H = 62, 40
b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#6d7f3a" opacity="0.75"/>']
for x in range(5, W, 11):
    b.append(f'<path d="M{x} 0 Q{x+3} {H/2} {x-2} {H}" stroke="#4f5e28" stroke-width="2.5" fill="none" opacity="0.6"/>')
for x, y in ((14, 12), (40, 24), (52, 9), (24, 32)):
    b.append(f'<circle cx="{x}" cy="{y}" r="4" fill="#55652c" opacity="0.7"/>')
svg('room', 'aquarium-dirt', W, H, '\n'.join(b))

# --- three fish, drawn facing right (the game turns them as they swim)
for name, body, fin in (('fish-orange', '#f08a3c', '#d8632a'), ('fish-blue', '#4f8fd8', '#2f64a8'),
                        ('fish-yellow', '#f2c14e', '#d9a02c')):
    W, H = 30, 18
    b = [f'<path d="M2 3 L9 9 L2 15 Z" fill="{fin}" stroke="{INK}" stroke-width="1"/>',
         f'<ellipse cx="17" cy="9" rx="11" ry="7" fill="{body}" stroke="{INK}" stroke-width="1.2"/>',
         f'<path d="M14 3 Q17 0 21 3" fill="{fin}" stroke="{INK}" stroke-width="0.8"/>',
         f'<circle cx="23" cy="7.5" r="1.6" fill="{INK}"/><circle cx="23.5" cy="7" r="0.5" fill="#fff"/>']
    svg('room', name, W, H, '\n'.join(b))

# --- the food falling into the water: flakes
W, H = 40, 30
b = []
for x, y, c in ((6, 4, '#d8632a'), (16, 10, '#e8cf94'), (27, 6, '#d8632a'), (10, 18, '#e8cf94'), (22, 22, '#d8632a'),
                (33, 16, '#e8cf94')):
    b.append(f'<rect x="{x}" y="{y}" width="4" height="3" rx="1" fill="{c}" stroke="{INK}" stroke-width="0.5"/>')
svg('room', 'fish-feed', W, H, '\n'.join(b))


# --- the plant in its pot: thirsty (drooping), grown, in flower; and withered
def pot():
    return [f'<path d="M22 112 L58 112 L54 148 L26 148 Z" fill="#c8674a" stroke="{INK}" stroke-width="2.5"/>',
            f'<rect x="18" y="104" width="44" height="10" rx="2" fill="#d9795a" stroke="{INK}" stroke-width="2"/>',
            '<ellipse cx="40" cy="106" rx="18" ry="3" fill="#5a3a26"/>']


def leaf(x, y, angle, size, fill):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{size}" ry="{size*0.45:.1f}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="1.2" transform="rotate({angle} {x} {y})"/>')


W, H = 80, 150
stem = f'<path d="M40 106 Q38 70 40 30" stroke="#3f7a34" stroke-width="4" fill="none"/>'
b = pot() + [f'<path d="M40 106 Q40 86 44 72" stroke="#5d8a3a" stroke-width="3.5" fill="none"/>',
             leaf(30, 86, 40, 11, '#9fae4a'), leaf(52, 80, -35, 11, '#a7b04c'), leaf(48, 70, 70, 9, '#b3b552')]
svg('room', 'plant-thirsty', W, H, '\n'.join(b))
grown = [stem] + [leaf(x, y, a, s, c) for x, y, a, s, c in (
    (26, 90, 25, 14, '#3f8f4a'), (54, 86, -25, 14, '#4fa35a'), (28, 66, 30, 13, '#4fa35a'),
    (52, 60, -30, 13, '#3f8f4a'), (32, 42, 35, 11, '#5cb866'), (48, 36, -35, 11, '#4fa35a'), (40, 24, 90, 9, '#5cb866'))]
svg('room', 'plant-grown', W, H, '\n'.join(pot() + grown))
flowers = []
for x, y in ((30, 30), (52, 48), (24, 58), (44, 16)):
    for k in range(5):
        flowers.append(f'<circle cx="{x}" cy="{y}" r="3.4" fill="#f49ac1" stroke="{INK}" stroke-width="0.6" '
                       f'transform="rotate({k*72} {x} {y+4}) translate(0 0)"/>')
    flowers.append(f'<circle cx="{x}" cy="{y+4}" r="2.4" fill="#f2c14e"/>')
svg('room', 'plant-flowering', W, H, '\n'.join(pot() + grown + flowers))
b = pot() + [f'<path d="M40 106 Q36 84 30 74" stroke="#7a5a2e" stroke-width="3.5" fill="none"/>',
             leaf(26, 96, 70, 10, '#8e6a3a'), leaf(50, 100, -70, 10, '#9b7440'), leaf(30, 78, 110, 8, '#a8834a'),
             leaf(58, 108, 10, 7, '#8e6a3a')]
svg('room', 'plant-withered', W, H, '\n'.join(b))

# --- the reserves' icons, like the needs' icons
RING = '<circle cx="32" cy="32" r="28" fill="#2b3340" fill-opacity="0.8"/>'
svg('gui', 'fish-food', 64, 64, '\n'.join([RING,
    f'<path d="M20 22 L44 22 L46 48 Q32 54 18 48 Z" fill="#e8cf94" stroke="#fff" stroke-width="3"/>',
    f'<ellipse cx="32" cy="36" rx="8" ry="5" fill="#f08a3c"/><path d="M24 36 L19 32 L19 40 Z" fill="#f08a3c"/>']))
svg('gui', 'clean-water', 64, 64, '\n'.join([RING,
    '<path d="M32 12 Q46 32 46 40 A14 14 0 0 1 18 40 Q18 32 32 12 Z" fill="#5fb3c9" stroke="#fff" stroke-width="3"/>',
    '<path d="M26 40 Q26 46 32 48" stroke="#e6f6fa" stroke-width="3" fill="none" stroke-linecap="round"/>']))
svg('gui', 'plant-water', 64, 64, '\n'.join([RING,
    '<path d="M32 50 L32 30" stroke="#fff" stroke-width="3"/>',
    leaf(24, 30, 30, 9, '#4fa35a'), leaf(40, 26, -30, 9, '#5cb866'),
    '<path d="M46 12 Q52 20 52 24 A6 6 0 0 1 40 24 Q40 20 46 12 Z" fill="#5fb3c9" stroke="#fff" stroke-width="2"/>']))
svg('gui', 'fertilizer', 64, 64, '\n'.join([RING,
    '<rect x="20" y="18" width="24" height="32" rx="4" fill="#8e5632" stroke="#fff" stroke-width="3"/>',
    '<rect x="24" y="12" width="16" height="8" rx="2" fill="#e2c49b" stroke="#fff" stroke-width="2"/>',
    leaf(32, 34, 60, 7, '#5cb866')]))
