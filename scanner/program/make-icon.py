#!/usr/bin/env python3
"""Draws the scanner's 32 x 32 application icon (a magnifier over a drive) into an .ico file.

Usage: make-icon.py OUT.ico. The picture is our own, made at build time; the file holds one
32-bit image with its AND mask, as the Windows icon format wants.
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
    dx, dy = x - 13, y - 11
    d2 = dx * dx + dy * dy
    if d2 <= 36:
        return (200, 225, 255, 255)
    if d2 <= 64:
        return (30, 70, 160, 255)
    if 18 <= x <= 24 and 16 <= y <= 22 and abs((x - 18) - (y - 16)) <= 1:
        return (60, 40, 20, 255)
    return (0, 0, 0, 0)


def main():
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
