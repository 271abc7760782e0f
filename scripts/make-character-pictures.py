# Writes the character's pictures (data/character/*.svg), 100 px to a world unit, in the same
# flat look as the room. Run it after changing the character's look:
#   python3 scripts/make-character-pictures.py
# Every picture is centred on its object in data/scenes/main/player.json (or on the extra object
# a clothes file hangs on it), so each part is drawn in the frame of the whole figure and cut out
# round the place its object sits. Keep the positions below in step with the scene.
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'character')
INK = '#4a2f24'
SKIN, SKIN_DARK, HAIR, BLUSH = '#f2c29b', '#e3a57e', '#6b3f2a', '#f0a28c'

def svg(name, w, h, body, at=(0, 0)):
    """A w x h picture whose centre is the point `at` of the frame `body` is drawn in."""
    tx, ty = w / 2 - at[0], h / 2 - at[1]
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f'<g transform="translate({tx:g} {ty:g})">\n{body}\n</g>\n</svg>\n')

def ink(width=3):
    return f'<g stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round">'

# Where the objects sit, in pixels from the character's origin, y down (the scene's y is up).
# Standing: the feet touch the floor 0.95 below the origin, the hair tops out 0.92 above it.
STAND_BODY, STAND_LEGS, STAND_ARM, STAND_HEAD = (0, -20), (0, 50), (30, -20), (0, -75)
# Sitting on the desk chair, seen from behind: the seat 0.47 below the origin.
# From behind, the scene lays the face accessory and the mask under the head, so only what
# sticks out past it shows (the headphones); the suit's tie is tucked under the body too.
SIT_BODY, SIT_LEGS, SIT_HEAD = (0, 16), (0, 68), (0, -40)
# Lying on the back, drawn from the body's centre; the head rests on the pillow to the left.
# (The scene moves the whole lying figure onto the bed.)
LIE_BODY, LIE_HEAD = (0, 0), (-70, -12)
# Inside the head: the face accessory, the mask and the hood hang here (head frame).
FACE_AT, MASK_AT, HOOD_AT = (0, -2), (0, 8), (0, 5)
# On the body (body frame): the hoodie's print, the suit's tie and its pin (tie frame).
PRINT_AT, TIE_AT, PIN_AT = (0, -5), (0, -10), (0, 5)

CLOTHES = {
    'home':    dict(top='#d9674e', dark='#b24f3b', trim='#b24f3b', bottom='#5b7fa6', bottom_dark='#48698e',
                    shoes='#7c4a2b', long=False),
    'hoodie':  dict(top='#e8b54a', dark='#c99532', trim='#c99532', bottom='#8a8f9c', bottom_dark='#737886',
                    shoes='#fbf5e9', long=True),
    'suit':    dict(top='#3d4352', dark='#2c3140', trim='#fbf5e9', bottom='#3d4352', bottom_dark='#2c3140',
                    shoes='#2b1d17', long=True),
    'pyjamas': dict(top='#a9d7ea', dark='#7fb3d8', trim='#fbf5e9', bottom='#a9d7ea', bottom_dark='#7fb3d8',
                    shoes='#d9674e', long=True),
}

# ---------------------------------------------------------------- standing (figure frame)
TORSO = 'M-14 -51 Q-24 -51 -25 -40 L-22 4 L22 4 L25 -40 Q24 -51 14 -51 Z'

