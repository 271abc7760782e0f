# Writes the room pictures of the small goods (data/room/*.svg), 100 px to a world unit, in
# the flat's style (warm colours, dark brown outlines): the trash can and the trash inside,
# the bag the character carries, the rubbish chute in the yard, the supplies cabinet with
# its masks, toilet paper and water, and the toilet seen through its open door.
# Run it after changing their look: python3 scripts/make-goods-room-pictures.py
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')
INK = '#4a2f24'


def svg(name, w, h, body):
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def trash_can():
    # A pedal bin: a tapered body with ribs, a lid and a pedal.
    return '\n'.join([
        f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
        '<path d="M10 24 L70 24 L64 96 L16 96 Z" fill="#7fa7c4"/>',
        '<path d="M24 32 L26 88 M40 32 L40 88 M56 32 L54 88" fill="none" stroke="#5f87a4" stroke-width="3"/>',
        '<rect x="6" y="14" width="68" height="12" rx="5" fill="#9cc0d8"/>',
        '<rect x="32" y="6" width="16" height="9" rx="3" fill="#5f87a4"/>',
        '<rect x="54" y="92" width="20" height="6" rx="2" fill="#5f87a4"/>',
        '</g>'])


def trash_inside():
    # What sticks out of a full bin: a crumpled bag, a bottle and a peel.
    return '\n'.join([
        f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
        '<path d="M12 26 Q20 4 34 16 Q44 0 56 14 Q70 6 68 26 Z" fill="#5a5a5a"/>',
        '<rect x="40" y="2" width="10" height="20" rx="3" fill="#9bd0a0" transform="rotate(18 45 12)"/>',
        '<path d="M18 22 Q22 10 30 14 Q26 18 24 24 Z" fill="#f3d36b"/>',
        '</g>'])


def trash_bag():
    # A tied black bag with its ears.
    return '\n'.join([
        f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
        '<path d="M12 30 Q2 60 14 74 Q36 84 58 74 Q70 60 60 30 Z" fill="#3b3b3b"/>',
        '<path d="M26 30 Q22 14 30 8 L36 22 L42 8 Q50 14 46 30 Z" fill="#4b4b4b"/>',
        '<path d="M22 46 Q26 60 24 70" fill="none" stroke="#6a6a6a" stroke-width="3"/>',
        '</g>'])


def chute():
    # The rubbish chute's hatch on the house wall: a steel box with a flap and a handle.
    return '\n'.join([
        f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
        '<rect x="6" y="4" width="108" height="196" rx="6" fill="#a9b2b8"/>',
        '<rect x="16" y="14" width="88" height="64" rx="4" fill="#8c969c"/>',
        '<path d="M20 70 L100 70 L92 30 L28 30 Z" fill="#c7cfd4"/>',
        '<rect x="44" y="40" width="32" height="8" rx="4" fill="#5b6468"/>',
        '<rect x="16" y="92" width="88" height="100" rx="4" fill="#969fa5"/>',
        '<path d="M24 104 L96 104 M24 124 L96 124 M24 144 L96 144 M24 164 L96 164" fill="none" stroke="#7d868b"/>',
        '</g>',
        f'<text x="60" y="188" font-family="DejaVu Sans" font-size="16" font-weight="bold" text-anchor="middle" fill="{INK}">&#x267B;</text>'])


def supplies():
    # A low cabinet with open shelves: a box of masks, rolls of paper and bottles of water.
    b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
         '<rect x="4" y="4" width="112" height="112" rx="4" fill="#b9794a"/>',
         '<rect x="12" y="12" width="96" height="44" fill="#8e5632"/>',
         '<rect x="12" y="64" width="96" height="44" fill="#8e5632"/>',
         # masks in their box
         '<rect x="18" y="26" width="40" height="30" rx="2" fill="#e8f1f7"/>',
         '<path d="M26 36 Q38 30 50 36 L48 46 Q38 50 28 46 Z" fill="#9fd0e8"/>']
    for x in (66, 84):  # rolls of toilet paper
        b.append(f'<ellipse cx="{x + 8}" cy="40" rx="9" ry="15" fill="#fbf5e9"/>')
        b.append(f'<ellipse cx="{x + 8}" cy="40" rx="3" ry="5" fill="#d8cbb0"/>')
    for x in (20, 44, 68, 90):  # bottles of water
        b.append(f'<path d="M{x} 108 L{x} 82 Q{x} 76 {x + 4} 74 L{x + 4} 68 L{x + 10} 68 L{x + 10} 74 Q{x + 14} 76 {x + 14} 82 L{x + 14} 108 Z" fill="#a8d8f0"/>')
        b.append(f'<rect x="{x + 3}" y="64" width="8" height="5" fill="#3f7fbf"/>')
    b.append('</g>')
    return '\n'.join(b)


def toilet_inside():
    # Seen through the open door: tiles, the bowl with its cistern and a roll on the wall.
    b = ['<rect x="0" y="0" width="100" height="210" fill="#d9ecef"/>']
    for y in range(0, 210, 20):
        b.append(f'<rect x="0" y="{y}" width="100" height="1.5" fill="#b7d2d8"/>')
    for x in range(0, 100, 20):
        b.append(f'<rect x="{x}" y="0" width="1.5" height="210" fill="#b7d2d8"/>')
    b += [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
          '<rect x="30" y="96" width="40" height="36" rx="4" fill="#fbfbfb"/>',
          '<path d="M24 150 L76 150 Q74 176 60 182 L58 204 L42 204 L40 182 Q26 176 24 150 Z" fill="#fbfbfb"/>',
          '<rect x="22" y="142" width="56" height="10" rx="4" fill="#ececec"/>',
          '<ellipse cx="86" cy="130" rx="7" ry="10" fill="#fbf5e9"/>',
          '</g>']
    return '\n'.join(b)


svg('trash-can', 80, 100, trash_can())
svg('trash-inside', 80, 30, trash_inside())
svg('trash-bag', 72, 82, trash_bag())
svg('chute', 120, 204, chute())
svg('supplies', 120, 120, supplies())
svg('toilet-inside', 100, 210, toilet_inside())
