#!/usr/bin/env python3
"""Writes assets/ui/DamageVignette.png, the HUD's red edge when the player is struck.

White pixels whose alpha rises from a clear centre to the edges and corners; the HUD image
tints it red and scales its alpha with the blow. Stretched over the screen, the clear middle
follows the screen's shape. Plain zlib and struct, so no imaging library is needed.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "ui", "DamageVignette.png")
SIZE = 256
INNER = 0.5   # distance from the centre (1 = an edge's middle) where the red starts
OUTER = 1.25  # distance where it is full


def alpha(x, y):
    u = (x + 0.5) / SIZE * 2.0 - 1.0
    v = (y + 0.5) / SIZE * 2.0 - 1.0
    d = math.sqrt(u * u + v * v)
    t = min(max((d - INNER) / (OUTER - INNER), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            rows += bytes((255, 255, 255, round(255 * alpha(x, y))))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
