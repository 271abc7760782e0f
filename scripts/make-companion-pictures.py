#!/usr/bin/env python3
# Writes the pictures of the pillows and of the hologram companion (data/room/*.svg), 100 px to
# a world unit, in the room's look: each pillow's front and back side, and the companion, a
# small figure of light drawn in flat colours on black so that the hologram keys the black away.
# Run it after changing them: python3 scripts/make-companion-pictures.py
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')
INK = '#4a2f24'


def svg(name, w, h, body):
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


# --- the pillows: a soft cushion 70 x 40 px; the back side is a shade darker with its own pattern
PILLOWS = [
    # name, cloth, shade, pattern
    ('pillow-1', '#f4efe4', '#d9d0bf', 'seam'),      # plain cotton
    ('pillow-2', '#f3c6cf', '#d9a2ae', 'dots'),      # soft
    ('pillow-3', '#cfe3f2', '#a8c6de', 'feather'),   # feather, a companion lives in it
    ('pillow-4', '#b8d8b0', '#94bb8b', 'ridges'),    # orthopedic
    ('pillow-5', '#e9d27a', '#c9ae4f', 'sheen'),     # silk, a companion lives in it
]
W, H = 70, 40


def cushion(fill):
    return (f'<path d="M6 8 Q35 0 64 8 Q70 20 64 32 Q35 40 6 32 Q0 20 6 8 Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')


def pattern(kind, colour):
    if kind == 'seam':
        return f'<path d="M12 20 Q35 16 58 20" fill="none" stroke="{colour}" stroke-width="2" stroke-dasharray="3 3"/>'
    if kind == 'dots':
        return '\n'.join(f'<circle cx="{x}" cy="{y}" r="2.2" fill="{colour}"/>'
                         for x in range(16, 60, 10) for y in (14, 26))
    if kind == 'feather':
        return (f'<path d="M22 28 Q35 8 50 12" fill="none" stroke="{colour}" stroke-width="2"/>'
                + ''.join(f'<path d="M{30+i*4} {20-i*2} l-4 -5" stroke="{colour}" stroke-width="1.5"/>'
                          for i in range(4)))
    if kind == 'ridges':
        return '\n'.join(f'<path d="M{x} 10 Q{x+2} 20 {x} 30" fill="none" stroke="{colour}" stroke-width="2"/>'
                         for x in range(16, 60, 8))
    return f'<path d="M14 14 Q30 8 46 14" fill="none" stroke="#fff6cf" stroke-width="3" opacity="0.8"/>'


for name, cloth, shade, kind in PILLOWS:
    svg(name + '-front', W, H, cushion(cloth) + '\n' + pattern(kind, shade))
    svg(name + '-back', W, H, cushion(shade) + '\n' + pattern(kind, cloth))

# --- the companion: a little round spirit with big eyes and a wispy tail, on black (keyed away)
W, H = 60, 90
b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="#000000"/>',
     '<path d="M30 6 Q54 8 52 38 Q50 58 40 66 Q36 80 30 86 Q26 76 22 68 Q8 58 8 38 Q6 8 30 6 Z" fill="#f2f8ff"/>',
     '<path d="M30 14 Q46 16 45 38 Q44 52 30 56 Q16 52 15 38 Q14 16 30 14 Z" fill="#c9dcf0"/>',
     '<ellipse cx="23" cy="34" rx="4" ry="6" fill="#1f2a38"/>',
     '<ellipse cx="37" cy="34" rx="4" ry="6" fill="#1f2a38"/>',
     '<circle cx="24" cy="32" r="1.5" fill="#ffffff"/>',
     '<circle cx="38" cy="32" r="1.5" fill="#ffffff"/>',
     '<path d="M25 45 Q30 49 35 45" fill="none" stroke="#1f2a38" stroke-width="2" stroke-linecap="round"/>',
     '<path d="M10 40 Q2 34 6 26" fill="none" stroke="#f2f8ff" stroke-width="4" stroke-linecap="round"/>',
     '<path d="M50 40 Q58 34 54 26" fill="none" stroke="#f2f8ff" stroke-width="4" stroke-linecap="round"/>']
svg('companion', W, H, '\n'.join(b))
