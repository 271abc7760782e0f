# Writes the computer models that stand on the desk (data/room/computer-*.svg) and the
# holographic computer's projected keyboard, in the room's style, 100 px to a world unit.
# Each model covers the desk's own monitor: the picture's area is the desk picture's
# x 25..145, y 6..102. Run it after changing their look: python3 scripts/make-computer-pictures.py
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'room')
INK = '#4a2f24'
def svg(name, w, h, body):
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')
W, H = 120, 96
def model(name, parts):
    svg(name, W, H, f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">\n' + '\n'.join(parts) + '\n</g>')

# 1: a desktop computer, a square monitor on a foot
model('computer-1', [
    '<rect x="2" y="2" width="116" height="78" rx="6" fill="#2f3440"/>',
    '<rect x="10" y="9" width="100" height="64" rx="2" fill="#22303a"/>',
    '<rect x="52" y="80" width="16" height="8" fill="#2f3440"/>',
    '<rect x="36" y="87" width="48" height="7" rx="3" fill="#2f3440"/>',
    '<circle cx="108" cy="76" r="1.5" fill="#86b35c" stroke="none"/>'])
# 2: a gaming laptop with a glowing stripe
model('computer-2', [
    '<rect x="6" y="8" width="108" height="74" rx="5" fill="#3b2f4a"/>',
    '<rect x="13" y="14" width="94" height="60" rx="2" fill="#22303a"/>',
    '<rect x="0" y="80" width="120" height="12" rx="3" fill="#4c3d5e"/>',
    '<rect x="20" y="84" width="80" height="3" fill="#e05a7a" stroke="none"/>'])
# 3: a workstation, one wide monitor
model('computer-3', [
    '<rect x="0" y="0" width="120" height="82" rx="5" fill="#1f2530"/>',
    '<rect x="6" y="6" width="108" height="70" rx="2" fill="#22303a"/>',
    '<rect x="50" y="82" width="20" height="6" fill="#1f2530"/>',
    '<rect x="30" y="88" width="60" height="6" rx="3" fill="#1f2530"/>'])
# 4: the holographic computer, a dark glass slab with a projector in front
model('computer-4', [
    '<rect x="4" y="2" width="112" height="78" rx="10" fill="#1b2a33" opacity="0.95"/>',
    '<rect x="10" y="8" width="100" height="66" rx="8" fill="none" stroke="#5fd6e8" stroke-width="2" opacity="0.7"/>',
    '<ellipse cx="60" cy="88" rx="26" ry="6" fill="#2b3a44"/>',
    '<ellipse cx="60" cy="86" rx="8" ry="3" fill="#9ff0fb" stroke="none"/>'])
# The keyboard the holographic computer projects on the desk
svg('holo-keyboard', 110, 24, '<rect x="2" y="2" width="106" height="20" rx="4" fill="#5fd6e8" opacity="0.45" stroke="#9ff0fb" stroke-width="2"/>' +
    ''.join(f'<rect x="{8 + 10 * i}" y="7" width="7" height="5" fill="#d8fbff" opacity="0.7"/>' for i in range(10)))
