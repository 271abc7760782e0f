# Writes the shop's pictures in the room's flat look: one tile picture per catalogue item
# (data/shop/<category>/<item>.svg), the food kinds (data/shop/food/) and the small goods
# (data/shop/goods/), the computer's screen pictures (data/computer/) and the carousel's
# frame, arrows, tab icons, lock and price tag (data/gui/shop-*.svg).
# Run it after changing the shop's look: python3 scripts/make-shop-pictures.py
# The content names these pictures by path (data/content/catalogue.json, food-kinds.json,
# computer-pictures.json, goods-pictures.json); keep the names below in step with it.
import os
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
INK = '#4a2f24'
RED, RED_DARK, YELLOW, YELLOW_DARK = '#d9674e', '#b24f3b', '#e8b54a', '#c99532'
BLUE, BLUE_LIGHT, SKY, GREEN, GREEN_DARK = '#7fb3d8', '#a9d7ea', '#7fc4d8', '#86b35c', '#6f9e4c'
WOOD, WOOD_DARK, WOOD_DEEP, CREAM, WHITE = '#b9794a', '#9a5f37', '#8e5632', '#f7eedb', '#fbf5e9'
GREY, GREY_LIGHT, PINK, BRICK, SKIN = '#3d4352', '#8a8f9c', '#f0a28c', '#a0453a', '#f2c29b'
GOLD, GOLD_LIGHT, PURPLE, NIGHT = '#e0a93a', '#f6d77a', '#9b6fd1', '#2c3456'
T = 128  # a catalogue tile picture is T x T


def svg(path, w, h, body):
    full = os.path.join(DATA, path + '.svg')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def ink(*parts, width=3):
    return (f'<g stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round">'
            + ''.join(parts) + '</g>')


def shadow(cx=64, cy=116, rx=42):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="6" fill="#000" opacity="0.12"/>'


# ---------------------------------------------------------------- pillows
PILLOW = 'M18 44 Q14 30 30 32 Q64 24 98 32 Q114 30 110 44 Q116 66 110 88 Q114 102 98 98 Q64 106 30 98 Q14 102 18 88 Q12 66 18 44 Z'


def pillow(kind):
    b = [shadow(64, 110, 48)]
    if kind == 'plain':
        b.append(ink(f'<path d="{PILLOW}" fill="{CREAM}"/>', '<path d="M26 40 Q64 34 102 40" fill="none" stroke-width="2" stroke-dasharray="4 4"/>'))
    elif kind == 'soft':
        b.append(ink(f'<path d="{PILLOW}" fill="{PINK}"/>'))
        b.append('<g fill="none" stroke="#fbd3c6" stroke-width="4" stroke-linecap="round"><path d="M34 52 Q44 46 54 52"/><path d="M70 76 Q80 70 90 76"/><path d="M40 82 Q48 78 56 82"/></g>')
    elif kind == 'feather':
        b.append(ink(f'<path d="{PILLOW}" fill="{WHITE}"/>'))
        b.append(ink('<path d="M76 88 Q70 56 98 30 Q104 60 76 88 Z" fill="#e9e2d2"/>', '<path d="M76 88 L96 36" fill="none" stroke-width="2"/>', width=2))
        b.append(ink('<path d="M30 90 Q34 66 56 54 Q54 78 30 90 Z" fill="#e9e2d2"/>', '<path d="M30 90 L54 58" fill="none" stroke-width="2"/>', width=2))
    elif kind == 'orthopedic':
        b.append(ink('<path d="M14 96 L14 54 Q14 36 34 38 Q48 40 50 58 Q64 70 78 58 Q80 40 96 38 Q114 36 114 54 L114 96 Z" fill="' + BLUE_LIGHT + '"/>',
                     '<path d="M14 96 L114 96 L114 104 L14 104 Z" fill="' + BLUE + '"/>'))
        b.append('<path d="M24 50 Q32 44 40 50 M88 50 Q96 44 104 50" fill="none" stroke="#fff" stroke-width="3" opacity="0.7"/>')
    elif kind == 'silk':
        b.append(ink(f'<path d="{PILLOW}" fill="{PURPLE}"/>'))
        b.append('<path d="M26 50 Q60 36 100 52 Q70 48 26 62 Z" fill="#fff" opacity="0.45"/>')
        b.append('<path d="M34 86 Q64 78 96 84" fill="none" stroke="#fff" stroke-width="3" opacity="0.35"/>')
        b.append(ink(*[f'<path d="M{x} {y} L{x+dx} {y+dy}" fill="none"/><circle cx="{x+dx}" cy="{y+dy}" r="4" fill="{GOLD}"/>' for x, y, dx, dy in
                       ((20, 36, -8, -10), (108, 36, 8, -10), (20, 94, -8, 10), (108, 94, 8, 10))], width=2))
    return ''.join(b)


# ---------------------------------------------------------------- posters
# The game's picture reader knows no clipping and no nested pictures, so a picture inside a
# frame is drawn shifted into place and whatever spills past its edge is covered by the frame,
# drawn again over it.
def poster_frame(inside, frame=WOOD):
    return (shadow(64, 122, 40) + ink(f'<rect x="18" y="6" width="92" height="116" rx="3" fill="{frame}"/>')
            + f'<g transform="translate(26 14)">{inside}</g>'
            + f'<rect x="21" y="9" width="86" height="110" fill="none" stroke="{frame}" stroke-width="10"/>'
            + ink('<rect x="18" y="6" width="92" height="116" rx="3" fill="none"/>', '<rect x="26" y="14" width="76" height="100" fill="none" stroke-width="2"/>'))


def poster(kind):
    if kind == 'night-city':
        b = [f'<rect width="76" height="100" fill="{NIGHT}"/>', '<circle cx="58" cy="18" r="8" fill="#fff2c4"/>']
        for x, w, h in ((0, 14, 52), (14, 12, 70), (26, 16, 44), (42, 12, 62), (54, 22, 50)):
            b.append(f'<rect x="{x}" y="{100-h}" width="{w}" height="{h}" fill="#4b5478"/>')
            for wy in range(100 - h + 6, 96, 9):
                for wx in range(x + 3, x + w - 3, 5):
                    if (wx * 7 + wy) % 3:
                        b.append(f'<rect x="{wx}" y="{wy}" width="2" height="3" fill="{GOLD_LIGHT}"/>')
        return poster_frame(''.join(b), GREY)
    if kind == 'mountains':
        return poster_frame(f'<rect width="76" height="100" fill="#bfe3f2"/>'
                            '<ellipse cx="20" cy="26" rx="14" ry="5" fill="#fff"/><ellipse cx="56" cy="40" rx="12" ry="4" fill="#fff"/>'
                            '<path d="M-4 100 L24 40 L44 76 L56 56 L82 100 Z" fill="#8a8f9c"/>'
                            '<path d="M24 40 L32 56 L27 52 L21 58 L17 54 Z M56 56 L63 68 L58 65 L52 70 Z" fill="#fff"/>'
                            f'<path d="M0 92 Q38 80 76 92 L76 100 L0 100 Z" fill="{GREEN_DARK}"/>')
    if kind == 'space-cat':
        stars = ''.join(f'<circle cx="{x}" cy="{y}" r="1.4" fill="#fff8d8"/>' for x, y in ((8, 10), (66, 14), (12, 80), (70, 70), (40, 8), (60, 92), (6, 50)))
        return poster_frame(f'<rect width="76" height="100" fill="{NIGHT}"/>{stars}'
                            '<path d="M24 44 L26 30 L34 38 M52 44 L50 30 L42 38" fill="#e8a15a" stroke="#4a2f24" stroke-width="2"/>'
                            '<circle cx="38" cy="50" r="16" fill="#e8a15a" stroke="#4a2f24" stroke-width="2"/>'
                            '<circle cx="32" cy="48" r="2" fill="#4a2f24"/><circle cx="44" cy="48" r="2" fill="#4a2f24"/>'
                            '<path d="M35 55 Q38 58 41 55" fill="none" stroke="#4a2f24" stroke-width="1.5"/>'
                            '<circle cx="38" cy="48" r="24" fill="#bfe3f2" opacity="0.35" stroke="#fff" stroke-width="3"/>'
                            f'<rect x="24" y="72" width="28" height="22" rx="6" fill="{WHITE}" stroke="#4a2f24" stroke-width="2"/>'
                            f'<path d="M28 36 Q32 30 38 30" fill="none" stroke="#fff" stroke-width="2"/>')
    if kind == 'old-map':
        return poster_frame('<rect width="76" height="100" fill="#ecd6a4"/>'
                            '<path d="M8 20 Q20 8 34 18 Q44 30 36 46 Q30 60 42 70 Q52 84 36 92 Q18 96 12 80 Q4 60 12 44 Q2 32 8 20 Z" fill="#c9b07a" stroke="#8e5632" stroke-width="1.5"/>'
                            '<path d="M50 20 Q62 16 66 28 Q68 40 56 40 Q46 36 50 20 Z" fill="#c9b07a" stroke="#8e5632" stroke-width="1.5"/>'
                            '<path d="M20 30 Q30 50 24 66 Q34 76 30 84" fill="none" stroke="#a0453a" stroke-width="2" stroke-dasharray="3 3"/>'
                            '<path d="M26 80 l8 8 M34 80 l-8 8" stroke="#a0453a" stroke-width="3"/>'
                            '<g transform="translate(58 76)"><circle r="10" fill="none" stroke="#8e5632" stroke-width="1.5"/><path d="M0 -12 L3 0 L0 12 L-3 0 Z" fill="#8e5632"/></g>')
    if kind == 'retro-game':
        px = lambda cells, x0, y0, s, c: ''.join(f'<rect x="{x0+x*s}" y="{y0+y*s}" width="{s}" height="{s}" fill="{c}"/>' for x, y in cells)
        invader = [(2, 0), (8, 0), (3, 1), (7, 1), (2, 2), (3, 2), (4, 2), (5, 2), (6, 2), (7, 2), (8, 2), (1, 3), (2, 3), (4, 3), (5, 3), (6, 3), (8, 3), (9, 3),
                   (0, 4), (1, 4), (2, 4), (3, 4), (4, 4), (5, 4), (6, 4), (7, 4), (8, 4), (9, 4), (10, 4), (0, 5), (2, 5), (3, 5), (4, 5), (5, 5), (6, 5), (7, 5), (8, 5), (10, 5),
                   (0, 6), (2, 6), (8, 6), (10, 6), (3, 7), (4, 7), (6, 7), (7, 7)]
        return poster_frame('<rect width="76" height="100" fill="#1e2236"/>' + px(invader, 10, 14, 5, '#86e06a')
                            + '<rect x="8" y="80" width="60" height="6" fill="#d9674e"/><rect x="30" y="66" width="16" height="14" fill="#e8b54a"/>'
                            + '<rect x="36" y="58" width="4" height="6" fill="#fbf5e9"/><rect x="16" y="92" width="44" height="3" fill="#7fb3d8"/>', GREY)
    if kind == 'sunflowers':
        b = ['<rect width="76" height="100" fill="#9fd3ef"/>', f'<rect y="58" width="76" height="42" fill="{GREEN}"/>']
        for x, y, r in ((16, 50, 10), (40, 40, 12), (62, 54, 9), (28, 74, 8), (54, 78, 8)):
            b.append(f'<path d="M{x} {y} L{x} 100" stroke="{GREEN_DARK}" stroke-width="3"/>')
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f6c532" stroke="#c99532" stroke-width="1.5" stroke-dasharray="3 2"/>')
            b.append(f'<circle cx="{x}" cy="{y}" r="{r*0.45:.1f}" fill="#7c4a2b"/>')
        return poster_frame(''.join(b))
    if kind == 'northern-lights':
        return poster_frame('<rect width="76" height="100" fill="#1b2440"/>'
                            '<path d="M-4 40 Q20 10 40 30 T80 20 L80 34 Q56 36 40 46 T-4 54 Z" fill="#5fe3a1" opacity="0.7"/>'
                            '<path d="M-4 56 Q24 30 46 48 T80 40 L80 48 Q56 52 40 60 T-4 64 Z" fill="#7fe0d8" opacity="0.5"/>'
                            '<rect y="74" width="76" height="26" fill="#a9d7ea"/><path d="M0 80 Q38 76 76 80" stroke="#fff" stroke-width="2" fill="none"/>'
                            + ''.join(f'<path d="M{x} 76 l5 -14 l5 14 Z" fill="#233a2e"/>' for x in (0, 8, 58, 66)))
    if kind == 'signed-print':
        return poster_frame('<rect width="76" height="100" fill="#fbf5e9"/>'
                            '<circle cx="28" cy="36" r="16" fill="#d9674e"/><rect x="38" y="28" width="26" height="34" fill="#7fb3d8"/>'
                            '<path d="M10 70 L66 70 L40 48 Z" fill="#e8b54a" opacity="0.85"/>'
                            '<path d="M40 88 q4 -8 7 0 t7 0 t6 -4 l6 2" fill="none" stroke="#3d4352" stroke-width="1.5"/>'
                            '<path d="M10 86 h3 m3 0 h3 M12 90 h8" stroke="#3d4352" stroke-width="1.5"/>', GOLD)
    raise KeyError(kind)


