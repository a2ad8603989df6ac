#!/usr/bin/env python3
"""Draws content/textures/icons/<item>.png: one 96 x 96 icon per equipment item, a plate in
the item's star colour (1 grey ... 5 gold) with the item's own silhouette in white, so no two
items look alike on the reveal strip. Standard library only:  python3 scripts/art/item_icons.py
"""
import json
import math
import os
import struct
import zlib

SIZE = 96
SAMPLES = 4  # per axis, for smooth edges
HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
STAR_COLOURS = {1: (150, 156, 166), 2: (67, 176, 92), 3: (47, 128, 237), 4: (155, 81, 224), 5: (236, 178, 24)}
WHITE = (255, 255, 255)
DARK = (40, 44, 60)


# Shapes in a 0..1 square, y down. Each is a test of a point.
def rect(cx, cy, w, h, angle=0.0):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return abs(u) <= w / 2 and abs(v) <= h / 2
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def half_disc(cx, cy, r):
    return lambda x, y: y <= cy and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(*points):
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def ring(cx, cy, r, width):
    return lambda x, y: r - width <= math.hypot(x - cx, y - cy) <= r


# Each item: (colour, shape) layers, the later on top.
ICONS = {
    "P_Cap": [(WHITE, half_disc(0.5, 0.6, 0.26)), (WHITE, rect(0.62, 0.62, 0.5, 0.07)), (DARK, rect(0.5, 0.5, 0.04, 0.18))],
    "P_Vest": [(WHITE, polygon((0.3, 0.25), (0.42, 0.25), (0.5, 0.45), (0.58, 0.25), (0.7, 0.25), (0.74, 0.78), (0.26, 0.78)))],
    "P_Helmet": [(WHITE, half_disc(0.5, 0.62, 0.3)), (WHITE, rect(0.5, 0.67, 0.6, 0.1)), (DARK, rect(0.5, 0.5, 0.36, 0.06))],
    "P_Boots": [(WHITE, polygon((0.22, 0.25), (0.38, 0.25), (0.38, 0.62), (0.5, 0.62), (0.5, 0.76), (0.22, 0.76))),
                (WHITE, polygon((0.55, 0.25), (0.71, 0.25), (0.71, 0.62), (0.83, 0.62), (0.83, 0.76), (0.55, 0.76)))],
    "P_Chainmail": [(WHITE, rect(0.5, 0.52, 0.46, 0.52))] +
                   [(DARK, circle(0.33 + 0.085 * i, 0.33 + 0.085 * j, 0.022)) for i in range(5) for j in range(5)],
    "P_Barrel": [(WHITE, rect(0.5, 0.5, 0.44, 0.58)), (WHITE, circle(0.5, 0.5, 0.3)),
                 (DARK, rect(0.5, 0.34, 0.6, 0.05)), (DARK, rect(0.5, 0.66, 0.6, 0.05))],
    "P_Knight": [(WHITE, rect(0.5, 0.57, 0.42, 0.42)), (WHITE, half_disc(0.5, 0.4, 0.21)),
                 (WHITE, polygon((0.46, 0.2), (0.54, 0.2), (0.66, 0.08), (0.5, 0.14))),
                 (DARK, rect(0.5, 0.52, 0.32, 0.05)), (DARK, rect(0.5, 0.6, 0.05, 0.2))],
    "P_GoldArmor": [(WHITE, polygon((0.32, 0.3), (0.68, 0.3), (0.64, 0.78), (0.5, 0.84), (0.36, 0.78))),
                    (WHITE, circle(0.3, 0.32, 0.11)), (WHITE, circle(0.7, 0.32, 0.11)),
                    (DARK, polygon((0.5, 0.42), (0.56, 0.52), (0.5, 0.62), (0.44, 0.52)))],
    "W_Stick": [(WHITE, rect(0.5, 0.5, 0.08, 0.7, 45))],
    "W_Bat": [(WHITE, polygon((0.24, 0.8), (0.3, 0.86), (0.8, 0.32), (0.68, 0.2))), (WHITE, circle(0.74, 0.26, 0.085))],
    "W_Pan": [(WHITE, circle(0.42, 0.42, 0.24)), (DARK, circle(0.42, 0.42, 0.17)), (WHITE, rect(0.7, 0.7, 0.08, 0.34, -45))],
    "W_Sword": [(WHITE, polygon((0.78, 0.16), (0.84, 0.22), (0.42, 0.64), (0.36, 0.58))),
                (WHITE, rect(0.38, 0.62, 0.3, 0.07, -45)), (WHITE, rect(0.27, 0.73, 0.07, 0.18, -45))],
    "W_Axe": [(WHITE, rect(0.5, 0.52, 0.07, 0.7, 30)), (WHITE, polygon((0.5, 0.18), (0.8, 0.2), (0.86, 0.34), (0.76, 0.5), (0.58, 0.38)))],
    "W_Hammer": [(WHITE, rect(0.5, 0.55, 0.08, 0.62, -30)), (WHITE, rect(0.62, 0.3, 0.46, 0.2, -30)), (DARK, rect(0.62, 0.3, 0.05, 0.2, -30))],
    "W_Tentacle": [(WHITE, circle(0.28 + 0.5 * t, 0.78 - 0.56 * t + 0.12 * math.sin(6 * t), 0.11 * (1 - 0.7 * t)))
                   for t in [i / 11 for i in range(12)]],
    "W_GoldMace": [(WHITE, rect(0.38, 0.62, 0.08, 0.56, 45)), (WHITE, circle(0.64, 0.36, 0.16))] +
                  [(WHITE, polygon((0.64 + 0.13 * math.cos(a - 0.35), 0.36 + 0.13 * math.sin(a - 0.35)),
                                   (0.64 + 0.27 * math.cos(a), 0.36 + 0.27 * math.sin(a)),
                                   (0.64 + 0.13 * math.cos(a + 0.35), 0.36 + 0.13 * math.sin(a + 0.35))))
                   for a in [k * math.pi / 4 for k in range(8)]],
}


def plate(x, y):
    """The rounded plate: inside, and whether on its darker rim."""
    r, inset = 0.16, 0.04
    qx, qy = max(abs(x - 0.5) - (0.5 - inset - r), 0), max(abs(y - 0.5) - (0.5 - inset - r), 0)
    d = math.hypot(qx, qy)
    return d <= r, d >= r - 0.035 or max(abs(x - 0.5), abs(y - 0.5)) >= 0.5 - inset - 0.035


def draw(layers, star):
    base = STAR_COLOURS[star]
    rim = tuple(int(c * 0.7) for c in base)
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = (px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE
                    inside, on_rim = plate(x, y)
                    if not inside:
                        continue
                    colour = rim if on_rim else base
                    for paint, shape in layers:
                        if shape(x, y):
                            colour = paint
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
                    acc[3] += 255
            n = SAMPLES * SAMPLES
            alpha = acc[3] // n
            cover = max(1, acc[3] // 255)
            row += bytes((acc[0] // cover, acc[1] // cover, acc[2] // cover, alpha))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(chunk(b"IEND", b""))


def main():
    with open(os.path.join(CONTENT, "data", "EquipmentData.json")) as f:
        rows = json.load(f)["rows"]
    for row in rows:
        key = row["itemKey"]
        write_png(os.path.join(CONTENT, "textures", "icons", key + ".png"), draw(ICONS[key], row["star"]))
    print(f"icons drawn: {len(rows)}")


if __name__ == "__main__":
    main()
