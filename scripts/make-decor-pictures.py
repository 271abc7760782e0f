# Writes the pictures of the room's decoration (data/room/decor/*.svg), 100 px to a world
# unit, in the room's look: every poster and figure of the shop as it stands in the room, the
# highlight of a poster place, the figure rack and the junk that waits in its place, and the
# New Year tree of the winter holidays.
# Run it after changing them: python3 scripts/make-decor-pictures.py
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room', 'decor')
INK = '#4a2f24'


def svg(name, w, h, body):
    os.makedirs(OUT, exist_ok=True)
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


# --- posters: 80 x 100, a wooden frame around the picture (drawn on 80 x 100, fitted to 9..71 x 9..91)
def poster(name, picture):
    b = [f'<rect x="3" y="3" width="74" height="94" rx="2" fill="#8e5632" stroke="{INK}" stroke-width="3"/>',
         '<g transform="translate(9 9) scale(0.775 0.82)">', picture, '</g>',
         f'<rect x="9" y="9" width="62" height="82" fill="none" stroke="{INK}" stroke-width="2"/>']
    svg('poster-' + name, 80, 100, '\n'.join(b))


windows = ''.join(f'<rect x="{x}" y="{y}" width="3" height="4" fill="#ffd866"/>'
                  for x, y in [(14, 52), (20, 60), (14, 68), (33, 44), (39, 52), (33, 64), (52, 58), (58, 66), (52, 74)])
poster('night-city', '<rect x="0" y="0" width="80" height="100" fill="#1d2452"/>'
       '<circle cx="56" cy="24" r="8" fill="#f3e9b5"/>'
       '<rect x="10" y="46" width="16" height="50" fill="#0d1030"/><rect x="29" y="36" width="16" height="60" fill="#151a40"/>'
       '<rect x="48" y="52" width="16" height="44" fill="#0d1030"/>' + windows)
poster('mountains', '<rect x="0" y="0" width="80" height="100" fill="#9fd3f0"/>'
       '<path d="M0 92 L24 40 L40 66 L56 30 L80 80 L80 100 L0 100 Z" fill="#7d8a99" stroke="#4a2f24" stroke-width="1.5"/>'
       '<path d="M18 53 L24 40 L30 52 Z M50 43 L56 30 L63 44 Z" fill="#ffffff"/>'
       '<ellipse cx="26" cy="22" rx="12" ry="5" fill="#ffffff"/>')
poster('space-cat', '<rect x="0" y="0" width="80" height="100" fill="#090a1a"/>'
       + ''.join(f'<circle cx="{x}" cy="{y}" r="1.2" fill="#ffffff"/>' for x, y in [(14, 16), (62, 20), (22, 80), (66, 74), (40, 14), (58, 88)])
       + '<circle cx="40" cy="52" r="20" fill="#bfe3ff" fill-opacity="0.35" stroke="#dfeaf5" stroke-width="2"/>'
       '<path d="M28 48 L30 36 L36 44 L44 44 L50 36 L52 48 Q52 62 40 62 Q28 62 28 48 Z" fill="#f29a3a" stroke="#4a2f24" stroke-width="1.5"/>'
       '<circle cx="35" cy="50" r="2" fill="#1b1b1b"/><circle cx="45" cy="50" r="2" fill="#1b1b1b"/>')
poster('old-map', '<rect x="0" y="0" width="80" height="100" fill="#e8d3a2"/>'
       '<path d="M16 30 Q26 18 38 28 Q44 40 30 46 Q14 44 16 30 Z" fill="#b7c98a" stroke="#6b4a2a" stroke-width="1.5"/>'
       '<path d="M44 60 Q60 52 66 66 Q62 82 48 78 Q38 70 44 60 Z" fill="#b7c98a" stroke="#6b4a2a" stroke-width="1.5"/>'
       '<path d="M30 40 Q40 56 54 66" fill="none" stroke="#8a3a2a" stroke-width="1.5" stroke-dasharray="3 3"/>'
       '<path d="M50 62 L58 70 M58 62 L50 70" stroke="#c0392b" stroke-width="3"/>')
poster('retro-game', '<rect x="0" y="0" width="80" height="100" fill="#111111"/>'
       + ''.join(f'<rect x="{20 + 4 * c}" y="{30 + 4 * r}" width="4" height="4" fill="#38e05a"/>'
                 for r, row in enumerate(['0010000100', '0001111000', '0011011100', '0111111110', '0101111010', '0100000010'])
                 for c, ch in enumerate(row) if ch == '1')
       + '<rect x="34" y="78" width="12" height="5" fill="#f3f3f3"/><rect x="14" y="14" width="24" height="4" fill="#ff4f8b"/>')
