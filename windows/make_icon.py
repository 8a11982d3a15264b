#!/usr/bin/env python3
"""Draws the program's icon and writes windows/werksverbundplan.ico.

A factory with a sawtooth roof under a sun, on a dark blue tile: drawn from shapes in a unit
square, sampled 4 x 4 times per pixel for smooth edges, at 16, 24, 32, 48 and 256 pixels. The
small sizes are 32-bit bitmaps, the large one a PNG, as Windows expects them in an .ico.
Only the standard library is used, and the output is the same bytes on every run.
Usage: python3 windows/make_icon.py [OUTPUT.ico]
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4

TILE = (24, 52, 96)
SUN = (255, 196, 40)
FACTORY = (214, 220, 228)
WINDOW = (255, 226, 120)


def inside_rounded_square(x, y, radius=0.18):
    dx = max(radius - x, 0.0, x - (1 - radius))
    dy = max(radius - y, 0.0, y - (1 - radius))
    return dx * dx + dy * dy <= radius * radius


def inside_factory(x, y):
    """Body from y 0.58 to 0.88, three sawtooth roof teeth above it, a chimney on the left."""
    left, right, bottom, top = 0.12, 0.88, 0.88, 0.58
    if left <= x <= right and top <= y <= bottom:
        return True
    tooth = (right - left) / 3
    if left <= x <= right and 0.42 <= y < top:
        # Each tooth rises from its left edge to a vertical face at its right edge.
        within = (x - left) % tooth / tooth
        if y >= top - 0.16 * within:
            return True
    return 0.16 <= x <= 0.24 and 0.30 <= y < top


def inside_window(x, y):
    if not 0.68 <= y <= 0.78:
        return False
    return any(start <= x <= start + 0.10 for start in (0.22, 0.45, 0.68))


def colour_at(x, y):
    """The colour of a point of the unit square (y downwards), or None outside the tile."""
    if not inside_rounded_square(x, y):
        return None
    if inside_window(x, y):
        return WINDOW
    if inside_factory(x, y):
        return FACTORY
    if math.hypot(x - 0.70, y - 0.28) <= 0.15:
        return SUN
    return TILE


def render(size, colour_of=colour_at, samples=SAMPLES):
    """Rows of (r, g, b, a) pixels, top row first; `colour_of` maps a point of the unit square
    to a colour or None (transparent), sampled `samples` x `samples` times per pixel."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            totals = [0, 0, 0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    colour = colour_of((px + (sx + 0.5) / samples) / size,
                                       (py + (sy + 0.5) / samples) / size)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            totals[i] += colour[i]
            if covered:
                row.append(tuple(round(t / covered) for t in totals) +
                           (round(255 * covered / samples**2),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bitmap_entry(rows):
    """A BITMAPINFOHEADER image: BGRA rows bottom up, then the 1-bit AND mask (all opaque)."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def png_entry(rows):
    size = len(rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(sizes=SIZES):
    images = [png_entry(render(s)) if s >= 256 else bitmap_entry(render(s)) for s in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        side = size % 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("werksverbundplan.ico")
    out.write_bytes(icon())
    print(f"{out}: {out.stat().st_size} bytes, sizes {', '.join(map(str, SIZES))}")


if __name__ == "__main__":
    main()