def stand_body(kind, c):
    b = [f'<rect x="-6" y="-57" width="12" height="10" fill="{SKIN}"/>',   # the neck under the chin
         ink(), f'<path d="{TORSO}" fill="{c["top"]}"/>']
    if kind == 'home':
        b.append(f'<path d="M-10 -51 Q0 -40 10 -51" fill="{SKIN}" stroke-width="2"/>')
        b.append(f'<path d="M-21 -3 L21 -3" fill="none" stroke="{c["dark"]}" stroke-width="2"/>')
    elif kind == 'hoodie':
        b.append(f'<path d="M-11 -51 Q0 -43 11 -51" fill="{SKIN}" stroke-width="2"/>')
        b.append(f'<path d="M-14 -10 L14 -10 L17 2 L-17 2 Z" fill="{c["dark"]}" stroke-width="2"/>')
        b.append('<path d="M-5 -46 L-6 -34 M5 -46 L6 -34" fill="none" stroke="#fbf5e9" stroke-width="2"/>')
        b.append(f'<rect x="-22" y="0" width="44" height="4" fill="{c["dark"]}" stroke-width="2"/>')
    elif kind == 'suit':
        b.append('<path d="M-12 -51 L0 -18 L12 -51 Z" fill="#fbf5e9" stroke-width="2"/>')
        b.append(f'<path d="M-12 -51 L-15 -38 L-8 -36 L0 -18 Z M12 -51 L15 -38 L8 -36 L0 -18 Z" fill="{c["dark"]}" stroke-width="2"/>')
        b.append(f'<circle cx="0" cy="-12" r="1.8" fill="{INK}" stroke="none"/><circle cx="0" cy="-4" r="1.8" fill="{INK}" stroke="none"/>')
        b.append(f'<path d="M-18 -18 L-10 -18" fill="none" stroke="#fbf5e9" stroke-width="2"/>')   # a pocket square
    elif kind == 'pyjamas':
        b.append('</g>')
        for x in (-17, -9, 6, 14):
            b.append(f'<rect x="{x}" y="-46" width="3" height="48" fill="{c["dark"]}"/>')
        b.append(ink(2))
        b.append(f'<path d="M-13 -51 L-4 -40 L0 -47 L4 -40 L13 -51" fill="{c["top"]}"/>')
        b.append(f'<path d="M0 -47 L0 4" fill="none"/>')
        for y in (-34, -22, -10):
            b.append(f'<circle cx="0" cy="{y}" r="1.8" fill="#fbf5e9" stroke-width="1.2"/>')
    b.append('</g>')
    return '\n'.join(b)

def stand_legs(kind, c):
    b = [ink(),
         f'<path d="M-20 -4 L20 -4 L19 88 L3 88 L1.5 18 L-1.5 18 L-3 88 L-19 88 Z" fill="{c["bottom"]}"/>',
         '</g>']
    if kind == 'pyjamas':
        for x in (-15, -8, 6, 13):
            b.append(f'<rect x="{x}" y="4" width="3" height="82" fill="{c["bottom_dark"]}"/>')
    else:
        b.append(f'<path d="M-11 20 L-11 84 M11 20 L11 84" fill="none" stroke="{c["bottom_dark"]}" stroke-width="2"/>')
    b.append(ink())
    b.append(f'<path d="M-2 97 L-2 91 Q-3 85 -12 85 Q-22 86 -23 97 Z" fill="{c["shoes"]}"/>')
    b.append(f'<path d="M2 97 L2 91 Q3 85 12 85 Q22 86 23 97 Z" fill="{c["shoes"]}"/>')
    b.append('</g>')
    if kind == 'hoodie':   # trainers: a red stripe
        b.append('<path d="M-19 92 L-6 89 M19 92 L6 89" stroke="#d9674e" stroke-width="2.5" fill="none"/>')
    return '\n'.join(b)

def stand_arm(kind, c):
    # One picture for both arms, so it is the same either way round.
    b = [ink()]
    if c['long']:
        b.append(f'<circle cx="0" cy="28" r="6" fill="{SKIN}"/>')
        b.append(f'<rect x="-6.5" y="-27" width="13" height="52" rx="6" fill="{c["top"]}"/>')
        cuff = {'hoodie': c['dark'], 'suit': '#fbf5e9', 'pyjamas': '#fbf5e9'}[kind]
        b.append(f'<rect x="-6.5" y="18" width="13" height="6" rx="2" fill="{cuff}" stroke-width="2"/>')
        if kind == 'pyjamas':
            b.append(f'<path d="M0 -20 L0 16" stroke="{c["dark"]}" stroke-width="3"/>')
    else:
        b.append(f'<rect x="-5" y="-14" width="10" height="40" rx="5" fill="{SKIN}"/>')
        b.append(f'<circle cx="0" cy="28" r="6" fill="{SKIN}"/>')
        b.append(f'<rect x="-7" y="-27" width="14" height="22" rx="6" fill="{c["top"]}"/>')
        b.append(f'<path d="M-6 -8 L6 -8" stroke="{c["dark"]}" stroke-width="2"/>')
    b.append('</g>')
    return '\n'.join(b)

