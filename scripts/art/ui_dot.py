#!/usr/bin/env python3
"""Draws content/textures/ui/Dot.png: a white disc with an anti-aliased edge on a clear
64 x 64 picture, tinted by the images that use it (progress points, badges).
Standard library only:  python3 scripts/art/ui_dot.py
"""
import math
import os
import struct
import zlib

SIZE = 64


def main():
    rows = []
    centre, radius = SIZE / 2, SIZE / 2 - 1
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            cover = min(1.0, max(0.0, radius + 0.5 - math.hypot(x + 0.5 - centre, y + 0.5 - centre)))
            row += bytes((255, 255, 255, int(round(cover * 255))))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.normpath(os.path.join(here, "..", "..", "content", "textures", "ui", "Dot.png"))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
