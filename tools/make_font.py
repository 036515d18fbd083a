#!/usr/bin/env python3
"""Writes src/platform/font8x16.cpp, the game's built-in 8 x 16 font, from a Terminus console font.

Usage: make_font.py [font.psf.gz] [output.cpp]
Defaults: /usr/share/consolefonts/Uni2-Terminus16.psf.gz (Debian package console-setup-linux)
and src/platform/font8x16.cpp beside this tool. The font's licence notice is kept in
LICENSES/terminus.txt. Run by hand whenever the source font changes; the build does not run it.
"""

import gzip
import pathlib
import struct
import subprocess
import sys

FIRST_CODE = 32
LAST_CODE = 127
GLYPH_WIDTH = 8
GLYPH_HEIGHT = 16
DEFAULT_FONT = "/usr/share/consolefonts/Uni2-Terminus16.psf.gz"

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE_512 = 0x01
PSF1_MODE_HAS_TABLE = 0x02
PSF1_SEQUENCE_START = 0xFFFE
PSF1_ENTRY_END = 0xFFFF
PSF2_MAGIC = b"\x72\xb5\x4a\x86"
PSF2_HAS_TABLE = 0x01
PSF2_SEQUENCE_START = 0xFE
PSF2_ENTRY_END = 0xFF

# The console font's code 127 is not a printable character, so the game draws its own glyph
# there: a small hollow box, the usual sign for a character without a picture.
DELETE_GLYPH = [0x00, 0x00, 0x00, 0x00, 0x7E, 0x42, 0x42, 0x42,
                0x42, 0x42, 0x42, 0x7E, 0x00, 0x00, 0x00, 0x00]


def psf1_table(table, glyph_count):
    """Returns {code: glyph index} from a PSF1 table: 16-bit codes, one run per glyph."""
    codes = {}
    values = struct.unpack(f"<{len(table) // 2}H", table[:len(table) // 2 * 2])
    glyph, in_sequence = 0, False
    for value in values:
        if glyph >= glyph_count:
            break
        if value == PSF1_ENTRY_END:
            glyph, in_sequence = glyph + 1, False
        elif value == PSF1_SEQUENCE_START:
            in_sequence = True
        elif not in_sequence:
            codes.setdefault(value, glyph)
    return codes


def psf2_table(table, glyph_count):
    """Returns {code: glyph index} from a PSF2 table: UTF-8 text, one run per glyph."""
    codes = {}
    for glyph, entry in enumerate(table.split(bytes([PSF2_ENTRY_END]))[:glyph_count]):
        singles = entry.split(bytes([PSF2_SEQUENCE_START]))[0]
        for char in singles.decode("utf-8"):
            codes.setdefault(ord(char), glyph)
    return codes


def read_psf(font_path):
    """Returns (list of glyph bitmaps, {code: glyph index}) of an 8 x 16 PSF1 or PSF2 font."""
    with (gzip.open if str(font_path).endswith(".gz") else open)(font_path, "rb") as font:
        data = font.read()
    if data[:2] == PSF1_MAGIC:
        mode, height = data[2], data[3]
        width, header_size, glyph_count = GLYPH_WIDTH, 4, 512 if mode & PSF1_MODE_512 else 256
        has_table, table_reader = mode & PSF1_MODE_HAS_TABLE, psf1_table
    elif data[:4] == PSF2_MAGIC:
        _, header_size, flags, glyph_count, _, height, width = struct.unpack("<7I", data[4:32])
        has_table, table_reader = flags & PSF2_HAS_TABLE, psf2_table
    else:
        sys.exit(f"{font_path} is not a PSF font")
    if (width, height) != (GLYPH_WIDTH, GLYPH_HEIGHT):
        sys.exit(f"{font_path} has {width} x {height} glyphs, not {GLYPH_WIDTH} x {GLYPH_HEIGHT}")
    table_start = header_size + glyph_count * GLYPH_HEIGHT
    if len(data) < table_start:
        sys.exit(f"{font_path} is cut short")
    bitmaps = [list(data[start:start + GLYPH_HEIGHT])
               for start in range(header_size, table_start, GLYPH_HEIGHT)]
    if has_table:
        codes = table_reader(data[table_start:], glyph_count)
    else:
        codes = {index: index for index in range(glyph_count)}
    return bitmaps, codes


def pick_glyphs(bitmaps, codes, font_path):
    """Returns {code: [16 row bytes]} for the codes FIRST_CODE..LAST_CODE - 1."""
    missing = [code for code in range(FIRST_CODE, LAST_CODE) if code not in codes]
    if missing:
        sys.exit(f"{font_path} lacks the codes {missing}")
    return {code: bitmaps[codes[code]] for code in range(FIRST_CODE, LAST_CODE)}


def describe(code):
    if code == LAST_CODE:
        return "127, delete (our own box)"
    if code == ord("\\"):
        return f"{code}, backslash"
    return f"{code} '{chr(code)}'"


def describe_source(font_path):
    """Names the font file and, when Debian installed it, its package and version."""
    name = pathlib.Path(font_path).name
    search = subprocess.run(["dpkg-query", "--search", str(font_path)],
                            capture_output=True, text=True, check=False)
    if search.returncode != 0:
        return name
    package = search.stdout.split(":")[0]
    version = subprocess.run(["dpkg-query", "--show", "--showformat=${Version}", package],
                             capture_output=True, text=True, check=True).stdout
    return f"{name} (Debian package {package} {version})"


def write_table(glyphs, font_path, out_path):
    rows = []
    for code in range(FIRST_CODE, LAST_CODE + 1):
        row_bytes = ", ".join(f"0x{value:02X}" for value in glyphs[code])
        rows.append(f"    {{{{{row_bytes}}}}},  // {describe(code)}")
    text = "\n".join([
        "// The built-in font's glyphs, generated by tools/make_font.py from the Terminus Font",
        f"// console font {describe_source(font_path)},",
        "// under the SIL Open Font License 1.1 (see LICENSES/terminus.txt); code 127 is our own",
        "// small hollow box. Edit the generator, not this file.",
        '#include "font8x16.h"',
        "",
        "namespace platform {",
        "",
        "const std::array<GlyphRows, kGlyphCount> kFont8x16 = {{",
        *rows,
        "}};",
        "",
        "}  // namespace platform",
        "",
    ])
    pathlib.Path(out_path).write_text(text, encoding="ascii")


def main():
    here = pathlib.Path(__file__).resolve().parent
    font_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    out_path = sys.argv[2] if len(sys.argv) > 2 else here.parent / "src/platform/font8x16.cpp"
    bitmaps, codes = read_psf(font_path)
    glyphs = pick_glyphs(bitmaps, codes, font_path)
    glyphs[LAST_CODE] = DELETE_GLYPH
    write_table(glyphs, font_path, out_path)


if __name__ == "__main__":
    main()
