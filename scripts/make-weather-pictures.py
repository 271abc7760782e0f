#!/usr/bin/env python3
"""Draws the weather's pictures for the room's window into data/room/: the cloud layers by day
and by night, rain, snow, mist and the lightning flash. Each is a transparent picture the size
of the window's view (210 x 150); the clouds repeat sideways so that they can drift."""
import os
import random

W, H = 210, 150
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')


def svg(name, body):
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n')
        f.write(body)
        f.write('\n</svg>\n')


def clouds(seed, colour, opacity, count, low):
    """Puffs of cloud; a puff cut by the right edge is drawn again at the left so the picture
    tiles without a seam."""
    rnd = random.Random(seed)
    puffs = []
    for _ in range(count):
        cx, cy = rnd.uniform(0, W), rnd.uniform(10, low)
        rx, ry = rnd.uniform(22, 46), rnd.uniform(8, 16)
        for shift in (0, -W, W):
            x = cx + shift
            if x + rx < 0 or x - rx > W:
                continue
            puffs.append(f'<ellipse cx="{x:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}"/>')
    return f'<g fill="{colour}" opacity="{opacity}">' + ''.join(puffs) + '</g>'


def streaks(seed, count, colour, length, slant, width):
    rnd = random.Random(seed)
    lines = []
    for _ in range(count):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        lines.append(f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x + slant:.1f}" y2="{y + length:.1f}"/>')
    return f'<g stroke="{colour}" stroke-width="{width}" stroke-linecap="round">' + ''.join(lines) + '</g>'


def flakes(seed, count):
    rnd = random.Random(seed)
    dots = [f'<circle cx="{rnd.uniform(0, W):.1f}" cy="{rnd.uniform(0, H):.1f}" r="{rnd.uniform(1, 2.4):.1f}"/>'
            for _ in range(count)]
    return '<g fill="#ffffff" opacity="0.9">' + ''.join(dots) + '</g>'


# Cloud layers: a few light ones, a grey sky, a heavy storm sky; and the same by night.
svg('clouds-light', clouds(1, '#ffffff', 0.8, 6, 60))
svg('clouds-grey', clouds(2, '#c8ccd2', 0.9, 14, 90))
svg('clouds-dark', clouds(3, '#6c7178', 0.95, 18, 110))
svg('clouds-night', clouds(4, '#4a5068', 0.85, 12, 90))
svg('clouds-night-dark', clouds(5, '#2c3040', 0.95, 18, 110))
# What falls and what hangs in the air.
svg('rain', streaks(6, 70, '#a8c4e0', 9, -2, 1))
svg('drizzle', streaks(7, 40, '#b8d0e6', 5, -1, 0.8))
svg('snow', flakes(8, 80))
svg('mist', '<g fill="#e8ecef" opacity="0.35">' + ''.join(
    f'<rect x="0" y="{y}" width="{W}" height="14" rx="7"/>' for y in range(30, H, 26)) + '</g>')
# The lightning: a bolt and the light it throws over the sky.
svg('lightning', '<rect width="210" height="150" fill="#f4f6ff" opacity="0.35"/>'
    '<polyline points="120,0 104,48 122,52 96,112 134,58 114,54 132,0" fill="#fffbe0" stroke="#ffffff" stroke-width="1"/>')