# ---------------------------------------------------------------- sitting, from behind (figure frame)
def sit_body(kind, c):
    b = [f'<rect x="-6" y="-24" width="12" height="12" fill="{SKIN}"/>', ink()]
    # the arms reach forward to the keyboard: upper arms down the sides, the elbows out
    for s in (-1, 1):
        b.append(f'<path d="M{22*s} -10 Q{33*s} -6 {32*s} 20 Q{31*s} 27 {24*s} 24 L{18*s} 4 Z" fill="{c["top"]}"/>')
    b.append(f'<path d="M-14 -16 Q-25 -15 -26 -4 L-23 46 L23 46 L26 -4 Q25 -15 14 -16 Z" fill="{c["top"]}"/>')
    if kind == 'home':
        b.append(f'<path d="M-10 -16 Q0 -12 10 -16" fill="none" stroke="{c["dark"]}" stroke-width="2"/>')
    elif kind == 'hoodie':
        b.append(f'<rect x="-23" y="40" width="46" height="6" fill="{c["dark"]}" stroke-width="2"/>')
    elif kind == 'suit':
        b.append('<path d="M-9 -16 Q0 -11 9 -16 L9 -19 Q0 -15 -9 -19 Z" fill="#fbf5e9" stroke-width="2"/>')
        b.append(f'<path d="M0 24 L0 46" fill="none" stroke="{c["dark"]}" stroke-width="2"/>')      # the vent
        b.append(f'<path d="M-20 -6 Q0 2 20 -6" fill="none" stroke="{c["dark"]}" stroke-width="2"/>')
    elif kind == 'pyjamas':
        b.append('</g>')
        for x in (-16, -8, 0, 8, 16):
            b.append(f'<rect x="{x-1.5}" y="-8" width="3" height="52" fill="{c["dark"]}"/>')
        b.append(ink(2))
        b.append(f'<path d="M-12 -16 Q0 -8 12 -16 L12 -19 Q0 -12 -12 -19 Z" fill="{c["top"]}"/>')
    b.append('</g>')
    return '\n'.join(b)

def sit_legs(kind, c):
    b = [ink()]
    # the lower legs go down under the desk, the heels towards us
    for s in (-1, 1):
        b.append(f'<path d="M{4*s} 52 L{17*s} 52 L{17*s} 86 L{6*s} 86 Z" fill="{c["bottom"]}"/>')
        b.append(f'<path d="M{4*s} 92 L{4*s} 88 Q{5*s} 84 {11*s} 84 Q{19*s} 85 {19*s} 92 Z" fill="{c["shoes"]}"/>')
    # the desk chair: seat, post, star base on wheels
    b.append('<rect x="-28" y="44" width="56" height="11" rx="5" fill="#3d4352"/>')
    b.append(f'<path d="M-24 34 L24 34 Q29 48 20 49 L-20 49 Q-29 48 -24 34 Z" fill="{c["bottom"]}"/>')
    b.append('<rect x="-3" y="55" width="6" height="30" fill="#9aa3ad"/>')
    b.append('<path d="M-30 88 L-3 83 L3 83 L30 88 L30 91 L3 88 L-3 88 L-30 91 Z" fill="#3d4352"/>')
    for x in (-28, 0, 28):
        b.append(f'<circle cx="{x}" cy="94" r="3.5" fill="#2b1d17"/>')
    b.append('</g>')
    return '\n'.join(b)

# ---------------------------------------------------------------- lying on the back (figure frame)
def lie_body(kind, c):
    b = [f'<rect x="-60" y="-6" width="14" height="14" fill="{SKIN}"/>', ink()]
    b.append(f'<path d="M6 -4 L80 -2 L80 16 L4 16 Z" fill="{c["bottom"]}"/>')                   # the legs
    b.append(f'<path d="M79 16 L79 -12 Q80 -17 85 -16 Q92 -13 92 0 L92 16 Z" fill="{c["shoes"]}"/>')  # the feet, toes up
    b.append(f'<path d="M-50 16 L-50 -3 Q-48 -12 -36 -13 L0 -10 Q10 -9 10 0 L10 16 Z" fill="{c["top"]}"/>')
    if c['long']:
        b.append(f'<path d="M-42 -2 L2 2 Q6 6 2 9 L-42 7 Z" fill="{c["top"]}"/>')                # the arm along the side
        b.append(f'<circle cx="7" cy="5.5" r="5" fill="{SKIN}"/>')
    else:
        b.append(f'<path d="M-24 0 L2 2 Q6 6 2 9 L-24 7 Z" fill="{SKIN}"/>')
        b.append(f'<circle cx="7" cy="5.5" r="5" fill="{SKIN}"/>')
        b.append(f'<path d="M-42 -3 L-22 -1 L-22 9 L-42 8 Z" fill="{c["top"]}"/>')
    if kind == 'suit':   # the tie lies along the chest
        b.append('<path d="M-48 -8 L-44 -13 L-40 -8 Z" fill="#fbf5e9" stroke-width="2"/>')
        b.append('<path d="M-44 -12 L-22 -13 L-18 -10.5 L-22 -9 L-44 -10 Z" fill="#a0453a" stroke-width="2"/>')
        b.append('<rect x="-32" y="-13" width="3" height="5" fill="#e8b54a" stroke-width="1"/>')
    elif kind == 'pyjamas':
        b.append('</g>')
        for y in (-5, 3, 11):
            b.append(f'<rect x="12" y="{y}" width="66" height="2.5" fill="{c["dark"]}"/>')
        b.append(ink(2))
    elif kind == 'hoodie':
        b.append(f'<path d="M2 -9 L8 -8 L8 15 L2 15 Z" fill="{c["dark"]}" stroke-width="2"/>')
    b.append('</g>')
    return '\n'.join(b)

