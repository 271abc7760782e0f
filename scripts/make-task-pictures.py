# Writes the daily tasks' pictures in the room's flat look: one small picture per task
# (data/gui/tasks/<task>.svg) and the screen icon that opens the task window
# (data/gui/tasks-icon.svg, a clipboard with a tick).
# Run it after changing their look: python3 scripts/make-task-pictures.py
# The task table names these pictures by path (data/content/daily-tasks.json); keep the
# names below in step with it.
import os
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
INK = '#4a2f24'
RED, YELLOW, BLUE, BLUE_LIGHT, GREEN, GREEN_DARK = '#d9674e', '#e8b54a', '#7fb3d8', '#a9d7ea', '#86b35c', '#6f9e4c'
WOOD, WOOD_DARK, CREAM, WHITE, GREY, GREY_LIGHT = '#b9794a', '#9a5f37', '#f7eedb', '#fbf5e9', '#3d4352', '#8a8f9c'
PINK, BRICK, SKIN, GOLD, PURPLE, NIGHT, ORANGE = '#f0a28c', '#a0453a', '#f2c29b', '#e0a93a', '#9b6fd1', '#2c3456', '#e8914a'
S = 64  # a task picture is S x S


def svg(path, body, size=S):
    full = os.path.join(DATA, path + '.svg')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
                f'{body}\n</svg>\n')


def ink(*parts, width=2.5):
    return (f'<g stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round">'
            + ''.join(parts) + '</g>')


def shadow(cx=32, cy=58, rx=20):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="3" fill="#000" opacity="0.12"/>'


def screen(fill, inner=''):
    return ink(f'<rect x="10" y="12" width="44" height="30" rx="3" fill="{GREY}"/>',
               f'<rect x="14" y="16" width="36" height="22" fill="{fill}"/>',
               '<path d="M26 42 L24 50 L40 50 L38 42 Z" fill="' + GREY_LIGHT + '"/>') + inner


def plate(food):
    return shadow() + ink(f'<ellipse cx="32" cy="44" rx="24" ry="9" fill="{WHITE}"/>') + food


def pet(body, ear):
    return shadow() + ink(f'<ellipse cx="32" cy="42" rx="16" ry="13" fill="{body}"/>',
                          f'<circle cx="32" cy="24" r="11" fill="{body}"/>', ear) + \
        f'<circle cx="28" cy="23" r="1.8" fill="{INK}"/><circle cx="36" cy="23" r="1.8" fill="{INK}"/>' + \
        ink(f'<ellipse cx="48" cy="52" rx="9" ry="4" fill="{RED}"/>', width=2)


def leaf_pot(extra=''):
    return shadow() + ink(f'<path d="M20 40 L44 40 L40 56 L24 56 Z" fill="{BRICK}"/>',
                          f'<path d="M32 40 Q20 30 22 16 Q34 22 32 40 Z" fill="{GREEN}"/>',
                          f'<path d="M32 40 Q44 30 44 18 Q32 24 32 40 Z" fill="{GREEN_DARK}"/>') + extra


def game_screen(inner):
    return ink(f'<rect x="6" y="10" width="52" height="42" rx="6" fill="{NIGHT}"/>') + inner