# ---------------------------------------------------------------- computers
def computer(kind):
    if kind == 'desktop-computer':
        return shadow(64, 112, 52) + ink(
            '<rect x="10" y="20" width="76" height="56" rx="5" fill="#3d4352"/>', f'<rect x="17" y="27" width="62" height="42" rx="2" fill="{SKY}"/>',
            '<rect x="42" y="76" width="12" height="14" fill="#3d4352"/>', '<rect x="28" y="88" width="40" height="8" rx="3" fill="#3d4352"/>',
            '<rect x="92" y="30" width="26" height="76" rx="3" fill="#e9e2d2"/>', '<rect x="98" y="40" width="14" height="4" fill="#8a8f9c" stroke-width="1.5"/>',
            '<circle cx="105" cy="92" r="4" fill="#86e06a" stroke-width="1.5"/>', '<rect x="18" y="100" width="60" height="8" rx="2" fill="#e9e2d2"/>') + \
            '<g fill="#d8f0f4"><rect x="22" y="33" width="30" height="4"/><rect x="22" y="42" width="44" height="3"/><rect x="22" y="49" width="38" height="3"/></g>'
    if kind == 'gaming-laptop':
        return shadow(64, 112, 56) + ink(
            '<path d="M22 18 L106 18 Q110 18 110 22 L110 76 L18 76 L18 22 Q18 18 22 18 Z" fill="#2b2f3a"/>', '<rect x="25" y="24" width="78" height="46" fill="#402a5e"/>',
            '<path d="M8 104 L18 76 L110 76 L120 104 Z" fill="#3d4352"/>', '<path d="M6 104 L122 104 L120 110 L8 110 Z" fill="#2b2f3a"/>') + \
            ''.join(f'<rect x="{24+i*10-r*3}" y="{81+r*7}" width="8" height="4" fill="{c}"/>' for r, c in ((0, '#d9674e'), (1, '#e8b54a'), (2, '#5fe3a1')) for i in range(9)) + \
            '<path d="M30 62 L44 44 L54 56 L64 40 L80 62 Z" fill="#d9674e"/><circle cx="86" cy="36" r="6" fill="#e8b54a"/>' \
            '<path d="M40 104 L88 104" stroke="#d9674e" stroke-width="2"/>'
    if kind == 'workstation':
        return shadow(64, 114, 58) + ink(
            '<rect x="4" y="22" width="52" height="40" rx="4" fill="#3d4352"/>', f'<rect x="9" y="27" width="42" height="30" fill="{SKY}"/>',
            '<rect x="52" y="16" width="52" height="46" rx="4" fill="#3d4352"/>', f'<rect x="57" y="21" width="42" height="36" fill="#bfe3f2"/>',
            '<rect x="26" y="62" width="8" height="12" fill="#3d4352"/><rect x="74" y="62" width="8" height="12" fill="#3d4352"/>',
            '<rect x="16" y="74" width="76" height="6" rx="2" fill="#3d4352"/>',
            '<rect x="98" y="40" width="26" height="72" rx="3" fill="#2b2f3a"/>', '<rect x="10" y="94" width="80" height="10" rx="2" fill="#e9e2d2"/>') + \
            ''.join(f'<rect x="102" y="{48+i*8}" width="18" height="3" fill="#7fb3d8"/>' for i in range(6)) + \
            '<g fill="#3d4352"><rect x="12" y="31" width="20" height="3"/><rect x="12" y="38" width="32" height="3"/><rect x="12" y="45" width="26" height="3"/></g>' \
            '<path d="M60 52 L70 40 L78 46 L90 28 L96 34" fill="none" stroke="#d9674e" stroke-width="3"/>'
    if kind == 'holographic-computer':
        return shadow(64, 114, 50) + \
            '<path d="M40 98 L14 20 L114 20 L88 98 Z" fill="#7fe0f0" opacity="0.18"/>' + \
            '<rect x="14" y="14" width="100" height="60" rx="4" fill="#7fe0f0" opacity="0.45" stroke="#2aa6c4" stroke-width="3"/>' + \
            '<g stroke="#e8fbff" stroke-width="3" fill="none" opacity="0.9"><path d="M24 28 h40 M24 38 h60 M24 48 h30"/><circle cx="92" cy="48" r="10"/></g>' + \
            ink('<path d="M30 98 Q64 88 98 98 L102 108 Q64 116 26 108 Z" fill="#3d4352"/>', '<ellipse cx="64" cy="98" rx="22" ry="4" fill="#7fe0f0"/>')
    raise KeyError(kind)


# ---------------------------------------------------------------- figures: little statues on a round stand
def stand(fill=WOOD_DARK):
    return shadow(64, 118, 40) + ink(f'<path d="M30 106 L98 106 L94 116 L34 116 Z" fill="{fill}"/>', f'<ellipse cx="64" cy="106" rx="34" ry="6" fill="{fill}"/>')


