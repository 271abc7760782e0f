# Writes the game's icon (data/desktop/quillow.svg) in the room's look: a plump pillow with a
# quill resting on it, on a warm rounded square. The build renders it into the icon theme's
# sizes when the game is installed. Run it after changing it: python3 scripts/make-desktop-files.py
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'desktop')
INK = '#4a2f24'
body = [
    f'<rect x="8" y="8" width="240" height="240" rx="48" fill="#f1d5ab" stroke="{INK}" stroke-width="8"/>',
    '<rect x="20" y="150" width="216" height="86" rx="30" fill="#e2c49b"/>',
    # the pillow
    f'<path d="M44 112 Q40 76 72 72 Q128 60 184 72 Q216 76 212 112 Q216 150 184 156 Q128 168 72 156 Q40 150 44 112 Z" '
    f'fill="#fbf4e6" stroke="{INK}" stroke-width="7"/>',
    '<path d="M70 88 Q128 78 186 88" fill="none" stroke="#e6d6bd" stroke-width="6" stroke-linecap="round"/>',
    '<path d="M70 140 Q128 150 186 140" fill="none" stroke="#e6d6bd" stroke-width="6" stroke-linecap="round"/>',
    # the quill, laid across it
    f'<path d="M78 200 Q120 150 196 58 Q206 100 170 138 Q140 168 96 190 Z" fill="#c8574a" stroke="{INK}" stroke-width="6"/>',
    '<path d="M92 186 Q140 140 188 74" fill="none" stroke="#a9433a" stroke-width="4"/>',
    f'<path d="M78 200 L60 224" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>',
]
open(os.path.join(OUT, 'quillow.svg'), 'w').write(
    '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
    + '\n'.join(body) + '\n</svg>\n')