poster('sunflowers', '<rect x="0" y="0" width="80" height="100" fill="#6cc2f0"/>'
       '<rect x="0" y="62" width="80" height="38" fill="#4e9a3a"/>'
       + ''.join(f'<line x1="{x}" y1="{y}" x2="{x}" y2="100" stroke="#2f6b25" stroke-width="2"/>'
                 f'<circle cx="{x}" cy="{y}" r="8" fill="#ffcc1a" stroke="#4a2f24" stroke-width="1"/>'
                 f'<circle cx="{x}" cy="{y}" r="3.5" fill="#6b3b1a"/>' for x, y in [(20, 58), (40, 50), (60, 60)]))
poster('northern-lights', '<rect x="0" y="0" width="80" height="100" fill="#0b2233"/>'
       '<path d="M0 40 Q20 20 40 38 Q60 56 80 30" fill="none" stroke="#3cf08c" stroke-width="6" stroke-opacity="0.8"/>'
       '<path d="M0 54 Q24 36 44 52 Q64 66 80 46" fill="none" stroke="#56d6e8" stroke-width="4" stroke-opacity="0.6"/>'
       '<rect x="0" y="80" width="80" height="20" fill="#1c4760"/>'
       '<path d="M10 80 L16 64 L22 80 Z M58 80 L64 60 L70 80 Z" fill="#0a1a12"/>')
poster('signed-print', '<rect x="0" y="0" width="80" height="100" fill="#fbf8f0"/>'
       '<circle cx="34" cy="40" r="16" fill="#d9432f"/><rect x="38" y="44" width="24" height="28" fill="#2f5fa8" fill-opacity="0.85"/>'
       '<path d="M16 84 q6 -8 10 0 t10 0 t10 -2" fill="none" stroke="#222222" stroke-width="1.5"/>'
       '<text x="58" y="86" font-family="DejaVu Sans" font-size="7" fill="#555555">7/50</text>')

# --- figures: 40 x 60, standing on the board at the bottom
def figure(name, body):
    svg('figure-' + name, 40, 60, f'<g stroke="{INK}" stroke-width="2" stroke-linejoin="round">\n{body}\n</g>'
        '\n<ellipse cx="20" cy="57" rx="14" ry="2.5" fill="#000000" fill-opacity="0.2"/>')


figure('little-robot', '<rect x="11" y="30" width="18" height="24" rx="2" fill="#a9b4bd"/>'
       '<rect x="12" y="12" width="16" height="15" rx="2" fill="#c9d3da"/>'
       '<line x1="20" y1="12" x2="20" y2="5"/><circle cx="20" cy="5" r="2.5" fill="#ff5a4a"/>'
       '<circle cx="16" cy="19" r="2" fill="#35c6ff"/><circle cx="24" cy="19" r="2" fill="#35c6ff"/>')
figure('knight', '<rect x="12" y="28" width="16" height="26" rx="3" fill="#b8c0c8"/>'
       '<path d="M12 26 Q12 10 20 10 Q28 10 28 26 Z" fill="#d2d8de"/><rect x="14" y="18" width="12" height="3" fill="#333333"/>'
       '<path d="M20 10 Q26 2 30 6" fill="none" stroke="#d43a2f" stroke-width="4"/>'
       '<path d="M4 32 L14 32 L14 44 Q9 50 4 44 Z" fill="#2f5fa8"/>')
figure('dragon', '<path d="M8 54 Q6 34 18 30 Q30 28 30 44 Q30 54 22 54 Z" fill="#4caf50"/>'
       '<path d="M18 32 L6 16 L20 24 Z" fill="#7fd07f"/><circle cx="26" cy="22" r="7" fill="#4caf50"/>'
       '<circle cx="28" cy="20" r="1.5" fill="#111111" stroke="none"/><path d="M30 44 Q38 50 36 56" fill="none" stroke-width="3"/>'
       '<path d="M22 16 L24 10 L27 15" fill="#ffd23f"/>')
figure('astronaut', '<rect x="11" y="28" width="18" height="26" rx="5" fill="#f4f4f4"/>'
       '<circle cx="20" cy="19" r="10" fill="#f4f4f4"/><rect x="13" y="14" width="14" height="9" rx="4" fill="#2e6fd8"/>'
       '<rect x="16" y="34" width="8" height="6" fill="#e24a3b"/><line x1="29" y1="32" x2="35" y2="24" stroke-width="3"/>')
figure('wizard', '<path d="M9 54 L14 26 L26 26 L31 54 Z" fill="#6a3fb5"/>'
       '<circle cx="20" cy="22" r="6" fill="#f1c9a0"/><path d="M10 18 L20 0 L30 18 Z" fill="#4a2a8a"/>'
       '<path d="M18 48 L22 48 L20 44 Z" fill="#ffd23f"/><path d="M21 8 l1 2 l2 0 l-1.5 1.5 l0.5 2 l-2 -1 l-2 1 l0.5 -2 l-1.5 -1.5 l2 0 Z" fill="#ffd23f" stroke="none"/>'
       '<line x1="33" y1="20" x2="33" y2="54" stroke="#8e5632" stroke-width="2.5"/><circle cx="33" cy="18" r="3" fill="#7ff0ff"/>')