def figure(kind):
    if kind == 'little-robot':
        return stand() + ink('<path d="M64 14 L64 28" fill="none"/>', '<circle cx="64" cy="12" r="5" fill="#d9674e"/>',
                             '<rect x="44" y="28" width="40" height="30" rx="6" fill="#c4cbd6"/>', '<rect x="40" y="60" width="48" height="36" rx="6" fill="#a7b0bf"/>',
                             '<circle cx="56" cy="42" r="5" fill="#7fe0f0"/><circle cx="72" cy="42" r="5" fill="#7fe0f0"/>',
                             '<path d="M40 68 L28 82 M88 68 L100 82" fill="none" stroke-width="6"/>', '<rect x="46" y="96" width="12" height="8" fill="#8a8f9c"/><rect x="70" y="96" width="12" height="8" fill="#8a8f9c"/>',
                             '<rect x="54" y="70" width="20" height="12" rx="2" fill="#e8b54a"/>')
    if kind == 'knight':
        return stand() + ink('<path d="M46 40 Q46 14 64 14 Q82 14 82 40 L82 52 L46 52 Z" fill="#c4cbd6"/>', '<rect x="50" y="32" width="28" height="6" fill="#3d4352"/>',
                             '<path d="M64 14 Q70 4 80 8" fill="none" stroke="#d9674e" stroke-width="5"/>',
                             '<path d="M44 54 L84 54 L88 102 L40 102 Z" fill="#a7b0bf"/>', '<path d="M96 30 L96 86" fill="none" stroke-width="4"/>', '<path d="M88 78 L104 78" fill="none" stroke-width="4"/>',
                             '<path d="M26 58 L50 58 L50 78 Q38 96 26 78 Z" fill="#d9674e"/>', '<path d="M38 62 L38 86 M30 70 L46 70" fill="none" stroke="#e8b54a" stroke-width="3"/>')
    if kind == 'dragon':
        return stand() + ink(f'<path d="M44 70 Q20 30 50 44 Q40 20 62 40 Z" fill="{GREEN_DARK}"/>',
                             f'<path d="M40 102 Q30 70 52 58 Q60 34 74 28 Q96 24 98 40 Q88 40 84 46 Q80 62 88 80 Q98 100 78 102 Z" fill="{GREEN}"/>',
                             '<path d="M78 102 Q104 104 108 88" fill="none" stroke-width="5"/>', '<circle cx="86" cy="34" r="3" fill="#4a2f24"/>',
                             '<path d="M74 28 L72 18 L80 26 M82 26 L84 16 L88 26" fill="#e8b54a"/>', '<path d="M56 64 Q62 80 58 98" fill="none" stroke="#e8b54a" stroke-width="3"/>')
    if kind == 'astronaut':
        return stand() + ink(f'<circle cx="64" cy="34" r="20" fill="{WHITE}"/>', '<rect x="52" y="26" width="24" height="16" rx="7" fill="#3d6d8f"/>',
                             f'<rect x="44" y="54" width="40" height="38" rx="8" fill="{WHITE}"/>', '<rect x="54" y="62" width="20" height="12" rx="2" fill="#d9674e"/>',
                             f'<rect x="46" y="90" width="14" height="14" rx="3" fill="#e9e2d2"/><rect x="68" y="90" width="14" height="14" rx="3" fill="#e9e2d2"/>',
                             f'<path d="M44 60 L32 80 M84 60 L96 44" fill="none" stroke-width="8"/>') + \
            '<path d="M56 30 Q60 28 62 30" stroke="#fff" stroke-width="2" fill="none"/>'
    if kind == 'wizard':
        return stand() + ink(f'<path d="M40 102 L50 48 L78 48 L88 102 Z" fill="{PURPLE}"/>', f'<circle cx="64" cy="44" r="12" fill="{SKIN}"/>',
                             '<path d="M52 50 Q64 86 76 50 Z" fill="#fbf5e9"/>', f'<path d="M42 40 L86 40 L70 32 L60 6 L56 32 Z" fill="#6d4c8f"/>',
                             '<path d="M96 40 L96 104" fill="none" stroke="#8e5632" stroke-width="4"/>', '<circle cx="96" cy="36" r="6" fill="#7fe0f0"/>') + \
            '<path d="M62 20 l2 -5 l2 5 l5 1 l-4 3 l1 5 l-4 -3 l-4 3 l1 -5 l-4 -3 Z" fill="#f6d77a"/>'
    if kind == 'samurai':
        return stand() + ink('<path d="M42 34 Q64 8 86 34 Z" fill="#2b2f3a"/>', '<path d="M54 24 L44 8 M74 24 L84 8" fill="none" stroke="#e8b54a" stroke-width="4"/>',
                             f'<rect x="52" y="34" width="24" height="18" rx="4" fill="{SKIN}"/>', '<path d="M56 42 h6 M66 42 h6" stroke-width="2"/>',
                             '<path d="M40 54 L88 54 L92 102 L36 102 Z" fill="#b24f3b"/>',
                             '<path d="M40 66 L88 66 M38 78 L90 78 M37 90 L91 90" fill="none" stroke="#2b2f3a" stroke-width="2"/>',
                             '<path d="M24 100 L104 36" fill="none" stroke="#c4cbd6" stroke-width="4"/>', '<path d="M34 92 L26 98" fill="none" stroke="#2b2f3a" stroke-width="6"/>')
    if kind == 'golden-cat':
        return stand('#8e5632') + ink(f'<path d="M40 102 Q36 66 54 56 L74 56 Q92 66 88 102 Z" fill="{GOLD}"/>',
                                      f'<circle cx="64" cy="44" r="18" fill="{GOLD}"/>', f'<path d="M48 36 L48 18 L60 28 M80 36 L80 18 L68 28" fill="{GOLD}"/>',
                                      '<path d="M88 96 Q106 90 100 70" fill="none" stroke-width="6"/>', '<path d="M57 42 v4 M71 42 v4" stroke-width="3"/>',
                                      '<path d="M60 52 Q64 55 68 52" fill="none" stroke-width="2"/>') + \
            '<path d="M88 96 Q106 90 100 70" fill="none" stroke="#e0a93a" stroke-width="3"/>' \
            f'<path d="M50 64 Q56 60 60 66" fill="none" stroke="{GOLD_LIGHT}" stroke-width="3"/><path d="M54 34 Q58 30 62 32" fill="none" stroke="{GOLD_LIGHT}" stroke-width="3"/>'
    if kind == 'crystal-owl':
        return stand('#3d4352') + ink('<path d="M64 16 L88 32 L92 72 L78 102 L50 102 L36 72 L40 32 Z" fill="#a9e4f2" opacity="0.9"/>',
                                      '<path d="M40 32 L64 46 L88 32 M64 46 L64 102 M36 72 L64 60 L92 72" fill="none" stroke="#5aa6c4" stroke-width="2"/>',
                                      '<circle cx="54" cy="38" r="7" fill="#fff"/><circle cx="74" cy="38" r="7" fill="#fff"/>',
                                      '<circle cx="54" cy="38" r="3" fill="#3d6d8f"/><circle cx="74" cy="38" r="3" fill="#3d6d8f"/>',
                                      '<path d="M60 46 L64 54 L68 46 Z" fill="#e8b54a"/>', '<path d="M40 32 L38 18 L50 26 M88 32 L90 18 L78 26" fill="#a9e4f2"/>') + \
            '<path d="M46 60 L52 80" stroke="#fff" stroke-width="3" opacity="0.8"/>'
    raise KeyError(kind)


def aquarium(_):
    b = [shadow(64, 114, 56), ink('<rect x="8" y="104" width="112" height="10" rx="2" fill="#8e5632"/>', '<rect x="12" y="24" width="104" height="80" rx="3" fill="#9fd8ee"/>'),
         '<rect x="14" y="26" width="100" height="12" fill="#fff" opacity="0.4"/>', '<path d="M14 102 Q40 90 64 98 T114 94 L114 102 Z" fill="#e6d0a6"/>']
    b.append(ink(f'<path d="M30 100 Q22 80 32 62 Q40 80 34 100 M38 100 Q44 80 40 66" fill="none" stroke="{GREEN_DARK}" stroke-width="4"/>', width=0))
    b.append(ink(f'<path d="M94 100 Q88 74 98 56 M100 100 Q106 82 102 70" fill="none" stroke="{GREEN}" stroke-width="4"/>', width=0))
    for x, y, c, s in ((56, 56, '#f28c3a', 1), (82, 80, RED, -1), (46, 82, YELLOW, 1)):
        b.append(ink(f'<path d="M{x} {y} q{10*s} -10 {20*s} 0 q{-10*s} 10 {-20*s} 0 Z M{x} {y} l{-8*s} -6 l0 12 Z" fill="{c}"/>', width=2))
        b.append(f'<circle cx="{x+14*s}" cy="{y-1}" r="1.6" fill="{INK}"/>')
    b.append('<g fill="none" stroke="#fff" stroke-width="2"><circle cx="74" cy="46" r="3"/><circle cx="78" cy="36" r="2"/><circle cx="72" cy="30" r="2.5"/></g>')
    b.append(ink('<rect x="8" y="16" width="112" height="8" rx="2" fill="#3d4352"/>'))
    return ''.join(b)


# ---------------------------------------------------------------- clothes on a hanger
SHIRT = 'M40 30 L52 24 Q64 34 76 24 L88 30 L110 50 L98 64 L88 56 L88 108 L40 108 L40 56 L30 64 L18 50 Z'


def hanger():
    return ink('<path d="M64 24 L64 14 Q64 6 70 8 Q74 12 68 16" fill="none"/>', '<path d="M64 22 L40 32 M64 22 L88 32" fill="none" stroke-width="2"/>')


def clothes(kind):
    if kind == 'home-clothes':
        return (ink(f'<path d="M40 30 L52 24 Q64 34 76 24 L88 30 L108 46 L98 58 L88 52 L88 72 L40 72 L40 52 L30 58 L20 46 Z" fill="{RED}"/>',
                    f'<path d="M42 72 L86 72 L88 118 L68 118 L64 86 L60 118 L40 118 Z" fill="#5b7fa6"/>',
                    f'<path d="M54 26 Q64 34 74 26" fill="none" stroke="{RED_DARK}" stroke-width="4"/>') + hanger())
    if kind == 'hoodie':
        return (ink(f'<path d="{SHIRT}" fill="{YELLOW}"/>', f'<path d="M48 26 Q64 48 80 26 Q76 14 64 14 Q52 14 48 26 Z" fill="{YELLOW_DARK}"/>',
                    f'<path d="M46 80 L82 80 L86 98 L42 98 Z" fill="{YELLOW_DARK}"/>', '<path d="M58 36 L57 54 M70 36 L71 54" fill="none" stroke="#fbf5e9" stroke-width="3"/>')
                + ink('<path d="M64 14 L64 6 Q64 0 70 2" fill="none"/>'))
    if kind == 'suit':
        return (ink(f'<path d="{SHIRT}" fill="#3d4352"/>', f'<path d="M52 24 Q64 34 76 24 L72 60 L56 60 Z" fill="{WHITE}"/>',
                    '<path d="M60 32 L68 32 L66 38 L70 58 L64 64 L58 58 L62 38 Z" fill="#a0453a" stroke-width="2"/>',
                    '<path d="M52 24 L48 46 L60 60 M76 24 L80 46 L68 60" fill="none" stroke-width="2"/>',
                    '<circle cx="64" cy="78" r="2.5" fill="#2b2f3a"/><circle cx="64" cy="92" r="2.5" fill="#2b2f3a"/>') + hanger())
    if kind == 'pyjamas':
        dots = ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="{WHITE}"/>' for x, y in ((50, 46), (76, 50), (58, 70), (80, 80), (48, 92), (70, 100), (26, 54), (102, 54)))
        return (ink(f'<path d="{SHIRT}" fill="{BLUE_LIGHT}"/>', f'<path d="M52 24 L64 42 L76 24" fill="none" stroke="{BLUE}" stroke-width="4"/>') + dots
                + ink('<path d="M64 44 L64 108" fill="none" stroke="#7fb3d8" stroke-width="2"/>') + hanger()
                + '<path d="M96 14 a8 8 0 1 0 8 10 a6 6 0 1 1 -8 -10 Z" fill="#f6d77a" stroke="#4a2f24" stroke-width="2"/>')
    raise KeyError(kind)


