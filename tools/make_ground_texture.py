#!/usr/bin/env python3
"""Writes assets/textures/ground.png, the arena's ground: one seamless tile of a worn car park.

The tile covers TILE_METRES x TILE_METRES of ground (the ground's material repeats it every
that many metres on the world's XZ plane): grainy asphalt with aggregate and tar patches,
cracks, a row of parking bays, a dashed lane line, and a planted island with a kerb beyond
the bays' backs (so the islands sit on a 16 m grid across the arena, off its centre). Every
layer wraps around the tile's edges, so copies join without a seam. Pure Python (zlib for the
PNG), seeded, so the same file comes out every time.
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "textures", "ground.png")
SIZE = 1024          # pixels a side
TILE_METRES = 16.0   # the material's textureTiling
PX = SIZE / TILE_METRES

rng = random.Random(1717)


def lattice(period):
    return [[rng.random() for _ in range(period)] for _ in range(period)]


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


def noise_layer(period):
    """Tileable value noise: `period` cells across the tile, one value per pixel."""
    grid = lattice(period)
    cell = SIZE / period
    # Per column: lattice column indices and weights (shared by every row).
    cols = []
    for x in range(SIZE):
        fx = x / cell
        ix = int(fx)
        cols.append((ix % period, (ix + 1) % period, smooth(fx - ix)))
    out = []
    for y in range(SIZE):
        fy = y / cell
        iy = int(fy)
        wy = smooth(fy - iy)
        r0 = grid[iy % period]
        r1 = grid[(iy + 1) % period]
        row = [0.0] * SIZE
        for x, (a, b, wx) in enumerate(cols):
            top = r0[a] + (r0[b] - r0[a]) * wx
            bot = r1[a] + (r1[b] - r1[a]) * wx
            row[x] = top + (bot - top) * wy
        out.append(row)
    return out


def fractal(periods, weights):
    layers = [noise_layer(p) for p in periods]
    total = sum(weights)
    return [[sum(w * layer[y][x] for layer, w in zip(layers, weights)) / total
             for x in range(SIZE)] for y in range(SIZE)]


def wrap_delta(a, b):
    d = (a - b) % SIZE
    return d - SIZE if d > SIZE / 2 else d


print("noise...")
broad = fractal([4, 8, 16], [4, 2, 1])     # stains, wear
fine = fractal([64, 128], [1, 1])          # surface texture
grass_noise = fractal([16, 32, 64], [3, 2, 1])

# ---- Asphalt ----
print("asphalt...")
img = [[None] * SIZE for _ in range(SIZE)]
for y in range(SIZE):
    for x in range(SIZE):
        b = broad[y][x]
        f = fine[y][x]
        v = 0.30 + (b - 0.5) * 0.16 + (f - 0.5) * 0.10 + (rng.random() - 0.5) * 0.07
        if rng.random() < 0.025:  # light aggregate
            v += 0.10 + rng.random() * 0.12
        img[y][x] = [v * 0.98, v, v * 1.03]

# Tar patches: a little darker, smoother blobs (kept faint, so they never read as shadows).
for _ in range(4):
    cx, cy = rng.random() * SIZE, rng.random() * SIZE
    rx, ry = (0.6 + rng.random() * 1.6) * PX, (0.4 + rng.random() * 1.0) * PX
    for y in range(int(cy - ry) - 2, int(cy + ry) + 3):
        for x in range(int(cx - rx) - 2, int(cx + rx) + 3):
            px, py = x % SIZE, y % SIZE
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 + (fine[py][px] - 0.5) * 0.6
            if d < 1.0:
                c = img[py][px]
                k = 0.82 if d < 0.85 else 0.9
                img[py][px] = [c[0] * k, c[1] * k, c[2] * k]


def darken_dot(x, y, radius, amount):
    r = int(math.ceil(radius))
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            d = math.hypot(dx, dy)
            if d <= radius:
                px, py = int(x + dx) % SIZE, int(y + dy) % SIZE
                k = 1.0 - amount * (1.0 - d / (radius + 0.5))
                c = img[py][px]
                img[py][px] = [c[0] * k, c[1] * k, c[2] * k]


def crack(x, y, angle, length, width, depth=0):
    """A wandering dark line, with branches."""
    for _ in range(int(length)):
        angle += (rng.random() - 0.5) * 0.5
        x += math.cos(angle)
        y += math.sin(angle)
        darken_dot(x, y, width, 0.5)
        if depth < 2 and rng.random() < 0.012:
            crack(x, y, angle + (rng.random() - 0.5) * 2.4, length * 0.35, max(0.6, width * 0.7),
                  depth + 1)


print("cracks...")
for _ in range(9):
    crack(rng.random() * SIZE, rng.random() * SIZE, rng.random() * 2 * math.pi,
          (2.0 + rng.random() * 4.0) * PX, 0.9 + rng.random() * 0.6)

# ---- Paint ----
print("paint...")
WHITE = (0.86, 0.85, 0.80)
YELLOW = (0.85, 0.68, 0.22)


def paint_rect(x0, y0, x1, y1, colour):
    """Worn paint over metres [x0, x1) x [y0, y1), wrapping."""
    for y in range(int(y0 * PX), int(y1 * PX)):
        for x in range(int(x0 * PX), int(x1 * PX)):
            px, py = x % SIZE, y % SIZE
            wear = fine[py][px] * 0.8 + broad[py][px] * 0.5 + rng.random() * 0.3
            if wear < 0.62:
                continue
            a = min(1.0, (wear - 0.62) * 3.0) * 0.85
            c = img[py][px]
            img[py][px] = [c[i] + (colour[i] - c[i]) * a for i in range(3)]


LINE = 0.12
# A row of six parking bays, 5 m deep, with the line across their backs.
BAY_TOP, BAY_BOTTOM = 3.0, 8.0
for i in range(7):
    x = i * TILE_METRES / 6.0 + 0.4
    paint_rect(x - LINE / 2, BAY_TOP, x + LINE / 2, BAY_BOTTOM, WHITE)
paint_rect(0.0, BAY_BOTTOM, TILE_METRES, BAY_BOTTOM + LINE, WHITE)
# The lane's dashed centre line.
for i in range(4):
    x = i * 4.0 + 1.0
    paint_rect(x, 1.0, x + 2.0, 1.0 + LINE * 1.2, YELLOW)

# ---- The planted island beyond the bays, with its kerb ----
print("grass...")
ISLAND_U, ISLAND_V = TILE_METRES / 2, 12.6
ISLAND = 2.3 * PX
KERB = 0.16 * PX
for y in range(SIZE):
    for x in range(SIZE):
        dx = wrap_delta(x, ISLAND_U * PX)
        dy = wrap_delta(y, ISLAND_V * PX)
        # A rounded square island, its edge roughened by noise.
        d = (abs(dx) ** 4 + abs(dy) ** 4) ** 0.25
        g = grass_noise[y][x]
        edge = ISLAND + (g - 0.5) * 0.1 * PX
        if d < edge - KERB:
            lush = g + (fine[y][x] - 0.5) * 0.8 + (rng.random() - 0.5) * 0.35
            soil = d > edge - KERB - 0.25 * PX and rng.random() < 0.5
            if soil or lush < 0.28:
                v = 0.22 + rng.random() * 0.06
                img[y][x] = [v * 1.15, v * 0.95, v * 0.7]
            else:
                v = 0.5 + lush * 0.5
                img[y][x] = [0.16 * v, 0.36 * v, 0.10 * v]
        elif d < edge:
            v = 0.55 + (fine[y][x] - 0.5) * 0.2 + (rng.random() - 0.5) * 0.06
            img[y][x] = [v, v * 0.99, v * 0.95]

# Weeds in some cracks and along the kerb: small green tufts on dark pixels.
for _ in range(500):
    x, y = rng.randrange(SIZE), rng.randrange(SIZE)
    c = img[y][x]
    if sum(c) < 0.5 and c[1] <= c[0] * 1.1:
        for _ in range(rng.randint(3, 9)):
            px, py = (x + rng.randint(-2, 2)) % SIZE, (y + rng.randint(-2, 2)) % SIZE
            v = 0.5 + rng.random() * 0.5
            img[py][px] = [0.14 * v, 0.30 * v, 0.09 * v]


# ---- PNG ----
def png(pixels):
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for c in row:
            for v in c:
                raw.append(max(0, min(255, int(v * 255 + 0.5))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, "wb") as f:
    f.write(png(img))
print("wrote", os.path.normpath(OUT))