figure('samurai', '<path d="M10 54 L12 28 L28 28 L30 54 Z" fill="#9b2226"/>'
       '<rect x="12" y="34" width="16" height="4" fill="#1b1b1b"/><rect x="12" y="42" width="16" height="4" fill="#1b1b1b"/>'
       '<circle cx="20" cy="21" r="6" fill="#f1c9a0"/><path d="M10 20 Q20 6 30 20 Z" fill="#1b1b1b"/>'
       '<line x1="4" y1="50" x2="14" y2="30" stroke="#dfe6ea" stroke-width="2.5"/>')
figure('golden-cat', '<path d="M10 54 Q8 34 20 32 Q32 34 30 54 Z" fill="#e0b43a"/>'
       '<circle cx="20" cy="24" r="9" fill="#f0c94a"/><path d="M12 20 L13 10 L19 16 Z M28 20 L27 10 L21 16 Z" fill="#f0c94a"/>'
       '<path d="M30 34 L34 22 L36 24 L32 36 Z" fill="#f0c94a"/>'
       '<circle cx="17" cy="24" r="1.5" fill="#111111" stroke="none"/><circle cx="23" cy="24" r="1.5" fill="#111111" stroke="none"/>')
figure('crystal-owl', '<path d="M10 54 L8 32 L20 22 L32 32 L30 54 Z" fill="#a8e4f7" fill-opacity="0.8"/>'
       '<path d="M8 32 L12 16 L20 22 L28 16 L32 32" fill="#c9f1ff" fill-opacity="0.8"/>'
       '<circle cx="15" cy="28" r="4" fill="#ffffff"/><circle cx="25" cy="28" r="4" fill="#ffffff"/>'
       '<circle cx="15" cy="28" r="1.5" fill="#1d5f8a" stroke="none"/><circle cx="25" cy="28" r="1.5" fill="#1d5f8a" stroke="none"/>'
       '<path d="M20 32 L18 36 L22 36 Z" fill="#ffb347"/><path d="M12 40 L20 50 L28 40" fill="none" stroke="#ffffff"/>')

# --- a poster place's highlight: white, tinted by the place (yellow free, green chosen)
svg('poster-light', 90, 110,
    '<defs><radialGradient id="g"><stop offset="0.6" stop-color="#ffffff" stop-opacity="1"/>'
    '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
    '<rect x="0" y="0" width="90" height="110" rx="12" fill="url(#g)"/>')

# --- the figure rack: a board on two brackets with a low rail, for four figures
b = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">',
     '<rect x="3" y="36" width="94" height="10" rx="3" fill="#9a5f37"/>',
     '<path d="M14 46 L22 56 L22 46 Z M86 46 L78 56 L78 46 Z" fill="#7c4a2b"/>',
     '<rect x="3" y="4" width="8" height="34" rx="2" fill="#b7794a"/><rect x="89" y="4" width="8" height="34" rx="2" fill="#b7794a"/>',
     '<rect x="3" y="4" width="94" height="6" rx="2" fill="#b7794a"/>', '</g>']
svg('rack', 100, 60, '\n'.join(b))

# --- the junk where the rack will hang: a crooked plank, boxes and a tin
b = [f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">',
     '<path d="M4 52 L96 46 L96 54 L4 60 Z" fill="#8a7a68"/>',
     '<rect x="10" y="22" width="34" height="30" fill="#c89a5e"/><path d="M10 30 L44 30" stroke-width="1.5"/>',
     '<rect x="46" y="32" width="26" height="18" fill="#b88a50" transform="rotate(-6 59 41)"/>',
     '<rect x="76" y="30" width="12" height="17" rx="2" fill="#a7adb3"/><ellipse cx="82" cy="30" rx="6" ry="2" fill="#c6ccd1"/>',
     '<path d="M18 22 L26 14 L34 22" fill="none" stroke-width="1.5"/>', '</g>']
svg('junk', 100, 60, '\n'.join(b))

# --- the New Year tree: three green tiers, a star, baubles and a red pot
b = [f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">',
     '<rect x="34" y="120" width="22" height="18" rx="2" fill="#c0392b"/>',
     '<path d="M45 16 L74 58 L16 58 Z" fill="#2f8f46"/>',
     '<path d="M45 40 L82 90 L8 90 Z" fill="#2a8040"/>',
     '<path d="M45 66 L88 122 L2 122 Z" fill="#24723a"/>',
     '<path d="M45 2 l4 8 l9 1 l-7 6 l2 9 l-8 -5 l-8 5 l2 -9 l-7 -6 l9 -1 Z" fill="#ffd23f"/>', '</g>']
b += [f'<circle cx="{x}" cy="{y}" r="4" fill="{c}" stroke="{INK}" stroke-width="1"/>'
      for x, y, c in [(38, 50, '#e24a3b'), (56, 76, '#3a8ee2'), (30, 82, '#ffd23f'), (62, 106, '#e24a3b'),
                      (24, 112, '#3a8ee2'), (46, 98, '#f29a3a')]]
svg('new-year-tree', 90, 140, '\n'.join(b))