# ---------------------------------------------------------------- wallpapers: a sample with a rolled top
def wall_sample(pattern, base):
    return (shadow(64, 120, 44) + f'<rect x="22" y="22" width="84" height="96" fill="{base}"/>'
            + f'<g transform="translate(22 22)">{pattern}</g>'
            + ink('<rect x="22" y="22" width="84" height="96" fill="none"/>',
                  '<rect x="16" y="10" width="96" height="18" rx="9" fill="#e9e2d2"/>', '<ellipse cx="16" cy="19" rx="5" ry="9" fill="#d8cdb8"/>'))


def wallpaper(kind):
    if kind == 'plain-walls':
        return wall_sample('<rect width="84" height="96" fill="#fff" opacity="0.2"/>', '#f1d5ab')
    if kind == 'stripes':
        return wall_sample(''.join(f'<rect x="{x}" y="0" width="9" height="96" fill="#e9c796"/>' for x in range(4, 84, 20))
                           + ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="#d9a273"/>' for x in (18, 58) for y in (18, 48, 78)), '#f1d5ab')
    if kind == 'brick':
        b = []
        for r, y in enumerate(range(0, 96, 14)):
            for x in range(-20 + (r % 2) * 14, 84, 28):   # each brick cut to the sample's edges
                x0, x1, y1 = max(x + 1, 0), min(x + 27, 84), min(y + 13, 96)
                if x1 > x0:
                    b.append(f'<rect x="{x0}" y="{y+1}" width="{x1-x0}" height="{y1-y-1}" fill="#b7543f"/>')
        return wall_sample(''.join(b), '#e2c49b')
    if kind == 'forest':
        b = [f'<rect y="70" width="84" height="26" fill="{GREEN}"/>']
        for x, h, c in ((12, 50, GREEN_DARK), (32, 64, '#4f7d3a'), (54, 54, GREEN_DARK), (72, 66, '#4f7d3a')):
            b.append(f'<rect x="{x-2}" y="{88-12}" width="4" height="12" fill="{WOOD_DEEP}"/><path d="M{x-12} 78 L{x} {78-h} L{x+12} 78 Z" fill="{c}"/>')
        return wall_sample(''.join(b), '#cfe8d2')
    raise KeyError(kind)


# ---------------------------------------------------------------- face accessories, worn on a face
def face(extra):
    return (shadow(64, 120, 34) + ink(f'<circle cx="64" cy="66" r="40" fill="{SKIN}"/>',
                                      '<path d="M24 60 Q24 22 64 22 Q104 22 104 60 Q96 40 80 38 Q64 46 40 40 Q28 46 24 60 Z" fill="#6b3f2a"/>')
            + f'<circle cx="50" cy="68" r="4" fill="{INK}"/><circle cx="78" cy="68" r="4" fill="{INK}"/>'
            + f'<ellipse cx="40" cy="82" rx="6" ry="4" fill="{PINK}"/><ellipse cx="88" cy="82" rx="6" ry="4" fill="{PINK}"/>'
            + f'<path d="M56 88 Q64 94 72 88" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>' + extra)


def face_item(kind):
    if kind == 'no-accessory':
        return face('')
    if kind == 'glasses':
        return face(ink('<circle cx="50" cy="68" r="12" fill="#fff" fill-opacity="0.25"/><circle cx="78" cy="68" r="12" fill="#fff" fill-opacity="0.25"/>',
                        '<path d="M62 68 L66 68 M38 66 L24 62 M90 66 L104 62" fill="none"/>'))
    if kind == 'sunglasses':
        return face(ink('<path d="M34 60 L62 60 L60 72 Q48 82 36 72 Z" fill="#2b2f3a"/><path d="M66 60 L94 60 L92 72 Q80 82 68 72 Z" fill="#2b2f3a"/>',
                        '<path d="M62 62 L66 62 M34 62 L24 58 M94 62 L104 58" fill="none"/>') + '<path d="M40 64 L48 64" stroke="#fff" stroke-width="2"/>')
    if kind == 'headphones':
        return face(ink('<path d="M22 66 Q22 14 64 14 Q106 14 106 66" fill="none" stroke-width="8"/>', '<path d="M22 66 Q22 14 64 14 Q106 14 106 66" fill="none" stroke="#d9674e" stroke-width="4"/>',
                        '<rect x="12" y="54" width="18" height="30" rx="8" fill="#d9674e"/><rect x="98" y="54" width="18" height="30" rx="8" fill="#d9674e"/>'))
    raise KeyError(kind)


# ---------------------------------------------------------------- chairs
def chair(kind):
    if kind == 'stool':
        return shadow(64, 118, 40) + ink('<path d="M44 56 L34 116 M84 56 L94 116 M64 58 L64 112" fill="none" stroke-width="7"/>',
                                         '<path d="M44 56 L34 116 M84 56 L94 116 M64 58 L64 112" fill="none" stroke="#b9794a" stroke-width="3"/>',
                                         '<path d="M40 92 L88 92" fill="none" stroke-width="4"/>', '<ellipse cx="64" cy="52" rx="32" ry="10" fill="#c68b5a"/>',
                                         '<path d="M32 52 L32 58 Q64 72 96 58 L96 52" fill="#9a5f37"/>')
    if kind == 'office-chair':
        return shadow(64, 118, 44) + ink('<rect x="40" y="10" width="48" height="52" rx="10" fill="#3d4352"/>', '<path d="M60 62 L60 72 M68 62 L68 72" fill="none"/>',
                                         '<rect x="34" y="70" width="60" height="14" rx="6" fill="#3d4352"/>', '<rect x="60" y="84" width="8" height="18" fill="#8a8f9c"/>',
                                         '<path d="M64 102 L34 110 M64 102 L94 110 M64 102 L64 112" fill="none" stroke-width="5"/>',
                                         '<circle cx="32" cy="112" r="5" fill="#2b2f3a"/><circle cx="96" cy="112" r="5" fill="#2b2f3a"/><circle cx="64" cy="114" r="5" fill="#2b2f3a"/>') + \
            '<rect x="48" y="18" width="32" height="34" rx="6" fill="#5b6478"/>'
    if kind == 'armchair':
        return shadow(64, 118, 52) + ink(f'<path d="M24 20 Q64 6 104 20 L104 76 L24 76 Z" fill="{RED}"/>',
                                         f'<rect x="12" y="50" width="22" height="54" rx="10" fill="{RED_DARK}"/><rect x="94" y="50" width="22" height="54" rx="10" fill="{RED_DARK}"/>',
                                         f'<rect x="32" y="70" width="64" height="30" rx="6" fill="#e07e66"/>', '<path d="M20 104 L20 114 M108 104 L108 114" fill="none" stroke-width="6"/>',
                                         '<path d="M16 104 L112 104" fill="none"/>') + \
            '<g fill="#b24f3b"><circle cx="48" cy="34" r="3"/><circle cx="64" cy="30" r="3"/><circle cx="80" cy="34" r="3"/><circle cx="56" cy="48" r="3"/><circle cx="72" cy="48" r="3"/></g>'
    if kind == 'gaming-chair':
        return shadow(64, 118, 44) + ink('<path d="M42 4 L86 4 Q94 4 92 14 L88 70 L40 70 L36 14 Q34 4 42 4 Z" fill="#2b2f3a"/>',
                                         '<path d="M56 8 L72 8 L70 70 L58 70 Z" fill="#d9674e"/>', '<rect x="48" y="14" width="32" height="10" rx="4" fill="#2b2f3a"/>',
                                         '<rect x="30" y="68" width="68" height="16" rx="7" fill="#2b2f3a"/>', '<path d="M30 70 L22 58 M98 70 L106 58" fill="none" stroke-width="6"/>',
                                         '<rect x="60" y="84" width="8" height="18" fill="#8a8f9c"/>',
                                         '<path d="M64 102 L34 110 M64 102 L94 110 M64 102 L64 112" fill="none" stroke-width="5"/>',
                                         '<circle cx="32" cy="112" r="5" fill="#d9674e"/><circle cx="96" cy="112" r="5" fill="#d9674e"/><circle cx="64" cy="114" r="5" fill="#d9674e"/>') + \
            '<path d="M40 40 L88 40" stroke="#d9674e" stroke-width="3"/>'
    raise KeyError(kind)


# ---------------------------------------------------------------- lamps
GLOW = '<circle cx="64" cy="{y}" r="{r}" fill="#fff2c4" opacity="0.45"/>'


def lamp(kind):
    if kind == 'bare-bulb':
        return GLOW.format(y=80, r=34) + ink('<path d="M64 0 L64 54" fill="none"/>', '<rect x="56" y="52" width="16" height="14" fill="#8a8f9c"/>',
                                             '<path d="M56 66 Q40 80 48 96 Q56 108 64 108 Q72 108 80 96 Q88 80 72 66 Z" fill="#fff2c4"/>',
                                             '<path d="M60 70 L58 90 L64 84 L70 90 L68 70" fill="none" stroke="#e8b54a" stroke-width="2"/>')
    if kind == 'paper-lamp':
        return GLOW.format(y=70, r=50) + ink('<path d="M64 0 L64 26" fill="none"/>', '<circle cx="64" cy="70" r="42" fill="#fbf5e9"/>',
                                             '<path d="M30 46 Q64 38 98 46 M24 62 Q64 54 104 62 M24 80 Q64 72 104 80 M30 96 Q64 88 98 96" fill="none" stroke="#d8cdb8" stroke-width="2"/>',
                                             '<rect x="54" y="24" width="20" height="6" fill="#d8cdb8"/>')
    if kind == 'desk-lamp':
        return shadow(64, 114, 36) + ink('<path d="M40 108 L86 108 L82 98 L44 98 Z" fill="#3d6d8f"/>', '<path d="M62 98 L46 60 L76 30" fill="none" stroke-width="6"/>',
                                         '<path d="M62 98 L46 60 L76 30" fill="none" stroke="#7fb3d8" stroke-width="2"/>', '<circle cx="46" cy="60" r="5" fill="#3d6d8f"/>',
                                         '<path d="M66 22 L94 8 L108 40 Q92 50 76 44 Z" fill="#3d6d8f"/>') + \
            '<path d="M84 44 L92 48 L118 100 L70 100 Z" fill="#fff2c4" opacity="0.5"/><ellipse cx="94" cy="44" rx="8" ry="4" fill="#fff2c4"/>'
    if kind == 'chandelier':
        b = [GLOW.format(y=70, r=56), ink('<path d="M64 0 L64 40" fill="none"/>', '<path d="M16 64 Q40 96 64 70 Q88 96 112 64" fill="none" stroke-width="11"/>',
                                          f'<path d="M16 64 Q40 96 64 70 Q88 96 112 64" fill="none" stroke="{GOLD}" stroke-width="5"/>',
                                          f'<ellipse cx="64" cy="50" rx="12" ry="14" fill="{GOLD}"/>', f'<path d="M40 78 L40 96 M88 78 L88 96" fill="none" stroke-width="2"/>')]
        for x in (16, 40, 64, 88, 112):
            y = 64 if x in (16, 112) else 76
            b.append(ink(f'<rect x="{x-6}" y="{y-8}" width="12" height="8" fill="{GOLD}"/>', f'<rect x="{x-3}" y="{y-24}" width="6" height="16" fill="{WHITE}"/>', width=2))
            b.append(f'<path d="M{x} {y-26} q-5 -6 0 -12 q5 6 0 12 Z" fill="{YELLOW}"/>')
        b.append(ink('<circle cx="40" cy="100" r="4" fill="#bfe3f2"/><circle cx="88" cy="100" r="4" fill="#bfe3f2"/>', width=2))
        return ''.join(b)
    raise KeyError(kind)


# ---------------------------------------------------------------- carpets, seen at a slant on the floor
FLOOR = 'M4 40 L124 40 L124 124 L4 124 Z'


def carpet(kind):
    planks = ''.join(f'<rect x="{x}" y="40" width="2" height="84" fill="#7c4a2b"/>' for x in range(24, 124, 20))
    base = ink(f'<path d="{FLOOR}" fill="#b77a4b"/>', width=2) + planks
    if kind == 'bare-floor':
        return base + ''.join(f'<rect x="{x}" y="{y}" width="20" height="2" fill="#7c4a2b"/>' for x, y in ((4, 70), (24, 96), (44, 60), (64, 110), (84, 78), (104, 54)))
    if kind == 'round-rug':
        return base + ink('<ellipse cx="64" cy="84" rx="52" ry="30" fill="#7fb3d8"/>', '<ellipse cx="64" cy="84" rx="38" ry="21" fill="#f7eedb"/>',
                          '<ellipse cx="64" cy="84" rx="22" ry="12" fill="#d9674e"/>', width=2)
    if kind == 'persian-carpet':
        fringe = ''.join(f'<path d="M{x} 50 l-2 -6 M{x} 118 l-2 6" stroke="{CREAM}" stroke-width="2"/>' for x in range(20, 112, 6))
        return base + fringe + ink('<rect x="16" y="50" width="96" height="68" fill="#8e2f2a"/>', width=2) + \
            f'<rect x="22" y="56" width="84" height="56" fill="none" stroke="{GOLD}" stroke-width="3"/>' \
            f'<rect x="28" y="62" width="72" height="44" fill="#2f4a7a"/>' \
            f'<path d="M64 66 L84 84 L64 102 L44 84 Z" fill="{GOLD}"/><path d="M64 74 L74 84 L64 94 L54 84 Z" fill="#8e2f2a"/>' + \
            ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="{CREAM}"/>' for x, y in ((36, 70), (92, 70), (36, 98), (92, 98)))
    raise KeyError(kind)


# ---------------------------------------------------------------- collectibles and the odd ones
def collectible(kind):
    if kind == 'snow-globe':
        flakes = ''.join(f'<circle cx="{x}" cy="{y}" r="2" fill="#fff"/>' for x, y in ((46, 30), (70, 24), (86, 44), (40, 56), (60, 40), (80, 66)))
        return shadow(64, 118, 36) + ink('<circle cx="64" cy="54" r="42" fill="#bfe3f2" fill-opacity="0.7"/>', f'<path d="M30 90 L98 90 L106 116 L22 116 Z" fill="{WOOD}"/>') + \
            '<path d="M30 80 Q64 70 98 80 Q92 92 64 92 Q36 92 30 80 Z" fill="#fff"/>' + \
            ink(f'<path d="M50 82 L64 50 L78 82 Z" fill="{GREEN_DARK}"/>', f'<rect x="60" y="82" width="8" height="6" fill="{WOOD_DEEP}"/>', width=2) + flakes + \
            '<path d="M36 36 Q44 22 58 18" fill="none" stroke="#fff" stroke-width="4" opacity="0.8"/>'
    if kind == 'vinyl-record':
        return shadow(64, 118, 46) + ink('<circle cx="64" cy="64" r="54" fill="#24262e"/>', width=3) + \
            '<g fill="none" stroke="#3d4352" stroke-width="2"><circle cx="64" cy="64" r="44"/><circle cx="64" cy="64" r="36"/><circle cx="64" cy="64" r="28"/></g>' + \
            ink(f'<circle cx="64" cy="64" r="18" fill="{RED}"/>', '<circle cx="64" cy="64" r="3" fill="#fbf5e9"/>', width=2) + \
            '<path d="M30 34 Q40 22 56 18" fill="none" stroke="#8a8f9c" stroke-width="3" opacity="0.7"/>'
    if kind == 'model-ship':
        return shadow(64, 118, 46) + ink(f'<path d="M14 82 L114 82 L100 102 L28 102 Z" fill="{WOOD_DARK}"/>', '<path d="M64 82 L64 10 M40 82 L40 30 M90 82 L90 30" fill="none"/>',
                                         f'<path d="M66 18 Q84 20 92 24 Q86 42 92 62 Q80 58 66 60 Z M42 34 Q54 36 60 38 Q56 52 60 68 Q52 66 42 66 Z M88 40 Q100 42 106 44 Q102 56 106 70 Q96 68 88 68 Z" fill="{WHITE}"/>', '<path d="M64 10 L80 14 L64 18 Z" fill="#d9674e"/>',
                                         '<path d="M52 108 L76 108 L72 116 L56 116 Z M64 102 L64 108" fill="#8e5632"/>') + \
            ''.join(f'<circle cx="{x}" cy="90" r="2.5" fill="#e8b54a"/>' for x in (36, 50, 64, 78, 92))
    if kind == 'meteorite':
        return shadow(64, 118, 40) + '<circle cx="64" cy="60" r="46" fill="#f6d77a" opacity="0.3"/>' + \
            ink('<path d="M30 76 Q22 50 40 34 Q60 20 82 30 Q104 42 98 68 Q92 92 64 94 Q38 96 30 76 Z" fill="#6b6f7a"/>',
                '<circle cx="50" cy="52" r="8" fill="#555a65"/><circle cx="78" cy="46" r="5" fill="#555a65"/><circle cx="72" cy="74" r="7" fill="#555a65"/>',
                f'<path d="M40 102 L88 102 L92 116 L36 116 Z" fill="{WOOD_DEEP}"/>') + \
            '<path d="M58 36 L60 40 M88 60 L90 64" stroke="#f6d77a" stroke-width="3"/>'
    raise KeyError(kind)


def plant(_):
    leaves = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="12" ry="7" transform="rotate({a} {x} {y})" fill="{c}"/>'
                     for x, y, a, c in ((48, 30, -30, GREEN), (80, 26, 30, GREEN_DARK), (38, 52, -10, GREEN_DARK), (90, 50, 20, GREEN), (64, 16, 80, GREEN),
                                        (56, 44, 40, '#9ccf6a'), (74, 44, -40, GREEN_DARK), (46, 70, 10, GREEN), (84, 70, -15, GREEN_DARK), (64, 34, 0, '#9ccf6a')))
    return shadow(64, 120, 30) + ink('<path d="M64 90 L64 40 M64 64 L48 50 M64 56 L82 46" fill="none" stroke="#8e5632" stroke-width="4"/>') + \
        ink(leaves, width=2) + ink(f'<path d="M40 86 L88 86 L82 120 L46 120 Z" fill="{RED}"/>', f'<rect x="36" y="82" width="56" height="10" rx="2" fill="{RED_DARK}"/>')


