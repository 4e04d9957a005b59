#!/usr/bin/env python3
"""Draws AppIcon.png, the program's status-area icon: an odometer dial with its needle.

Run it from this folder to remake the picture: python3 make-app-icon.py
"""
import math
import struct
import zlib

SIZE = 64
SAMPLES = 4  # per axis, for smooth edges

RING = (38, 84, 150)
FACE = (236, 242, 250)
TICK = (38, 84, 150)
NEEDLE = (232, 110, 28)
HUB = (30, 40, 60)


def colour_at(x, y):
    """The colour of the point (x, y) in a 0..1 square, or None where the icon is clear."""
    cx, cy = 0.5, 0.5
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r > 0.48:
        return None
    if r > 0.40:
        return RING
    angle = math.atan2(-dy, dx)  # counter-clockwise from the right, y up
    # Nine ticks on the upper three quarters of the dial.
    if 0.30 < r < 0.38:
        for i in range(9):
            tick = math.radians(225 - i * 270 / 8)
            if abs((angle - tick + math.pi) % (2 * math.pi) - math.pi) < 0.06:
                return TICK
    if r < 0.07:
        return HUB
    # The needle, pointing to the upper right.
    needle = math.radians(40)
    along = dx * math.cos(needle) - dy * math.sin(needle)
    across = dx * math.sin(needle) + dy * math.cos(needle)
    if -0.04 < along < 0.34 and abs(across) < 0.035 * (1 - along / 0.4):
        return NEEDLE
    return FACE


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter: none
        for px in range(SIZE):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / SIZE,
                                  (py + (sy + 0.5) / SAMPLES) / SIZE)
                    if c is not None:
                        total[0] += c[0]
                        total[1] += c[1]
                        total[2] += c[2]
                        total[3] += 255
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if alpha == 0:
                row += bytes(4)
            else:
                covered = total[3] / 255
                row += bytes([round(total[0] / covered), round(total[1] / covered),
                              round(total[2] / covered), round(alpha)])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
           + chunk(b"IDAT", zlib.compress(render(), 9)) + chunk(b"IEND", b""))
    with open("AppIcon.png", "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
