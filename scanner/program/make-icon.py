#!/usr/bin/env python3
"""Draws the scanner's pictures: its 32 x 32 application icon (a magnifier over a drive) and
the window's horizontal-split cursor (two upright bars with arrows to the left and the right).

Usage: make-icon.py OUT.ico OUT.cur. The pictures are our own, made at build time. The icon
holds one 32-bit image with its AND mask; the cursor one monochrome image with its hot spot in
the middle, as the Windows icon and cursor formats want.
"""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """Colour (r, g, b, a) of one pixel; y counts from the top."""
    # The drive: a grey box with a green light.
    if 4 <= x <= 27 and 19 <= y <= 27:
        if 22 <= x <= 24 and 23 <= y <= 24:
            return (40, 200, 60, 255)
        edge = x in (4, 27) or y in (19, 27)
        return (70, 70, 80, 255) if edge else (170, 172, 180, 255)
    # The magnifier: a blue ring with a light glass and a dark handle.
    dx, dy = x - 11, y - 9
    d2 = dx * dx + dy * dy
    if d2 <= 20:
        return (200, 225, 255, 255)
    if d2 <= 42:
        return (30, 70, 160, 255)
    if 15 <= x <= 21 and 13 <= y <= 18 and abs((x - 15) - (y - 13)) <= 1:
        return (60, 40, 20, 255)
    return (0, 0, 0, 0)


def split_black(x, y):
    """The cursor's black pixels: two bars, and arrows pointing left and right."""
    bars = x in (14, 17) and 8 <= y <= 23
    shafts = y in (15, 16) and (3 <= x <= 12 or 19 <= x <= 28)
    left_head = 3 <= x <= 8 and abs(y - 15.5) <= (x - 3) + 0.5
    right_head = 23 <= x <= 28 and abs(y - 15.5) <= (28 - x) + 0.5
    return bars or shafts or left_head or right_head


def split_pixel(x, y):
    """True where the cursor is black, False for its white rim, None where it is clear."""
    if split_black(x, y):
        return True
    rim = any(split_black(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    return False if rim else None


def write_cursor(path):
    xor_rows = []
    and_rows = []
    for y in reversed(range(SIZE)):
        xor_bits = 0
        and_bits = 0
        for x in range(SIZE):
            value = split_pixel(x, y)
            # Colour 1 is white, 0 black; the AND mask keeps the screen where the cursor is clear.
            xor_bits = (xor_bits << 1) | (1 if value is False else 0)
            and_bits = (and_bits << 1) | (1 if value is None else 0)
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    cursor = struct.pack("<HHH", 0, 2, 1)
    cursor += struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, 15, 15, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(cursor + image)


def main():
    write_cursor(sys.argv[2])
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # bottom-up rows
        row = b""
        mask_bits = 0
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            row += struct.pack("BBBB", b, g, r, a)
            mask_bits = (mask_bits << 1) | (0 if a else 1)
        rows.append(row)
        mask_rows.append(struct.pack(">I", mask_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + b"".join(rows) + b"".join(mask_rows)
    icon = struct.pack("<HHH", 0, 1, 1)
    icon += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(sys.argv[1], "wb") as out:
        out.write(icon + image)


if __name__ == "__main__":
    main()