def gold_toilet(_):
    return shadow(64, 120, 44) + '<circle cx="64" cy="60" r="54" fill="#fff2c4" opacity="0.35"/>' + \
        ink(f'<rect x="72" y="10" width="36" height="50" rx="4" fill="{GOLD}"/>', f'<rect x="70" y="6" width="40" height="8" rx="3" fill="{GOLD_LIGHT}"/>',
            f'<path d="M20 58 L96 58 Q98 84 74 90 L70 112 L40 112 L40 88 Q20 80 20 58 Z" fill="{GOLD}"/>', f'<ellipse cx="52" cy="58" rx="34" ry="8" fill="{GOLD_LIGHT}"/>',
            f'<rect x="34" y="110" width="42" height="8" rx="2" fill="{GOLD}"/>', '<rect x="96" y="20" width="8" height="4" rx="2" fill="#fbf5e9"/>') + \
        '<path d="M78 20 L80 50 M30 66 Q36 78 48 82" fill="none" stroke="#fff" stroke-width="3" opacity="0.7"/>' \
        '<path d="M14 24 l3 -7 l3 7 l7 3 l-7 3 l-3 7 l-3 -7 l-7 -3 Z" fill="#fff"/>'


def rack(_):
    b = [shadow(64, 122, 50), ink(f'<rect x="14" y="6" width="8" height="116" fill="{WOOD_DARK}"/><rect x="106" y="6" width="8" height="116" fill="{WOOD_DARK}"/>')]
    for y in (40, 78, 114):
        b.append(ink(f'<rect x="10" y="{y}" width="108" height="8" rx="2" fill="{WOOD}"/>'))
    b.append(ink(f'<rect x="32" y="18" width="14" height="22" rx="3" fill="#a7b0bf"/>', f'<circle cx="39" cy="14" r="5" fill="#a7b0bf"/>',
                 f'<path d="M66 40 Q62 22 72 20 Q82 22 78 40 Z" fill="{GOLD}"/>', f'<path d="M88 40 L96 18 L104 40 Z" fill="{PURPLE}"/>',
                 f'<path d="M30 78 Q28 60 44 58 Q54 50 58 62 Q56 70 60 78 Z" fill="{GREEN}"/>', f'<rect x="76" y="58" width="18" height="20" rx="4" fill="{WHITE}"/>',
                 f'<circle cx="50" cy="104" r="10" fill="#bfe3f2"/>', f'<path d="M74 114 L76 94 L92 94 L94 114 Z" fill="{RED}"/>', width=2))
    return ''.join(b)


