#!/usr/bin/env python3
"""Draws the emoji sheet (content/textures/emoji/EmojiSheet.png): ten faces in a 5 x 2 grid of
128-pixel cells, made of simple shapes with anti-aliased edges. Standard library only.

The cell order is the row order of content/Data/EmojiSheet.json; run it again after changing
a face:  python3 scripts/art/emoji_sheet.py
"""
import math
import os
import struct
import zlib

CELL = 128
COLS, ROWS = 5, 2
W, H = CELL * COLS, CELL * ROWS
KEYS = ["Cute", "Bad", "Sad", "Angry", "Happy", "Sick", "Silent", "Good", "Unhappy", "Fear"]

pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(W * H)]


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def paint(ox, oy, bounds, distance, colour, alpha=1.0):
    """Lays `colour` over the cell at (ox, oy) where the signed distance is below zero."""
    x0, y0, x1, y1 = bounds
    for y in range(max(0, int(y0) - 1), min(CELL, int(y1) + 2)):
        for x in range(max(0, int(x0) - 1), min(CELL, int(x1) + 2)):
            cover = min(1.0, max(0.0, 0.5 - distance(x + 0.5, y + 0.5))) * alpha
            if cover <= 0.0:
                continue
            p = pixels[(oy + y) * W + ox + x]
            out_a = cover + p[3] * (1.0 - cover)
            for i in range(3):
                p[i] = (colour[i] * cover + p[i] * p[3] * (1.0 - cover)) / out_a
            p[3] = out_a


def circle(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)
    return (cx - rx, cy - ry, cx + rx, cy + ry), d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - width / 2
    pad = width / 2
    return (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad), d