# ---------------------------------------------------------------- heads (head frame)
def head_back():
    b = [ink(),
         f'<ellipse cx="-20" cy="8" rx="4" ry="6" fill="{SKIN}"/><ellipse cx="20" cy="8" rx="4" ry="6" fill="{SKIN}"/>',
         f'<ellipse cx="0" cy="7" rx="19" ry="21" fill="{SKIN}"/>',
         f'<path d="M-20 10 Q-22 -18 0 -18 Q22 -18 20 10 Q18 22 8 25 Q0 22 -8 25 Q-18 22 -20 10 Z" fill="{HAIR}"/>',
         '</g>',
         '<path d="M-8 -8 Q0 -12 8 -8" fill="none" stroke="#8a5638" stroke-width="2" stroke-linecap="round"/>']
    return '\n'.join(b)

def head_front(asleep):
    b = [ink(),
         f'<ellipse cx="-19" cy="7" rx="4" ry="6" fill="{SKIN}"/><ellipse cx="19" cy="7" rx="4" ry="6" fill="{SKIN}"/>',
         f'<ellipse cx="0" cy="7" rx="19" ry="21" fill="{SKIN}"/>',
         f'<path d="M-21 8 Q-23 -18 0 -18 Q23 -18 21 8 Q18 -3 8 -5 Q2 -1 -6 -6 Q-16 -4 -21 8 Z" fill="{HAIR}"/>',
         '</g>',
         f'<circle cx="-11" cy="13" r="3.5" fill="{BLUSH}" opacity="0.7"/><circle cx="11" cy="13" r="3.5" fill="{BLUSH}" opacity="0.7"/>',
         f'<path d="M-1 9 Q0 12 1.5 11" fill="none" stroke="{SKIN_DARK}" stroke-width="2" stroke-linecap="round"/>']
    if asleep:
        b.append(f'<path d="M-10 4 Q-7 7 -4 4 M4 4 Q7 7 10 4" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
        b.append(f'<path d="M-2 17 Q0 18.5 2 17" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
    else:
        b.append(f'<ellipse cx="-7" cy="4" rx="2.2" ry="3" fill="{INK}"/><ellipse cx="7" cy="4" rx="2.2" ry="3" fill="{INK}"/>')
        b.append('<circle cx="-6.3" cy="3" r="0.9" fill="#ffffff"/><circle cx="7.7" cy="3" r="0.9" fill="#ffffff"/>')
        b.append(f'<path d="M-10 -2 Q-7 -4 -4 -2.5 M4 -2.5 Q7 -4 10 -2" fill="none" stroke="{HAIR}" stroke-width="1.8" stroke-linecap="round"/>')
        b.append(f'<path d="M-5 16 Q0 21 5 16" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
    return '\n'.join(b)

# ---------------------------------------------------------------- write them
os.makedirs(OUT, exist_ok=True)
for kind, c in CLOTHES.items():
    svg(f'{kind}-body', 60, 70, stand_body(kind, c), STAND_BODY)
    svg(f'{kind}-legs', 52, 110, stand_legs(kind, c), STAND_LEGS)
    svg(f'{kind}-arm', 20, 76, stand_arm(kind, c))
    svg(f'{kind}-body-sit', 74, 76, sit_body(kind, c), SIT_BODY)
    svg(f'{kind}-legs-sit', 66, 64, sit_legs(kind, c), SIT_LEGS)
    svg(f'{kind}-body-lie', 200, 64, lie_body(kind, c), LIE_BODY)

svg('head', 60, 66, head_front(False))
svg('head-lie', 60, 66, head_front(True))
svg('head-sit', 60, 66, head_back())

# --- the face accessories, drawn round the eyes (face frame: the eyes at (+-7, 6))
svg('face-glasses', 64, 60, '\n'.join([
    ink(2),
    '<circle cx="-8" cy="6" r="6.5" fill="#ffffff" fill-opacity="0.3"/><circle cx="8" cy="6" r="6.5" fill="#ffffff" fill-opacity="0.3"/>',
    '<path d="M-1.5 5 Q0 3.5 1.5 5 M-14.5 5 L-19 3 M14.5 5 L19 3" fill="none"/>',
    '</g>']), (0, 0))
svg('face-sunglasses', 64, 60, '\n'.join([
    ink(2),
    '<path d="M-16 1 L-1.5 1 L-2.5 9 Q-4 12 -9 12 Q-15 12 -16 7 Z" fill="#2b2b3a"/>',
    '<path d="M16 1 L1.5 1 L2.5 9 Q4 12 9 12 Q15 12 16 7 Z" fill="#2b2b3a"/>',
    '<path d="M-1.5 2 L1.5 2 M-16 2 L-19 1 M16 2 L19 1" fill="none"/>',
    '</g>',
    '<path d="M-13 4 L-9 4 M5 4 L9 4" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.6" stroke-linecap="round"/>']), (0, 0))
svg('face-headphones', 64, 60, '\n'.join([
    f'<path d="M-22 8 C-24 -27 24 -27 22 8" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>',
    '<path d="M-22 8 C-24 -27 24 -27 22 8" fill="none" stroke="#3d4352" stroke-width="3.5" stroke-linecap="round"/>',
    ink(2),
    '<rect x="-28" y="1" width="9" height="18" rx="4" fill="#d9674e"/><rect x="19" y="1" width="9" height="18" rx="4" fill="#d9674e"/>',
    '<rect x="-25" y="4" width="4" height="12" rx="2" fill="#3d4352" stroke="none"/><rect x="21" y="4" width="4" height="12" rx="2" fill="#3d4352" stroke="none"/>',
    '</g>']), (0, 0))

# --- the medical mask over the nose and mouth, its loops round the ears (mask frame)
svg('mask', 48, 48, '\n'.join([
    f'<path d="M-12 3 L-19 -2 M-12 15 L-19 0 M12 3 L19 -2 M12 15 L19 0" fill="none" stroke="#e9f3f7" stroke-width="1.6"/>',
    ink(2),
    '<path d="M-13 2 Q0 -1 13 2 L12 15 Q0 22 -12 15 Z" fill="#a9d7ea"/>',
    '</g>',
    '<path d="M-11 6 Q0 4 11 6 M-11 10 Q0 8 11 10 M-10 14 Q0 12 10 14" fill="none" stroke="#7fb3d8" stroke-width="1.4"/>']), (0, 0))

# --- the hoodie's hood, behind the head and lying on the shoulders (hood frame)
svg('hoodie-hood', 70, 72, '\n'.join([
    ink(),
    '<path d="M-17 22 Q-26 26 -25 32 Q0 38 25 32 Q26 26 17 22 Z" fill="#e8b54a"/>',
    '<ellipse cx="0" cy="-2" rx="27" ry="29" fill="#e8b54a"/>',
    '</g>',
    '<ellipse cx="0" cy="0" rx="22" ry="25" fill="#c99532"/>']), (0, 0))

# --- the hoodie's print: a little smiling pillow on a round patch
svg('hoodie-print', 26, 26, '\n'.join([
    ink(2),
    '<circle cx="0" cy="0" r="11" fill="#fbf5e9"/>',
    '<path d="M-7 -4 Q0 -7 7 -4 Q9 0 7 4 Q0 7 -7 4 Q-9 0 -7 -4 Z" fill="#d9674e"/>',
    '</g>',
    '<path d="M-3 -1 L-3 0 M3 -1 L3 0 M-2 2 Q0 3.5 2 2" fill="none" stroke="#fbf5e9" stroke-width="1.5" stroke-linecap="round"/>']), (0, 0))

# --- the suit's tie from the collar into the jacket, and its gold pin (tie frame)
svg('suit-tie', 16, 40, '\n'.join([
    ink(2),
    '<path d="M-3.5 -18 L3.5 -18 L2.5 -13 L-2.5 -13 Z" fill="#a0453a"/>',
    '<path d="M-2.5 -13 L2.5 -13 L5 4 L0 9 L-5 4 Z" fill="#a0453a"/>',
    '</g>']), (0, 0))
svg('suit-tie-pin', 16, 8, f'<rect x="-6.5" y="-1.5" width="13" height="3" rx="1.5" fill="#e8b54a" stroke="{INK}" stroke-width="1"/>', (0, 0))
print('wrote', len(os.listdir(OUT)), 'pictures to', os.path.normpath(OUT))
