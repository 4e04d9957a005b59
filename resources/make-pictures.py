#!/usr/bin/env python3
"""Draws the program's pictures: AppIcon.png, the status-area icon (an odometer dial with its
needle), and AboutWindowMetalPicture.png, the About window's brushed-metal backdrop.

Run it from this folder to remake them: python3 make-pictures.py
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


def render_icon():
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


def render_metal(width, height):
    """Brushed metal: light grey with horizontal streaks, lighter at the top, a darker rim."""
    seed = 12345
    streak = []
    for _ in range(height):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        streak.append((seed >> 16) % 13 - 6)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            grain = (seed >> 16) % 5 - 2
            level = 226 - round(30 * y / height) + streak[y] + grain
            if x in (0, width - 1) or y in (0, height - 1):
                level = 150
            level = max(0, min(255, level))
            row += bytes([level, level, min(255, level + 4), 255])
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(name, width, height, pixels):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
           + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))
    with open(name, "wb") as out:
        out.write(png)


def main():
    write_png("AppIcon.png", SIZE, SIZE, render_icon())
    write_png("AboutWindowMetalPicture.png", 300, 100, render_metal(300, 100))


if __name__ == "__main__":
    main()