def clock(kind):
    if kind == 'round-clock':
        ticks = ''.join(f'<rect x="62" y="20" width="4" height="{8 if i % 3 == 0 else 4}" transform="rotate({i*30} 64 64)" fill="{INK}"/>' for i in range(12))
        return ink(f'<circle cx="64" cy="64" r="50" fill="{RED}"/>', f'<circle cx="64" cy="64" r="42" fill="{WHITE}"/>') + ticks + \
            ink('<path d="M64 64 L64 34 M64 64 L84 72" fill="none" stroke-width="5"/>', f'<circle cx="64" cy="64" r="4" fill="{INK}"/>')

    def digit(x, segs):
        pos = {'a': (4, 0, 14, 4), 'b': (18, 4, 4, 14), 'c': (18, 22, 4, 14), 'd': (4, 36, 14, 4), 'e': (0, 22, 4, 14), 'f': (0, 4, 4, 14), 'g': (4, 18, 14, 4)}
        return ''.join(f'<rect x="{x+pos[s][0]}" y="{44+pos[s][1]}" width="{pos[s][2]}" height="{pos[s][3]}" fill="#ff5a4a"/>' for s in segs)
    if kind == 'digital-clock':
        return shadow(64, 110, 52) + ink('<rect x="8" y="30" width="112" height="72" rx="10" fill="#3d4352"/>', '<rect x="16" y="38" width="96" height="56" rx="4" fill="#1e2236"/>') + \
            digit(20, 'bc') + digit(42, 'abdeg') + '<rect x="64" y="54" width="4" height="4" fill="#ff5a4a"/><rect x="64" y="70" width="4" height="4" fill="#ff5a4a"/>' + \
            digit(72, 'abcdg') + digit(94, 'abcdef')
    if kind == 'cuckoo-clock':
        return ink(f'<path d="M18 46 L64 8 L110 46 Z" fill="{WOOD_DEEP}"/>', f'<rect x="26" y="42" width="76" height="58" fill="{WOOD}"/>',
                   '<rect x="52" y="24" width="24" height="18" fill="#3d2a20"/>', f'<path d="M64 34 L78 30 L72 38 Z" fill="{YELLOW}"/>', f'<circle cx="66" cy="30" r="5" fill="{YELLOW}"/>',
                   f'<circle cx="64" cy="70" r="20" fill="{WHITE}"/>', '<path d="M64 70 L64 56 M64 70 L74 74" fill="none" stroke-width="3"/>',
                   '<path d="M52 100 L52 114 M76 100 L76 108 M64 100 L64 118" fill="none" stroke-width="2"/>',
                   f'<ellipse cx="52" cy="120" rx="5" ry="7" fill="{WOOD_DEEP}"/><ellipse cx="76" cy="114" rx="5" ry="7" fill="{WOOD_DEEP}"/>',
                   f'<circle cx="64" cy="120" r="6" fill="{GOLD}"/>') + \
            '<path d="M30 50 q6 -6 12 0 M86 50 q6 -6 12 0" fill="none" stroke="#6f9e4c" stroke-width="4"/>'
    raise KeyError(kind)


# ---------------------------------------------------------------- food kinds, on a plate
def plate():
    return shadow(64, 110, 54) + ink('<ellipse cx="64" cy="96" rx="54" ry="16" fill="#fbf5e9"/>') + '<ellipse cx="64" cy="94" rx="38" ry="9" fill="#e9e2d2"/>'


def food(kind):
    if kind == 'sandwich':
        return plate() + ink(f'<path d="M22 84 L106 84 L98 96 L30 96 Z" fill="{WOOD}"/>', f'<path d="M18 76 Q40 70 60 78 Q84 70 110 76 L106 84 L22 84 Z" fill="{GREEN}"/>',
                             f'<path d="M20 72 L108 72 L106 78 L22 78 Z" fill="{RED}"/>', '<path d="M24 66 L104 66 L108 72 L20 72 Z" fill="#f6c532"/>',
                             '<path d="M24 66 Q20 44 44 40 Q64 36 84 40 Q108 44 104 66 Z" fill="#e2a262"/>') + \
            '<g fill="#fbf5e9"><ellipse cx="50" cy="50" rx="3" ry="1.6"/><ellipse cx="66" cy="46" rx="3" ry="1.6"/><ellipse cx="80" cy="52" rx="3" ry="1.6"/></g>'
    if kind == 'pizza':
        return plate() + ink('<path d="M14 84 Q64 100 114 84 L64 28 Z" fill="#f6c532"/>', f'<path d="M14 84 Q64 100 114 84 L112 92 Q64 108 16 92 Z" fill="{WOOD}"/>') + \
            ink(*(f'<circle cx="{x}" cy="{y}" r="7" fill="{BRICK}"/>' for x, y in ((64, 52), (46, 76), (82, 76), (64, 84))), width=2) + \
            '<path d="M54 64 l4 2 M72 64 l-3 3 M40 84 l4 -2" stroke="#6f9e4c" stroke-width="3"/>'
    if kind == 'noodles':
        return shadow(64, 118, 40) + ink('<path d="M28 40 L100 40 L90 116 L38 116 Z" fill="#fbf5e9"/>', '<path d="M28 40 L40 26 L88 26 L100 40 Z" fill="#e9e2d2"/>',
                                         '<path d="M76 8 L60 54 M90 12 L68 56" fill="none" stroke="#8e5632" stroke-width="4"/>') + \
            ink(f'<path d="M40 38 q8 -12 16 0 t16 0 t16 0" fill="none" stroke="{YELLOW}" stroke-width="5"/>', width=0) + \
            f'<rect x="44" y="66" width="40" height="26" rx="4" fill="{RED}"/><circle cx="64" cy="79" r="7" fill="#fbf5e9"/>'
    if kind == 'salad':
        return shadow(64, 118, 50) + \
            ''.join(f'<ellipse cx="{x}" cy="{y}" rx="14" ry="9" fill="{c}" stroke="{INK}" stroke-width="2"/>' for x, y, c in
                    ((40, 60, GREEN), (62, 52, GREEN_DARK), (86, 60, GREEN), (52, 66, '#9ccf6a'), (76, 66, GREEN_DARK))) + \
            ink(f'<circle cx="48" cy="56" r="7" fill="{RED}"/>', f'<circle cx="80" cy="54" r="6" fill="{RED}"/>', '<circle cx="66" cy="62" r="5" fill="#f6d77a"/>', width=2) + \
            ink(f'<path d="M14 68 L114 68 Q110 112 64 114 Q18 112 14 68 Z" fill="{BLUE_LIGHT}"/>', '<path d="M44 114 L84 114 L80 120 L48 120 Z" fill="#7fb3d8"/>')
    if kind == 'cake':
        return plate() + ink(f'<path d="M24 56 L104 56 L104 92 Q64 104 24 92 Z" fill="{PINK}"/>', '<ellipse cx="64" cy="56" rx="40" ry="12" fill="#fbf5e9"/>',
                             '<path d="M24 74 Q64 86 104 74" fill="none" stroke="#fbf5e9" stroke-width="5"/>', '<rect x="60" y="26" width="8" height="24" fill="#7fb3d8"/>') + \
            '<path d="M64 24 q-6 -8 0 -16 q6 8 0 16 Z" fill="#e8b54a"/>' + \
            ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="{RED}" stroke="{INK}" stroke-width="2"/>' for x, y in ((40, 54), (88, 54), (52, 62), (76, 62)))
    raise KeyError(kind)