PICTURES = {
    'work': screen(BLUE_LIGHT, ink(f'<circle cx="32" cy="27" r="7" fill="{GOLD}"/>', width=2)
                   + f'<text x="32" y="31" font-size="10" font-family="DejaVu Sans" font-weight="bold" text-anchor="middle" fill="{INK}">$</text>'),
    'study': shadow() + ink(f'<path d="M8 20 L32 26 L32 54 L8 48 Z" fill="{CREAM}"/>',
                            f'<path d="M56 20 L32 26 L32 54 L56 48 Z" fill="{WHITE}"/>',
                            f'<path d="M14 30 L26 33 M14 38 L26 41 M38 33 L50 30 M38 41 L50 38" fill="none" stroke-width="2"/>',
                            f'<path d="M32 8 L52 14 L32 20 L12 14 Z" fill="{GREY}"/>'),
    'internet': screen(BLUE, ink('<circle cx="32" cy="27" r="8" fill="' + GREEN + '"/>',
                                 '<path d="M24 27 L40 27 M32 19 Q27 27 32 35 Q37 27 32 19" fill="none"/>', width=1.8)),
    'sleep': shadow() + ink(f'<path d="M14 36 A20 20 0 1 0 44 12 A16 16 0 1 1 14 36 Z" fill="{YELLOW}"/>')
    + f'<text x="44" y="34" font-size="14" font-family="DejaVu Sans" font-weight="bold" fill="{BLUE}">z</text>'
    + f'<text x="50" y="24" font-size="10" font-family="DejaVu Sans" font-weight="bold" fill="{BLUE}">z</text>',
    'eat': plate(ink(f'<path d="M18 40 Q32 20 46 40 Z" fill="{WOOD}"/>', f'<path d="M20 38 L44 38" fill="none" stroke="{GREEN}" stroke-width="3"/>')),
    'pizza': plate(ink(f'<path d="M14 42 L32 14 L50 42 Q32 48 14 42 Z" fill="{YELLOW}"/>')
                   + f'<circle cx="30" cy="30" r="3" fill="{RED}"/><circle cx="38" cy="37" r="3" fill="{RED}"/><circle cx="25" cy="39" r="3" fill="{RED}"/>'),
    'salad': plate(ink(f'<path d="M14 40 Q32 58 50 40 Z" fill="{WHITE}"/>', f'<path d="M18 40 Q22 28 30 36 Q34 26 40 36 Q46 30 46 40 Z" fill="{GREEN}"/>')
                   + f'<circle cx="34" cy="38" r="3" fill="{RED}"/>'),
    'pill': shadow() + ink(f'<rect x="12" y="24" width="40" height="16" rx="8" fill="{WHITE}" transform="rotate(-30 32 32)"/>',
                           f'<path d="M32 24 L32 40 L44 40 A8 8 0 0 0 44 24 Z" fill="{RED}" transform="rotate(-30 32 32)"/>'),
    'speed': shadow() + ink(f'<circle cx="32" cy="34" r="20" fill="{CREAM}"/>', '<path d="M32 34 L32 20 M32 34 L42 40" fill="none"/>')
    + ink(f'<path d="M46 8 L40 22 L48 22 L42 36" fill="none" stroke="{GOLD}" stroke-width="3"/>', width=3),
    'mask': shadow() + ink(f'<path d="M14 24 Q32 18 50 24 L48 40 Q32 50 16 40 Z" fill="{BLUE_LIGHT}"/>',
                           '<path d="M14 26 L6 22 M14 38 L6 42 M50 26 L58 22 M50 38 L58 42" fill="none"/>',
                           '<path d="M20 30 L44 30 M20 36 L44 36" fill="none" stroke-width="1.5"/>'),
    'water': shadow() + ink(f'<path d="M24 14 L40 14 L40 20 L44 26 L44 54 L20 54 L20 26 L24 20 Z" fill="{BLUE_LIGHT}"/>',
                            f'<rect x="24" y="8" width="16" height="6" fill="{BLUE}"/>', f'<path d="M20 34 L44 34 L44 54 L20 54 Z" fill="{BLUE}"/>'),
    'trash': shadow() + ink(f'<path d="M16 22 L48 22 L44 56 L20 56 Z" fill="{GREY_LIGHT}"/>', f'<rect x="12" y="16" width="40" height="6" rx="2" fill="{GREY}"/>',
                            '<path d="M26 28 L27 50 M32 28 L32 50 M38 28 L37 50" fill="none" stroke-width="2"/>', f'<path d="M26 16 L28 10 L36 10 L38 16" fill="none"/>'),
    'toilet': shadow() + ink(f'<rect x="14" y="8" width="20" height="18" rx="3" fill="{WHITE}"/>',
                             f'<path d="M12 28 L48 28 Q48 44 34 46 L36 56 L20 56 L22 46 Q12 42 12 28 Z" fill="{WHITE}"/>',
                             f'<ellipse cx="30" cy="29" rx="18" ry="3" fill="{BLUE_LIGHT}"/>'),
    'poster': ink(f'<rect x="12" y="8" width="40" height="48" fill="{CREAM}"/>', f'<path d="M16 48 L28 28 L36 40 L42 32 L48 48 Z" fill="{GREEN}"/>',
                  f'<circle cx="40" cy="18" r="5" fill="{YELLOW}"/>') + f'<circle cx="32" cy="8" r="2.5" fill="{RED}"/>',
    'figure': shadow() + ink(f'<rect x="18" y="48" width="28" height="8" rx="2" fill="{WOOD}"/>', f'<rect x="24" y="24" width="16" height="24" rx="4" fill="{BLUE}"/>',
                             f'<rect x="22" y="8" width="20" height="16" rx="4" fill="{GREY_LIGHT}"/>')
    + f'<circle cx="28" cy="16" r="2.5" fill="{YELLOW}"/><circle cx="36" cy="16" r="2.5" fill="{YELLOW}"/>',
    'wallpaper': ink(f'<rect x="8" y="8" width="48" height="48" fill="{CREAM}"/>', f'<path d="M16 8 L16 56 M28 8 L28 56 M40 8 L40 56 M52 8 L52 56" fill="none" stroke="{PINK}" stroke-width="4"/>')
    + ink(f'<path d="M36 44 L54 26 L58 30 L40 48 Z" fill="{YELLOW}"/>', f'<rect x="30" y="46" width="10" height="8" fill="{WOOD_DARK}"/>'),
    'clothes': shadow() + ink(f'<path d="M22 10 L14 14 L6 26 L14 32 L18 26 L18 56 L46 56 L46 26 L50 32 L58 26 L50 14 L42 10 Q32 18 22 10 Z" fill="{RED}"/>'),
    'carpet': shadow(32, 52, 26) + ink(f'<ellipse cx="32" cy="40" rx="26" ry="12" fill="{PURPLE}"/>', f'<ellipse cx="32" cy="40" rx="16" ry="7" fill="{GOLD}"/>',
                                       f'<ellipse cx="32" cy="40" rx="6" ry="3" fill="{RED}"/>'),
    'neighbour': ink(f'<rect x="14" y="6" width="36" height="52" rx="2" fill="{WOOD}"/>', f'<rect x="20" y="12" width="24" height="18" fill="{WOOD_DARK}"/>',
                     f'<rect x="20" y="34" width="24" height="18" fill="{WOOD_DARK}"/>') + f'<circle cx="42" cy="34" r="3" fill="{GOLD}"/>'
    + f'<text x="6" y="22" font-size="14" font-family="DejaVu Sans" font-weight="bold" fill="{YELLOW}">!</text>',
    'cat': pet(ORANGE, f'<path d="M22 18 L22 8 L30 14 Z M42 18 L42 8 L34 14 Z" fill="{ORANGE}"/>'),
    'dog': pet(WOOD, f'<path d="M22 16 Q14 20 18 32 Q24 26 24 18 Z M42 16 Q50 20 46 32 Q40 26 40 18 Z" fill="{WOOD_DARK}"/>'),
    'fish': ink(f'<rect x="6" y="14" width="52" height="40" rx="4" fill="{BLUE_LIGHT}"/>', f'<path d="M18 34 Q30 22 42 34 Q30 46 18 34 Z" fill="{ORANGE}"/>',
                f'<path d="M42 34 L52 26 L52 42 Z" fill="{ORANGE}"/>') + f'<circle cx="25" cy="32" r="1.8" fill="{INK}"/>'
    + ''.join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="{WOOD}"/>' for x, y in ((20, 10), (30, 6), (40, 9))),
    'plant-water': leaf_pot(ink(f'<path d="M44 10 L58 6 L56 14 Z" fill="{BLUE}"/>', width=2)
                            + ''.join(f'<path d="M{x} {y} q-2 4 0 5 q2 -1 0 -5 Z" fill="{BLUE}"/>' for x, y in ((50, 18), (46, 24), (54, 24)))),
    'fertiliser': leaf_pot(ink(f'<path d="M42 6 L58 6 L56 24 L44 24 Z" fill="{GREEN_DARK}"/>', width=2)
                           + ''.join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="{WOOD_DARK}"/>' for x, y in ((46, 30), (52, 32), (48, 36)))),
    'game-trash': game_screen(ink(f'<path d="M34 30 L52 30 L50 48 L36 48 Z" fill="{GREY_LIGHT}"/>', f'<circle cx="18" cy="22" r="6" fill="{WHITE}"/>',
                                  f'<path d="M22 18 Q30 10 40 26" fill="none" stroke="{YELLOW}" stroke-dasharray="3 3"/>', width=2)),
    'game-street': game_screen(ink(f'<path d="M6 44 L58 44" fill="none" stroke="{GREY_LIGHT}"/>', f'<circle cx="40" cy="30" r="5" fill="{SKIN}"/>',
                                   f'<rect x="36" y="35" width="8" height="9" fill="{RED}"/>', f'<path d="M18 14 Q22 10 24 16 Q22 22 18 20 Z" fill="{BLUE_LIGHT}"/>', width=2)),
    'game-darts': game_screen(ink(f'<circle cx="32" cy="31" r="16" fill="{WHITE}"/>', f'<circle cx="32" cy="31" r="10" fill="{RED}"/>',
                                  f'<circle cx="32" cy="31" r="4" fill="{GREEN}"/>', f'<path d="M32 31 L50 16" fill="none" stroke="{YELLOW}" stroke-width="3"/>', width=2)),
    'pillow': shadow() + ink(f'<path d="M10 24 Q8 16 18 18 Q32 14 46 18 Q56 16 54 24 Q58 34 54 44 Q56 52 46 50 Q32 54 18 50 Q8 52 10 44 Q6 34 10 24 Z" fill="{PINK}"/>')
    + f'<text x="46" y="14" font-size="11" font-family="DejaVu Sans" font-weight="bold" fill="{BLUE}">z</text>',
    'workstation': screen(NIGHT, ink(f'<path d="M18 22 L26 22 M18 27 L34 27 M18 32 L28 32" fill="none" stroke="{GREEN}" stroke-width="2"/>', width=2))
    + ink(f'<rect x="44" y="20" width="14" height="34" rx="2" fill="{GREY}"/>', width=2) + f'<circle cx="51" cy="26" r="2" fill="{GREEN}"/>',
}


def tasks_icon():
    # The screen icon: a clipboard with a tick, on the dark circle of the room screen.
    return ink(f'<rect x="14" y="10" width="36" height="46" rx="4" fill="{WOOD}"/>', f'<rect x="18" y="16" width="28" height="36" fill="{WHITE}"/>',
               f'<rect x="24" y="6" width="16" height="8" rx="2" fill="{GREY_LIGHT}"/>',
               f'<path d="M22 24 L26 28 L32 20" fill="none" stroke="{GREEN_DARK}" stroke-width="3"/>',
               '<path d="M34 25 L42 25 M22 36 L42 36 M22 44 L38 44" fill="none" stroke-width="2"/>')


if __name__ == '__main__':
    for name, body in PICTURES.items():
        svg('gui/tasks/' + name, body)
    svg('gui/tasks-icon', tasks_icon())