def arc(cx, cy, r, start_deg, end_deg, width):
    """A stroke along a circle, angles in degrees with y pointing down the picture."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    pad = r + width
    return (cx - pad, cy - pad, cx + pad, cy + pad), d


def half_disc(cx, cy, r):
    """The lower half of a disc: an open smiling mouth."""
    def d(x, y):
        return max(math.hypot(x - cx, y - cy) - r, cy - y)
    return (cx - r, cy, cx + r, cy + r), d


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return (x0, y0, x1, y1), d


def drop(cx, cy, r):
    """A tear or sweat drop: a disc with a point on top."""
    def d(x, y):
        body = math.hypot(x - cx, y - cy) - r
        tip = segment(cx, cy - 2.2 * r, cx, cy, 0.1)[1](x, y)
        return min(body, max(tip - r * max(0.0, (y - (cy - 2.2 * r)) / (2.2 * r)), -body - 0.5))
    return (cx - r, cy - 2.4 * r, cx + r, cy + r), d


INK = rgb("3A2410")
WHITE = (1.0, 1.0, 1.0)
YELLOW, RIM = rgb("FFC83D"), rgb("D08A10")


def face(ox, oy, fill=YELLOW, rim=RIM):
    paint(ox, oy, *circle(64, 66, 58), rim)
    paint(ox, oy, *circle(64, 64, 54), fill)
    # a soft highlight on the upper left, as on a glossy toy
    paint(ox, oy, *ellipse(46, 38, 20, 11), WHITE, 0.35)


def dot_eyes(ox, oy, y=54, r=7):
    for x in (44, 84):
        paint(ox, oy, *circle(x, y, r), INK)


def cute(ox, oy):
    face(ox, oy)
    for x in (44, 84):
        paint(ox, oy, *circle(x, 56, 13), INK)
        paint(ox, oy, *circle(x - 4, 51, 5), WHITE)
        paint(ox, oy, *circle(x + 4, 61, 2.5), WHITE)
    for x in (30, 98):
        paint(ox, oy, *ellipse(x, 78, 11, 7), rgb("FF7FA0"), 0.8)
    paint(ox, oy, *arc(58, 82, 6, 20, 160, 4), INK)
    paint(ox, oy, *arc(70, 82, 6, 20, 160, 4), INK)


def bad(ox, oy):
    face(ox, oy, rgb("E7D14A"), rgb("A89320"))
    paint(ox, oy, *segment(32, 48, 54, 56, 6), INK)
    paint(ox, oy, *segment(96, 48, 74, 56, 6), INK)
    dot_eyes(ox, oy, 62, 6)
    paint(ox, oy, *box(38, 82, 90, 100, 6), INK)
    paint(ox, oy, *box(42, 85, 86, 97, 3), WHITE)
    for x in (53, 64, 75):
        paint(ox, oy, *segment(x, 85, x, 97, 2.5), INK)


def sad(ox, oy):
    face(ox, oy)
    paint(ox, oy, *segment(32, 44, 52, 38, 5), INK)
    paint(ox, oy, *segment(96, 44, 76, 38, 5), INK)
    dot_eyes(ox, oy, 56, 7)
    paint(ox, oy, *arc(64, 104, 20, 215, 325, 6), INK)
    paint(ox, oy, *drop(86, 78, 7), rgb("4FA8F0"))


def angry(ox, oy):
    face(ox, oy, rgb("F0643C"), rgb("B03A1A"))
    paint(ox, oy, *segment(30, 40, 54, 52, 7), INK)
    paint(ox, oy, *segment(98, 40, 74, 52, 7), INK)
    dot_eyes(ox, oy, 62, 7)
    paint(ox, oy, *arc(64, 106, 22, 220, 320, 7), INK)


def happy(ox, oy):
    face(ox, oy)
    for x in (44, 84):
        paint(ox, oy, *arc(x, 58, 10, 200, 340, 6), INK)
    paint(ox, oy, *half_disc(64, 74, 30), INK)
    paint(ox, oy, *ellipse(64, 96, 16, 7), rgb("F0506E"))


def sick(ox, oy):
    face(ox, oy, rgb("A5D26A"), rgb("5E8F2C"))
    for x in (44, 84):
        paint(ox, oy, *segment(x - 9, 47, x + 9, 63, 5), INK)
        paint(ox, oy, *segment(x + 9, 47, x - 9, 63, 5), INK)
    points = [(36 + i * 4, 90 + 5 * math.sin(i * 1.3)) for i in range(15)]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        paint(ox, oy, *segment(ax, ay, bx, by, 5), INK)
    paint(ox, oy, *drop(100, 44, 6), rgb("8FD0F0"))


def silent(ox, oy):
    face(ox, oy)
    dot_eyes(ox, oy)
    paint(ox, oy, *segment(38, 88, 90, 88, 6), INK)
    for x in range(44, 90, 9):
        paint(ox, oy, *segment(x, 82, x, 94, 3), INK)


def good(ox, oy):
    face(ox, oy)
    # a wink
    paint(ox, oy, *circle(44, 54, 7), INK)
    paint(ox, oy, *arc(84, 58, 9, 200, 340, 6), INK)
    for x in (30, 98):
        paint(ox, oy, *ellipse(x, 74, 9, 6), rgb("FF8FA0"), 0.7)
    paint(ox, oy, *arc(64, 68, 26, 30, 150, 7), INK)


def unhappy(ox, oy):
    face(ox, oy)
    for x in (44, 84):
        paint(ox, oy, *segment(x - 9, 56, x + 9, 56, 6), INK)
    paint(ox, oy, *arc(64, 112, 28, 240, 300, 6), INK)


def fear(ox, oy):
    face(ox, oy, rgb("CFE3F7"), rgb("7A9CC0"))
    for x in (44, 84):
        paint(ox, oy, *circle(x, 54, 13), WHITE)
        paint(ox, oy, *arc(x, 54, 13, 0, 359.9, 3), INK)
        paint(ox, oy, *circle(x, 56, 4), INK)
    paint(ox, oy, *ellipse(64, 92, 11, 15), INK)
    paint(ox, oy, *drop(102, 40, 7), rgb("6FB8F8"))


DRAW = {"Cute": cute, "Bad": bad, "Sad": sad, "Angry": angry, "Happy": happy, "Sick": sick,
        "Silent": silent, "Good": good, "Unhappy": unhappy, "Fear": fear}


def write_png(path):
    rows = []
    for y in range(H):
        row = bytearray([0])
        for x in range(W):
            r, g, b, a = pixels[y * W + x]
            row += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(chunk(b"IEND", b""))


def main():
    for i, key in enumerate(KEYS):
        DRAW[key]((i % COLS) * CELL, (i // COLS) * CELL)
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "content", "textures", "emoji", "EmojiSheet.png")
    write_png(os.path.normpath(path))
    # The sheet's rows: texture rectangles count from the bottom-left corner.
    for i, key in enumerate(KEYS):
        x, y = (i % COLS) * CELL, (ROWS - 1 - i // COLS) * CELL
        print(f'{key}: [{x}, {y}, {CELL}, {CELL}]')


if __name__ == "__main__":
    main()