# ---------------------------------------------------------------- small goods (the consumables)
def goods(kind):
    if kind == 'masks':   # a box of five masks, one lying in front
        return shadow(64, 118, 50) + ink('<path d="M20 44 L92 44 L108 32 L36 32 Z" fill="#d8eef6"/>', '<rect x="20" y="44" width="72" height="64" fill="#bfe3f2"/>',
                                         '<path d="M92 44 L108 32 L108 96 L92 108 Z" fill="#8fc6dc"/>') + \
            '<path d="M48 62 L64 62 L64 54 L72 54 L72 62 L88 62" fill="none"/>' + \
            ink('<path d="M44 60 l8 0 l0 -8 l8 0 l0 8 l8 0 l0 8 l-8 0 l0 8 l-8 0 l0 -8 l-8 0 Z" fill="#fff"/>', width=2) + \
            ink('<path d="M30 92 q34 -12 68 0 v14 q-34 18 -68 0 z" fill="#fff"/>', '<path d="M30 96 l-10 -6 M98 96 l10 -6" fill="none"/>',
                '<path d="M36 100 Q64 92 92 100 M36 106 Q64 98 92 106" fill="none" stroke="#8fc6dc" stroke-width="2"/>')
    if kind == 'toilet-paper':
        return shadow(64, 120, 46) + ink(f'<path d="M30 30 L86 30 L86 108 L30 108 Z" fill="{WHITE}"/>', '<ellipse cx="30" cy="69" rx="18" ry="39" fill="#fff"/>',
                                         '<ellipse cx="30" cy="69" rx="7" ry="15" fill="#c9b07a"/>', f'<ellipse cx="86" cy="69" rx="18" ry="39" fill="{WHITE}"/>',
                                         f'<path d="M86 108 L112 108 L112 120 L86 120 Z" fill="{WHITE}"/>') + \
            '<path d="M98 110 l0 8 M106 110 l0 8" stroke="#d8cdb8" stroke-width="2" stroke-dasharray="2 2"/>' \
            '<g fill="#d8eef6"><circle cx="52" cy="50" r="3"/><circle cx="66" cy="70" r="3"/><circle cx="52" cy="90" r="3"/></g>'
    if kind == 'water':
        return shadow(64, 120, 26) + ink('<path d="M54 10 L74 10 L74 22 L54 22 Z" fill="#3d6d8f"/>',
                                         '<path d="M54 22 L74 22 Q90 34 88 50 L88 110 Q88 118 80 118 L48 118 Q40 118 40 110 L40 50 Q38 34 54 22 Z" fill="#a9e4f2" fill-opacity="0.8"/>',
                                         '<rect x="40" y="62" width="48" height="26" fill="#3d6d8f"/>') + \
            '<path d="M64 68 q-8 10 0 14 q8 -4 0 -14 Z" fill="#fff"/><path d="M48 40 L48 56 M48 94 L48 108" stroke="#fff" stroke-width="3"/>'
    if kind == 'spice':
        return shadow(64, 120, 30) + ink(f'<path d="M42 28 Q42 18 64 18 Q86 18 86 28 L86 36 L42 36 Z" fill="{RED}"/>',
                                         '<rect x="40" y="36" width="48" height="82" rx="8" fill="#fbf5e9" fill-opacity="0.85"/>',
                                         f'<path d="M42 70 L86 70 L86 110 Q86 116 80 116 L48 116 Q42 116 42 110 Z" fill="{RED_DARK}"/>',
                                         '<rect x="46" y="44" width="36" height="20" rx="3" fill="#f6d77a"/>') + \
            '<g fill="#4a2f24"><circle cx="54" cy="24" r="2"/><circle cx="64" cy="22" r="2"/><circle cx="74" cy="24" r="2"/></g>' \
            '<path d="M56 54 q4 -8 8 -4 q2 -8 8 -2 q-6 10 -16 6 Z" fill="#6f9e4c"/>' \
            '<path d="M94 26 l3 -6 M100 34 l6 -3 M104 22 l-2 -2" stroke="#d9674e" stroke-width="3"/>'
    if kind == 'coffee':
        return shadow(64, 118, 46) + '<path d="M50 34 q-8 -12 0 -22 M64 34 q-8 -12 0 -22 M78 34 q-8 -12 0 -22" fill="none" stroke="#d8cdb8" stroke-width="4" stroke-linecap="round"/>' + \
            ink('<ellipse cx="64" cy="112" rx="52" ry="8" fill="#fbf5e9"/>', '<path d="M92 56 Q114 56 112 74 Q110 92 88 90" fill="none" stroke-width="8"/>',
                '<path d="M92 56 Q114 56 112 74 Q110 92 88 90" fill="none" stroke="#fbf5e9" stroke-width="4"/>',
                f'<path d="M28 42 L100 42 L94 98 Q92 108 82 108 L46 108 Q36 108 34 98 Z" fill="{RED}"/>', '<ellipse cx="64" cy="42" rx="36" ry="8" fill="#6b3f2a"/>') + \
            '<path d="M42 60 L40 90" stroke="#fff" stroke-width="4" opacity="0.5"/>'
    if kind == 'trash-bag':
        return shadow(64, 120, 44) + ink('<path d="M40 30 Q20 60 22 92 Q24 118 64 118 Q104 118 106 92 Q108 60 88 30 Z" fill="#2b2f3a"/>',
                                         '<path d="M40 30 Q52 36 64 28 Q76 36 88 30 L84 20 Q74 26 64 18 Q54 26 44 20 Z" fill="#3d4352"/>',
                                         '<path d="M58 14 Q64 2 70 14 Q64 22 58 14 Z" fill="#e8b54a"/>') + \
            '<path d="M40 60 Q36 80 42 100 M70 50 Q78 70 74 96" fill="none" stroke="#5b6478" stroke-width="3"/>'
    raise KeyError(kind)


# The catalogue in its order: (folder, drawer, item picture names), one name per item.
CATALOGUE = [
    ('pillows', pillow, ['plain', 'soft', 'feather', 'orthopedic', 'silk']),
    ('posters', poster, ['night-city', 'mountains', 'space-cat', 'old-map', 'retro-game', 'sunflowers', 'northern-lights', 'signed-print']),
    ('computers', computer, ['desktop-computer', 'gaming-laptop', 'workstation', 'holographic-computer']),
    ('figures', figure, ['little-robot', 'knight', 'dragon', 'astronaut', 'wizard', 'samurai', 'golden-cat', 'crystal-owl']),
    ('aquarium', aquarium, ['aquarium']),
    ('clothes', clothes, ['home-clothes', 'hoodie', 'suit', 'pyjamas']),
    ('wallpapers', wallpaper, ['plain-walls', 'stripes', 'brick', 'forest']),
    ('face', face_item, ['no-accessory', 'glasses', 'sunglasses', 'headphones']),
    ('chairs', chair, ['stool', 'office-chair', 'armchair', 'gaming-chair']),
    ('lamps', lamp, ['bare-bulb', 'paper-lamp', 'desk-lamp', 'chandelier']),
    ('carpets', carpet, ['bare-floor', 'round-rug', 'persian-carpet']),
    ('collectibles', collectible, ['snow-globe', 'vinyl-record', 'model-ship', 'meteorite']),
    ('plant', plant, ['ficus']),
    ('gold-toilet', gold_toilet, ['gold-toilet']),
    ('rack', rack, ['rack-for-figures']),
    ('clocks', clock, ['round-clock', 'digital-clock', 'cuckoo-clock']),
]
# Each category's tab shows one of its items: (folder, item index).
TAB_ITEM = {'pillows': 0, 'posters': 1, 'computers': 0, 'figures': 1, 'aquarium': 0, 'clothes': 1, 'wallpapers': 1, 'face': 1,
            'chairs': 1, 'lamps': 1, 'carpets': 1, 'collectibles': 1, 'plant': 0, 'gold-toilet': 0, 'rack': 0, 'clocks': 0}
FOOD = ['sandwich', 'pizza', 'noodles', 'salad', 'cake']
GOODS = ['masks', 'toilet-paper', 'water', 'spice', 'coffee', 'trash-bag']

for folder, draw, names in CATALOGUE:
    for name in names:
        svg(f'shop/{folder}/{name}', T, T, draw(name))
for name in FOOD:
    svg(f'shop/food/{name}', T, T, food(name))
for name in GOODS:
    svg(f'shop/goods/{name}', T, T, goods(name))

# ---------------------------------------------------------------- the carousel's pieces
# The tile frame: a rounded card the item's picture sits in (drawn stretched to the tile).
svg('gui/shop-frame', 160, 160, ink('<rect x="4" y="4" width="152" height="152" rx="16" fill="#fbf5e9"/>', width=4)
    + '<rect x="12" y="12" width="136" height="136" rx="10" fill="none" stroke="#e2c49b" stroke-width="3"/>')
# The price tag: a tag with a hole and a string, orange-brown, with room for the price text.
svg('gui/shop-price-tag', 160, 48, ink('<path d="M24 4 L152 4 Q156 4 156 8 L156 40 Q156 44 152 44 L24 44 L4 24 Z" fill="#f6d77a"/>')
    + ink('<circle cx="22" cy="24" r="5" fill="#fbf5e9"/>', width=2))
for side, d in (('left', 'M40 10 L14 32 L40 54 L40 42 L54 42 L54 22 L40 22 Z'), ('right', 'M24 10 L50 32 L24 54 L24 42 L10 42 L10 22 L24 22 Z')):
    svg(f'gui/shop-arrow-{side}', 64, 64, ink(f'<circle cx="32" cy="32" r="29" fill="{YELLOW}"/>', f'<path d="{d}" fill="{WHITE}"/>'))
# The locked sign: a padlock on a grey badge.
svg('gui/shop-locked', 64, 64, ink('<path d="M20 30 L20 20 Q20 6 32 6 Q44 6 44 20 L44 30" fill="none" stroke-width="6"/>',
                                   '<path d="M20 30 L20 20 Q20 6 32 6 Q44 6 44 20 L44 30" fill="none" stroke="#8a8f9c" stroke-width="2"/>',
                                   f'<rect x="12" y="28" width="40" height="32" rx="5" fill="{GOLD}"/>', '<path d="M32 40 L32 50" fill="none" stroke-width="5"/>')
    + '<circle cx="32" cy="40" r="3" fill="#4a2f24"/>')
# The left edge of the carousel: the window's cream fading in over the tiles that scroll away.
svg('gui/shop-edge', 64, 256, '<defs><linearGradient id="e" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fbf5e9"/>'
    '<stop offset="0.6" stop-color="#fbf5e9" stop-opacity="0.85"/><stop offset="1" stop-color="#fbf5e9" stop-opacity="0"/></linearGradient></defs>'
    '<rect width="64" height="256" fill="url(#e)"/>')
# The scroll hint under the row: a hand swiping between two arrows.
svg('gui/shop-scroll-hint', 160, 64, ink(f'<path d="M30 20 L10 32 L30 44 Z M130 20 L150 32 L130 44 Z" fill="{YELLOW}"/>',
                                         f'<path d="M66 60 L62 36 Q60 28 66 28 Q70 28 72 36 L72 14 Q72 8 78 8 Q84 8 84 14 L84 30 Q92 28 96 34 Q104 34 104 42 L100 60 Z" fill="{WHITE}"/>')
    + '<path d="M40 32 h6 M52 32 h4 M104 32 h4 M114 32 h6" stroke="#4a2f24" stroke-width="3" stroke-linecap="round"/>')
# The tabs: one round badge per category with a small copy of one of its items.
for folder, draw, names in CATALOGUE:
    svg(f'gui/shop-tab-{folder}', 64, 64, ink('<circle cx="32" cy="32" r="30" fill="#f1d5ab"/>', width=3)
        + f'<g transform="translate(8 8) scale(0.375)">{draw(names[TAB_ITEM[folder]])}</g>')

# ---------------------------------------------------------------- the computer's screen pictures (320 x 200)
SW, SH = 320, 200


def screen(name, body, bg='#1e2236'):
    svg(f'computer/{name}', SW, SH, f'<rect width="{SW}" height="{SH}" fill="{bg}"/>{body}')


