#!/usr/bin/env python3
"""The colour marks seen through the three common kinds of colour blindness.

Draws the four targets and pots with the level tool (plimsaw-levels render), without the
marks and with them, and writes one picture of four panels side by side: as drawn, then as
an eye with protanopia, deuteranopia and tritanopia sees it (the full-severity matrices of
Machado, Oliveira and Fernandes 2009, applied in linear RGB). The top row is without marks,
the bottom row with them. Also prints how far apart the four colours stay for each eye.

    tools/colour-vision/colour_marks_picture.py PLIMSAW-LEVELS OUT.png
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# The level: the four targets, then the four pots, red, blue, green, yellow.
LEVEL = "title: Farben\n#########\n#@.rbgy.#\n#..RBGY.#\n#########\n"
TILE = 48
# The cells shown: columns 3 to 6, rows 1 and 2 of the level.
CELLS = (3, 1, 4, 2)
ORIGIN_Y = 60
GAP = 8

KINDS = {
    "as drawn": None,
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
COLOURS = {"red": (255, 0, 0), "blue": (0, 0, 255), "green": (0, 255, 0), "yellow": (255, 255, 0)}


def read_png(path):
    """An 8-bit RGB PNG as (width, height, rows of bytes)."""
    data = open(path, "rb").read()
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour_type != 2:
                raise SystemExit(f"{path}: not an 8-bit RGB PNG")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                row[i] = (row[i] + nearest[2]) & 255
        rows.append(row)
        previous = row
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def to_linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(value):
    value = min(1.0, max(0.0, value))
    c = value * 12.92 if value <= 0.0031308 else 1.055 * value ** (1 / 2.4) - 0.055
    return round(c * 255)


def seen(rgb, matrix):
    if matrix is None:
        return tuple(rgb)
    linear = [to_linear(c) for c in rgb]
    return tuple(to_srgb(sum(m * c for m, c in zip(row, linear))) for row in matrix)


def rendered(tool, folder, marks):
    source = os.path.join(folder, "colours.lvl")
    with open(source, "w") as out:
        out.write(LEVEL)
    picture = os.path.join(folder, "marks.png" if marks else "plain.png")
    subprocess.run([tool, "render", "--tile-size", str(TILE), *(["--colour-marks"] if marks else []), source, picture],
                   check=True)
    _, _, rows = read_png(picture)
    left, top, columns, count = CELLS
    x0, y0 = left * TILE, ORIGIN_Y + top * TILE
    # One pixel more on the right and below: where the targets' crosses end.
    return [row[x0 * 3:(x0 + columns * TILE + 1) * 3] for row in rows[y0:y0 + count * TILE + 1]]


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    tool, out = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        bands = [rendered(tool, folder, marks) for marks in (False, True)]
    panel_width = len(bands[0][0]) // 3
    width = len(KINDS) * panel_width + (len(KINDS) + 1) * GAP
    gap_row = bytearray(width * 3)
    rows = [bytearray(gap_row) for _ in range(GAP)]
    for band in bands:
        for source in band:
            row = bytearray(GAP * 3)
            for matrix in KINDS.values():
                cache = {}
                for x in range(panel_width):
                    rgb = tuple(source[x * 3:x * 3 + 3])
                    if rgb not in cache:
                        cache[rgb] = seen(rgb, matrix)
                    row += bytes(cache[rgb])
                row += bytearray(GAP * 3)
            rows.append(row)
        rows += [bytearray(gap_row) for _ in range(GAP)]
    write_png(out, width, len(rows), rows)
    print(f"wrote {out}: {width} x {len(rows)}; columns: {', '.join(KINDS)}; top row without marks, bottom with")
    for kind, matrix in KINDS.items():
        colours = {name: seen(rgb, matrix) for name, rgb in COLOURS.items()}
        names = list(colours)
        pairs = [(math.dist(colours[a], colours[b]), a, b) for i, a in enumerate(names) for b in names[i + 1:]]
        distance, a, b = min(pairs)
        print(f"{kind:13} closest colours {a} and {b}: {distance:.0f} apart (of 441); " +
              ", ".join(f"{name} {colours[name]}" for name in names))


if __name__ == "__main__":
    main()
