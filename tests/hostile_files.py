#!/usr/bin/env python3
"""Writes the hostile files of tests/hostile_files.sh into the current folder: each under 1 MiB,
each claiming or spanning far more than it holds. A file that must be made by glyphcast-convert
first (a font header, a folder of drawings) is made by the script; this one writes the rest.
  tests/hostile_files.py
"""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, rows):
    header = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def bdf(glyphs, ascent, descent, box):
    """A BDF of `glyphs` glyphs of the BBX `box` (width, height, x, y), each row of it set."""
    width, height, x, y = box
    row = "FF" * ((width + 7) // 8) + "\n"
    text = ("STARTFONT 2.1\nFONT hostile\nSIZE 16 75 75\nFONTBOUNDINGBOX 1 1 0 0\n"
            "STARTPROPERTIES 2\nFONT_ASCENT %d\nFONT_DESCENT %d\nENDPROPERTIES\nCHARS %d\n" %
            (ascent, descent, glyphs))
    for glyph in range(glyphs):
        text += ("STARTCHAR g%d\nENCODING %d\nSWIDTH 500 0\nDWIDTH 4096 0\nBBX %d %d %d %d\n"
                 "BITMAP\n%sENDCHAR\n" % (glyph, 0x100 + glyph, width, height, x, y, row * height))
    return (text + "ENDFONT\n").encode()


def psf2(glyphs, side, codePoints):
    """A PSF2 of `glyphs` set glyphs of `side` x `side` pixels, each `codePoints` code points."""
    charsize = (side + 7) // 8 * side
    header = struct.pack("<IIIIIIII", 0x864AB572, 0, 32, 1, glyphs, charsize, side, side)
    table = b""
    for glyph in range(glyphs):
        for code in range(codePoints):
            table += chr(0x4E00 + glyph * codePoints + code).encode()
        table += b"\xff"
    return header + b"\xff" * (charsize * glyphs) + table


def hexFont(glyphs):
    """GNU Unifont's hex of `glyphs` glyphs of 32 columns, every cell set."""
    return b"".join(b"%05X:%s\n" % (0x10000 + glyph, b"F" * 128) for glyph in range(glyphs))


def bmp(width, height, bits, compression, pixels, colours=0, palette=b""):
    """A BMP of a BITMAPINFOHEADER whose fields say what they are given to."""
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 0, 0, colours,
                       0)
    return b"BM" + struct.pack("<IHHI", 0x7FFFFFFF, 0, 0, offset) + info + palette + pixels


files = {
    # A set cell at column 16,383, then empty rows: 32 KB of drawing, 268 M cells of grid.
    "wide.txt": b" " * 16382 + b"*" + b"\n" * 16383,
    # Blank glyphs on a line box of 4096 rows, each advancing 4096 columns: 4.9 GB of pictures.
    "blank.bdf": bdf(300, 4000, 96, (1, 1, 0, 0)),
    # Glyphs of 4096 x 1 cells far below the baseline and left of the pen: 3.2 G cells of grids.
    "offsets.bdf": bdf(200, 1, 1, (4096, 1, -4096, -4000)),
    # The same above the baseline: small grids on a tall line box.
    "above.bdf": bdf(200, 1, 1, (4096, 1, 0, 4000)),
    # 64 glyphs of 96 x 96 pixels, each with 120 code points: every code point its own grid.
    "codepoints.psf": psf2(64, 96, 120),
    # All of one MiB in glyphs of 32 columns.
    "unifont.hex": hexFont(7700),
    # Pictures that claim far more than they hold.
    "claims.png": png(1000000, 1000000, bytes(64)),
    "claims.pbm": b"P4\n1000000 1000000\n" + bytes(64),
    "claims.pgm": b"P5\n100000 100000\n255\n" + bytes(64),
    # BMPs: sides past the limits, a palette of 2^32 - 1 colours, 4096 x 4096 of RLE8 that ends
    # at once (16 M pixels in 64 bytes), runs past their row and past the picture.
    "claims.bmp": bmp(1000000, -1000000, 1, 0, bytes(64)),
    "limits.bmp": bmp(0x7FFFFFFF, -0x80000000, 24, 0, bytes(64)),
    "palette.bmp": bmp(16, 16, 8, 0, bytes(64), colours=0xFFFFFFFF),
    "runs.bmp": bmp(4096, 4096, 8, 1, b"\0\1", palette=bytes(1024)),
    "past.bmp": bmp(4096, 4096, 8, 1, b"\xff\x01" * 20 + b"\0\2\xff\xff" * 20,
                    palette=bytes(1024)),
    # 1820 x 1820 cells in 415 KB: at the default scale a picture of 16,380 pixels a side.
    "large.pbm": b"P4\n1820 1820\n" + bytes(range(256)) * (228 * 1820 // 256) +
                 bytes(228 * 1820 % 256),
}
for name, content in files.items():
    assert len(content) < 1 << 20, name
    with open(name, "wb") as out:
        out.write(content)
