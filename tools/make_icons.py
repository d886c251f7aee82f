#!/usr/bin/env python3
"""Draws the game's launcher icon: a pale moon over a dark city skyline, a zombie's head and
shoulders in front with two red eyes, on a rounded night-blue square. Writes
packaging/icons/nightfall-SIZE.png for each SIZE below (RGBA PNG, written with zlib only).

    tools/make_icons.py          # from the repository root
"""

import math
import os
import struct
import zlib

SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
SAMPLES = 4  # samples per pixel along each axis (anti-aliasing)

# The scene on a unit square, y pointing down.
CORNER = 0.18
MOON = (0.66, 0.32, 0.19)
CRATERS = [(0.60, 0.27, 0.045), (0.72, 0.39, 0.035), (0.71, 0.25, 0.025)]
# Buildings: (left, right, top); each reaches the bottom edge.
BUILDINGS = [
    (0.00, 0.13, 0.62), (0.12, 0.22, 0.52), (0.21, 0.30, 0.66), (0.29, 0.42, 0.47),
    (0.41, 0.50, 0.58), (0.49, 0.62, 0.55), (0.61, 0.70, 0.43), (0.69, 0.80, 0.60),
    (0.79, 0.88, 0.50), (0.87, 1.00, 0.64),
]
# Lit windows (left, top, size): dim amber squares in the skyline.
WINDOWS = [(0.33, 0.53, 0.03), (0.37, 0.60, 0.03), (0.64, 0.50, 0.025), (0.83, 0.56, 0.03),
           (0.52, 0.62, 0.03), (0.15, 0.58, 0.025), (0.91, 0.70, 0.025)]
HEAD = (0.36, 0.755, 0.125)
SHOULDERS = (0.36, 1.02, 0.28, 0.17)  # centre x, centre y, half width, half height
EYES = [(0.315, 0.745), (0.405, 0.745)]
EYE_RADIUS = 0.03

SKY_TOP = (10, 14, 40)
SKY_LOW = (62, 26, 48)
MOON_LIGHT = (238, 233, 208)
MOON_SHADE = (206, 200, 178)
CITY = (22, 20, 36)
WINDOW = (150, 104, 40)
ZOMBIE = (2, 2, 4)
EYE = (255, 44, 30)


def inside_rounded_square(x, y):
    dx = max(CORNER - x, 0.0, x - (1.0 - CORNER))
    dy = max(CORNER - y, 0.0, y - (1.0 - CORNER))
    return dx * dx + dy * dy <= CORNER * CORNER


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def colour_at(x, y):
    """The scene's colour at (x, y), front to back."""
    for ex, ey in EYES:
        if (x - ex) ** 2 + ((y - ey) * 1.4) ** 2 <= EYE_RADIUS * EYE_RADIUS:
            return EYE
    hx, hy, hr = HEAD
    sx, sy, sw, sh = SHOULDERS
    if (x - hx) ** 2 + (y - hy) ** 2 <= hr * hr or \
            ((x - sx) / sw) ** 2 + ((y - sy) / sh) ** 2 <= 1.0:
        # A red glow round the eyes on the face.
        glow = max(0.0, 1.0 - min(math.hypot(x - ex, y - ey) for ex, ey in EYES) / 0.07)
        return mix(ZOMBIE, (120, 16, 12), glow * glow)
    for left, right, top in BUILDINGS:
        if left <= x < right and y >= top:
            for wx, wy, ws in WINDOWS:
                if wx <= x < wx + ws and wy <= y < wy + ws:
                    return WINDOW
            return CITY
    mx, my, mr = MOON
    d = math.hypot(x - mx, y - my)
    if d <= mr:
        for cx, cy, cr in CRATERS:
            if math.hypot(x - cx, y - cy) <= cr:
                return MOON_SHADE
        return MOON_LIGHT
    sky = mix(SKY_TOP, SKY_LOW, min(1.0, max(0.0, (y - 0.1) / 0.6)))
    halo = max(0.0, 1.0 - (d - mr) / 0.16)
    return mix(sky, (120, 124, 150), 0.5 * halo * halo)


def render(size):
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    if inside_rounded_square(x, y):
                        c = colour_at(x, y)
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1.0
            if a > 0:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / n)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        path = os.path.join(out, "nightfall-%d.png" % size)
        with open(path, "wb") as f:
            f.write(png(size, render(size)))
        print(path)


if __name__ == "__main__":
    main()
