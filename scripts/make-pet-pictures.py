# Writes the pets' pictures in the room's look (100 px to a world unit, brown ink outlines):
# every pet in every look in its poses (data/room/pets/<pet>-<look>-<pose>.svg: walking,
# sitting, begging, playing and lying dead; they face left, the game mirrors them) and its
# portrait for the pet's window (<pet>-<look>-portrait.svg), the pets'
# shop pictures (data/shop/pets/), the shop tab and the food icon of the pet's menu.
# Run it after changing them: python3 scripts/make-pet-pictures.py
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
INK = '#4a2f24'


def svg(name, w, h, body):
    path = os.path.join(ROOT, name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def ink(*parts, width=3):
    return f'<g stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round">' + ''.join(parts) + '</g>'


# Each pet: its ears, its size and its looks (fur, the belly and muzzle, the markings).
PETS = {
    'cat': {'ears': 'pointed', 'scale': 1.0, 'tail': 'long',
            'looks': {'ginger': ('#e8964a', '#f6d3a8', '#c96f2a'), 'grey': ('#9aa1a8', '#d9dde0', '#7c838a'),
                      'black': ('#3b3438', '#6d6268', '#241f22')}},
    'dog': {'ears': 'floppy', 'scale': 1.2, 'tail': 'short',
            'looks': {'brown': ('#a8703f', '#e6c49b', '#7d4f2a')}},
    'rare-cat': {'ears': 'big', 'scale': 1.0, 'tail': 'thin',
                 'looks': {'sphynx': ('#e9b9a4', '#f5d6c8', '#d39a86'), 'snow': ('#f4f4f2', '#ffffff', '#c9d3dc')}},
    'caracal': {'ears': 'tufted', 'scale': 1.15, 'tail': 'short',
                'looks': {'desert': ('#c99a5e', '#f0dcb8', '#8a6238'), 'steppe': ('#a99262', '#dccfa9', '#6f5f3a')}},
}
POSES = ('walk', 'sit', 'beg', 'play', 'dead')


def ears(kind, fur, mark):
    if kind == 'floppy':
        return (f'<path d="M-12 -10 Q-22 -6 -20 8 Q-14 10 -10 0 Z" fill="{mark}"/>'
                f'<path d="M10 -10 Q20 -6 18 8 Q12 10 8 0 Z" fill="{mark}"/>')
    tall = {'pointed': 14, 'big': 20, 'tufted': 18}[kind]
    out = (f'<path d="M-13 -6 L-10 {-6 - tall} L-2 -11 Z" fill="{fur}"/>'
           f'<path d="M13 -6 L10 {-6 - tall} L2 -11 Z" fill="{fur}"/>')
    if kind == 'tufted':
        out += (f'<path d="M-10 {-6 - tall} l-2 -7 M-10 {-6 - tall} l2 -7 M10 {-6 - tall} l-2 -7 M10 {-6 - tall} l2 -7"'
                f' stroke="{INK}" stroke-width="2" fill="none"/>')
    return out


def head(pet, fur, light, mark, mood):
    """The head at the origin, looking left; mood: 'calm', 'beg', 'happy', 'dead'."""
    p = PETS[pet]
    eyes = {'calm': '<circle cx="-7" cy="-2" r="2" fill="#2a1d18"/><circle cx="5" cy="-2" r="2" fill="#2a1d18"/>',
            'beg': '<circle cx="-7" cy="-2" r="3" fill="#2a1d18"/><circle cx="5" cy="-2" r="3" fill="#2a1d18"/>'
                   '<circle cx="-6" cy="-3" r="1" fill="#fff"/><circle cx="6" cy="-3" r="1" fill="#fff"/>',
            'happy': '<path d="M-10 -2 q3 -4 6 0 M2 -2 q3 -4 6 0" fill="none" stroke-width="2"/>',
            'dead': '<path d="M-10 -5 l6 6 M-10 1 l6 -6 M2 -5 l6 6 M2 1 l6 -6" fill="none" stroke-width="2"/>'}[mood]
    mouth = '<path d="M-6 8 q2 4 4 0" fill="#d9674e" stroke-width="1.5"/>' if mood in ('beg', 'happy') else \
            '<path d="M-4 6 q-2 3 -5 2 M-4 6 q2 3 5 2" fill="none" stroke-width="1.5"/>'
    return (ears(p['ears'], fur, mark) + f'<ellipse cx="0" cy="0" rx="15" ry="13" fill="{fur}"/>'
            + f'<ellipse cx="-3" cy="6" rx="8" ry="5" fill="{light}" stroke-width="0"/>'
            + eyes + '<path d="M-5 3 l2 2 l2 -2 Z" fill="#c85b6a" stroke-width="1.5"/>' + mouth)


def tail(pet, fur, x, y, up=True):
    kind = PETS[pet]['tail']
    if kind == 'short':
        return f'<path d="M{x} {y} q10 -8 12 -16" fill="none" stroke="{INK}" stroke-width="9"/><path d="M{x} {y} q10 -8 12 -16" fill="none" stroke="{fur}" stroke-width="5"/>'
    width = 4 if kind == 'thin' else 7
    curve = f'q22 -4 20 -30' if up else 'q20 6 30 2'
    return (f'<path d="M{x} {y} {curve}" fill="none" stroke="{INK}" stroke-width="{width + 4}"/>'
            f'<path d="M{x} {y} {curve}" fill="none" stroke="{fur}" stroke-width="{width}"/>')


def legs(fur, xs, top, bottom):
    return ''.join(f'<rect x="{x - 4}" y="{top}" width="8" height="{bottom - top}" rx="3" fill="{fur}"/>' for x in xs)


def pose(pet, look, name):
    fur, light, mark = PETS[pet]['looks'][look]
    s = PETS[pet]['scale']
    if name == 'walk':
        body = (tail(pet, fur, 22, -20) + legs(fur, [-18, -8, 10, 20], -14, 4)
                + f'<ellipse cx="2" cy="-20" rx="27" ry="13" fill="{fur}"/><path d="M-14 -12 q16 6 32 0" fill="none" stroke="{light}" stroke-width="4"/>'
                + f'<g transform="translate(-28 -36)">{head(pet, fur, light, mark, "calm")}</g>')
    elif name == 'sit':
        body = (tail(pet, fur, 14, -4, up=False) + f'<path d="M-14 2 Q-18 -30 -4 -38 Q14 -36 16 2 Z" fill="{fur}"/>'
                + f'<ellipse cx="-6" cy="-16" rx="6" ry="12" fill="{light}" stroke-width="0"/>' + legs(fur, [-10, -2], -10, 4)
                + f'<g transform="translate(-8 -48)">{head(pet, fur, light, mark, "calm")}</g>')
    elif name == 'beg':
        body = (tail(pet, fur, 14, -4, up=False) + f'<path d="M-12 2 Q-16 -34 -2 -44 Q16 -40 16 2 Z" fill="{fur}"/>'
                + f'<ellipse cx="-4" cy="-18" rx="6" ry="13" fill="{light}" stroke-width="0"/>' + legs(fur, [-6], -10, 4)
                + f'<path d="M-10 -30 q-10 -6 -12 -16" fill="none" stroke="{INK}" stroke-width="10"/><path d="M-10 -30 q-10 -6 -12 -16" fill="none" stroke="{fur}" stroke-width="6"/>'
                + f'<g transform="translate(-6 -54)">{head(pet, fur, light, mark, "beg")}</g>')
    elif name == 'play':
        body = (tail(pet, fur, 22, -10) + f'<circle cx="-40" cy="-6" r="8" fill="#d9674e"/><path d="M-46 -10 q6 4 12 0" fill="none" stroke="#f6d77a" stroke-width="2"/>'
                + legs(fur, [-20, 16], -10, 4) + f'<ellipse cx="0" cy="-12" rx="26" ry="11" fill="{fur}"/>'
                + f'<path d="M-22 -12 l-12 8" stroke="{INK}" stroke-width="9"/><path d="M-22 -12 l-12 8" stroke="{fur}" stroke-width="5"/>'
                + f'<g transform="translate(-24 -26) rotate(-12)">{head(pet, fur, light, mark, "happy")}</g>')
    else:  # dead: on its side, eyes crossed, paws out
        body = (tail(pet, fur, 24, -6, up=False)
                + f'<path d="M-14 -6 l-8 -10 M-4 -6 l-4 -12 M10 -6 l4 -12 M18 -6 l8 -10" stroke="{INK}" stroke-width="9"/>'
                + f'<path d="M-14 -6 l-8 -10 M-4 -6 l-4 -12 M10 -6 l4 -12 M18 -6 l8 -10" stroke="{fur}" stroke-width="5"/>'
                + f'<ellipse cx="2" cy="-2" rx="28" ry="11" fill="{fur}"/>'
                + f'<g transform="translate(-32 -4) rotate(-80)">{head(pet, fur, light, mark, "dead")}</g>')
    w, h = int(110 * s), int(90 * s)
    return w, h, f'<g transform="translate({w / 2} {h - 6}) scale({s})">' + ink(body) + '</g>'


for pet, p in PETS.items():
    for look in p['looks']:
        for name in POSES:
            w, h, body = pose(pet, look, name)
            svg(f'room/pets/{pet}-{look}-{name}', w, h, body)
        # The look's portrait for its window: sitting low on a square, clear of the text above.
        w, h, body = pose(pet, look, 'sit')
        svg(f'room/pets/{pet}-{look}-portrait', 128, 128, f'<g transform="translate({64 - w / 2} {126 - h})">{body}</g>')
    first = next(iter(p['looks']))
    w, h, body = pose(pet, first, 'sit')
    # The shop's picture: the pet sitting on a cushion.
    svg(f'shop/pets/{pet}', 128, 128, ink('<ellipse cx="64" cy="112" rx="48" ry="10" fill="#d9674e"/>', width=2)
        + f'<g transform="translate({64 - w / 2} {118 - h})">{body}</g>')

# The shop's tab: a paw print on the round badge.
svg('gui/shop-tab-pets', 64, 64, ink('<circle cx="32" cy="32" r="30" fill="#f1d5ab"/>', width=3)
    + ink('<ellipse cx="32" cy="40" rx="11" ry="9" fill="#a8703f"/>', '<circle cx="19" cy="27" r="5" fill="#a8703f"/>',
          '<circle cx="27" cy="19" r="5" fill="#a8703f"/>', '<circle cx="37" cy="19" r="5" fill="#a8703f"/>',
          '<circle cx="45" cy="27" r="5" fill="#a8703f"/>', width=2))
# The food icon of the pet's menu: a bowl full of kibble.
svg('gui/pet-food', 64, 64, ink('<path d="M8 34 L56 34 Q54 56 32 56 Q10 56 8 34 Z" fill="#d9674e"/>', width=3)
    + ink(*[f'<circle cx="{x}" cy="{y}" r="5" fill="#a8703f"/>' for x, y in ((18, 30), (28, 27), (38, 28), (47, 31), (24, 33), (40, 33))], width=1.5)
    + '<path d="M14 42 Q32 48 50 42" fill="none" stroke="#f6d77a" stroke-width="3"/>')