def window_bar(title_colour):
    return (f'<rect width="{SW}" height="18" fill="{title_colour}"/>'
            '<circle cx="12" cy="9" r="4" fill="#d9674e"/><circle cx="24" cy="9" r="4" fill="#e8b54a"/><circle cx="36" cy="9" r="4" fill="#86b35c"/>')


# Work: a code editor whose text grows line by line and scrolls (four frames).
CODE = [(0, 90, '#c678dd'), (1, 140, '#7fb3d8'), (1, 70, '#e8b54a'), (2, 160, '#98c379'), (2, 110, '#7fb3d8'), (1, 40, '#e06c75'),
        (0, 60, '#c678dd'), (1, 120, '#98c379'), (2, 90, '#e8b54a'), (2, 150, '#7fb3d8'), (1, 30, '#e06c75'), (0, 100, '#c678dd')]
for f in range(4):
    b = [window_bar('#3d4352'), '<rect x="0" y="18" width="26" height="182" fill="#252a40"/>']
    for row in range(min(9, 6 + f)):
        indent, width, colour = CODE[(row + f * 2) % len(CODE)]
        y = 28 + row * 18
        b.append(f'<rect x="6" y="{y+2}" width="14" height="6" fill="#4b5478"/>')
        b.append(f'<rect x="{36+indent*18}" y="{y}" width="{width}" height="9" rx="3" fill="{colour}"/>')
    b.append(f'<rect x="{36 + CODE[(min(9, 6 + f) - 1 + f * 2) % len(CODE)][0]*18 + CODE[(min(9, 6 + f) - 1 + f * 2) % len(CODE)][1] + 4}" '
             f'y="{28 + (min(9, 6 + f) - 1) * 18 - 2}" width="4" height="13" fill="#fbf5e9"/>')
    screen(f'work-{f+1}', ''.join(b))

# Learning: a lesson slide, its chart filling and the progress bar moving on (three frames).
for f in range(3):
    bars = ''.join(f'<rect x="{150+i*34}" y="{150-h}" width="22" height="{h}" fill="{c}"/>'
                   for i, (h, c) in enumerate(((40, '#7fb3d8'), (60 + f * 10, '#86b35c'), (30 + f * 25, '#e8b54a'), (20 + f * 30, '#d9674e'))) if i <= f + 1)
    b = [window_bar('#3d6d8f'), '<rect x="14" y="30" width="292" height="132" rx="6" fill="#fbf5e9"/>',
         '<rect x="30" y="44" width="100" height="12" rx="4" fill="#3d4352"/>', '<rect x="30" y="66" width="90" height="6" rx="3" fill="#8a8f9c"/>',
         '<rect x="30" y="80" width="80" height="6" rx="3" fill="#8a8f9c"/>', '<rect x="30" y="94" width="94" height="6" rx="3" fill="#8a8f9c"/>',
         '<path d="M40 150 L56 124 L72 150 Z" fill="#e8b54a"/><circle cx="96" cy="136" r="14" fill="#7fb3d8"/>',
         '<path d="M146 150 L296 150" stroke="#3d4352" stroke-width="2"/>', bars,
         '<rect x="14" y="176" width="292" height="10" rx="5" fill="#4b5478"/>', f'<rect x="14" y="176" width="{90 + f * 90}" height="10" rx="5" fill="#86e06a"/>']
    screen(f'learning-{f+1}', ''.join(b), '#252a40')

# Internet: three pages that follow one another slowly: a video, a picture of a cat, the news.
page = [window_bar('#e9e2d2') + '<rect x="50" y="4" width="220" height="10" rx="5" fill="#fbf5e9"/>']
screen('internet-1', page[0] + '<rect x="20" y="28" width="190" height="120" rx="4" fill="#2b2f3a"/><path d="M100 68 L130 88 L100 108 Z" fill="#fbf5e9"/>'
       '<rect x="20" y="156" width="190" height="6" rx="3" fill="#8a8f9c"/><rect x="20" y="156" width="70" height="6" rx="3" fill="#d9674e"/>'
       + ''.join(f'<rect x="222" y="{28+i*44}" width="80" height="36" rx="3" fill="{c}"/>' for i, c in enumerate(('#7fb3d8', '#86b35c', '#e8b54a')))
       + '<rect x="20" y="172" width="140" height="8" rx="3" fill="#3d4352"/>', '#fbf5e9')
screen('internet-2', page[0] + '<rect x="60" y="28" width="200" height="130" rx="4" fill="#bfe3f2"/>'
       '<path d="M126 112 L130 70 L146 86 M194 112 L190 70 L174 86" fill="#e8a15a" stroke="#4a2f24" stroke-width="3"/>'
       '<circle cx="160" cy="116" r="38" fill="#e8a15a" stroke="#4a2f24" stroke-width="3"/>'
       '<circle cx="146" cy="110" r="4" fill="#4a2f24"/><circle cx="174" cy="110" r="4" fill="#4a2f24"/><path d="M154 124 Q160 130 166 124" fill="none" stroke="#4a2f24" stroke-width="3"/>'
       '<path d="M90 180 a8 8 0 0 1 16 0 a8 8 0 0 1 16 0 q0 10 -16 18 q-16 -8 -16 -18 Z" fill="#d9674e" transform="translate(0 -12)"/>'
       '<rect x="136" y="168" width="120" height="8" rx="3" fill="#8a8f9c"/>', '#fbf5e9')
screen('internet-3', page[0] + '<rect x="20" y="28" width="280" height="16" rx="3" fill="#3d4352"/>'
       '<rect x="20" y="54" width="120" height="80" rx="3" fill="#86b35c"/><circle cx="110" cy="74" r="10" fill="#f6d77a"/><path d="M20 134 L60 96 L96 134 Z" fill="#6f9e4c"/>'
       + ''.join(f'<rect x="152" y="{56+i*14}" width="{148 - (i % 3) * 24}" height="6" rx="3" fill="#8a8f9c"/>' for i in range(6))
       + ''.join(f'<rect x="20" y="{146+i*14}" width="{280 - (i % 2) * 60}" height="6" rx="3" fill="#8a8f9c"/>' for i in range(3)), '#fbf5e9')

# Games: a little platform game, its hero running and jumping over a gap for a coin; the coin counter
# grows once it is caught (four quick frames).
for f in range(4):
    hx, hy = 60 + f * 40, 124 - (0, 26, 36, 10)[f]
    legs = ('M-6 18 L-10 28 M6 18 L10 28', 'M-6 18 L-2 26 M6 18 L12 24', 'M-6 18 L-12 22 M6 18 L12 22', 'M-6 18 L-8 28 M6 18 L4 28')[f]
    b = ['<rect width="320" height="200" fill="#6ec3ea"/>', '<circle cx="270" cy="40" r="18" fill="#f6d77a"/>',
         '<g fill="#fff"><ellipse cx="70" cy="40" rx="30" ry="10"/><ellipse cx="190" cy="30" rx="24" ry="8"/></g>',
         '<rect x="0" y="152" width="130" height="48" fill="#86b35c"/><rect x="180" y="152" width="140" height="48" fill="#86b35c"/>',
         '<rect x="0" y="152" width="130" height="8" fill="#6f9e4c"/><rect x="180" y="152" width="140" height="8" fill="#6f9e4c"/>',
         '<rect x="220" y="100" width="60" height="14" fill="#b7543f" stroke="#4a2f24" stroke-width="2"/>']
    if f < 3:
        b.append(f'<circle cx="150" cy="{76 - f * 2}" r="8" fill="#f6c532" stroke="#4a2f24" stroke-width="2"/>')
    b.append(f'<g transform="translate({hx} {hy})" stroke="#4a2f24" stroke-width="3" stroke-linecap="round">'
             f'<path d="{legs}" fill="none"/><rect x="-9" y="0" width="18" height="20" rx="4" fill="#d9674e"/>'
             '<circle cx="0" cy="-8" r="9" fill="#f2c29b"/><path d="M-9 -10 Q0 -22 9 -10 Z" fill="#3d6d8f"/></g>')
    b.append(f'<rect x="12" y="10" width="{40 + (f == 3) * 12}" height="12" rx="4" fill="#f6c532" stroke="#4a2f24" stroke-width="2"/>')
    screen(f'games-{f+1}', ''.join(b), '#6ec3ea')

# The shop on the screen, and the idle desktop when nothing runs.
screen('shop', window_bar('#e8b54a') + ''.join(
    f'<rect x="{20+c*100}" y="{30+r*84}" width="80" height="72" rx="6" fill="#fbf5e9" stroke="#4a2f24" stroke-width="2"/>'
    f'<rect x="{36+c*100}" y="{40+r*84}" width="48" height="36" rx="4" fill="{col}"/><rect x="{32+c*100}" y="{84+r*84}" width="40" height="10" rx="3" fill="#f6d77a"/>'
    for r in range(2) for c, col in enumerate(('#d9674e', '#7fb3d8', '#86b35c') if r == 0 else ('#9b6fd1', '#e8b54a', '#b9794a')))
    + '<path d="M290 4 L294 4 L298 13 L284 13 L283 7 L296 7" fill="none" stroke="#4a2f24" stroke-width="2"/>'
    '<circle cx="286" cy="15" r="1.5" fill="#4a2f24"/><circle cx="296" cy="15" r="1.5" fill="#4a2f24"/>', '#f1d5ab')
screen('idle', '<rect width="320" height="200" fill="#3d6d8f"/><path d="M0 150 Q80 110 160 140 T320 130 L320 200 L0 200 Z" fill="#4f7d3a"/>'
       '<circle cx="250" cy="50" r="22" fill="#f6d77a"/><rect x="0" y="184" width="320" height="16" fill="#2b2f3a"/>'
       '<rect x="6" y="188" width="24" height="8" rx="3" fill="#e8b54a"/>'
       + ''.join(f'<rect x="{16}" y="{16+i*34}" width="24" height="24" rx="4" fill="{c}"/>' for i, c in enumerate(('#fbf5e9', '#e8b54a', '#86b35c'))), '#3d6d8f')
print('ok')
