#!/usr/bin/env python3
"""BMP pictures in, against ImageMagick's reading of the same files.

ImageMagick writes a picture of few colours in each depth and kind it writes (1, 4 and 8 bits
through a palette, RLE8, 24 bits, 16 bits as 5-6-5, 5-5-5 and 1-5-5-5 bit fields, 32 bits with
alpha, the old core header); not its 4-4-4-4, whose fields it reads shifted (15 as 240, not 255)
where Glyphcast repeats their bits as it does for 5 and 6 (31 as 255, as ImageMagick does too); the test writes those it does not (RLE4, top-down rows, a
palette larger than the depth needs, 32 bits with alpha in the fourth byte), as the format lays
them out. Each must read as the cells that ImageMagick's own `-background white -alpha remove
-threshold` makes of it at several thresholds. Then GxEPD2's BMPs in ../shared/testdata/bmp/,
its LOGO.BMP (whose bfSize is a fifth of the file) against ImageMagick on the file cut to that
size, which is all that ImageMagick reads.

    tests/pictures_bmp.py PROGRAM [WRAPPER...]
"""
import os
import random
import struct
import subprocess
import tempfile

from picture_program import CONVERT as IMAGEMAGICK, fail, run
from pictures_in import THRESHOLDS, clear_of_thresholds, imagemagick_cells, plain_bits

TESTDATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared",
                        "testdata", "bmp")
WIDTH, HEIGHT = 19, 11


def colours(rng, count, alpha=False):
    chosen = []
    while len(chosen) < count:
        pixel = (*(rng.randrange(256) for _ in range(3)), rng.randrange(256) if alpha else 255)
        if clear_of_thresholds(pixel):
            chosen.append(pixel)
    return chosen


def write_pam(path, pixels):
    with open(path, "wb") as file:
        file.write(f"P7\nWIDTH {WIDTH}\nHEIGHT {HEIGHT}\nDEPTH 4\nMAXVAL 255\n"
                   "TUPLTYPE RGB_ALPHA\nENDHDR\n".encode())
        file.write(bytes(value for pixel in pixels for value in pixel))


def header(kind):
    data = open(kind, "rb").read() if isinstance(kind, str) else kind
    size = struct.unpack("<I", data[14:18])[0]
    if size == 12:
        return size, struct.unpack("<H", data[24:26])[0], 0
    return size, struct.unpack("<H", data[28:30])[0], struct.unpack("<I", data[30:34])[0]


def near(work, name, threshold):
    """Whether each pixel of `name`, as ImageMagick reads it, is within 0.1 of `threshold` by
    either program's luma weights, where the two may part (a photo's colours are not chosen)."""
    rgba = subprocess.run([IMAGEMAGICK, name, "-depth", "8", "rgba:-"], capture_output=True,
                          check=True, cwd=work).stdout
    return [not clear_of_thresholds(tuple(rgba[i:i + 4])) and
            any(abs(luma - threshold) < 0.1 for luma in lumas(tuple(rgba[i:i + 4])))
            for i in range(0, len(rgba), 4)]


def lumas(pixel):
    red, green, blue, alpha = pixel
    over = [(c * alpha + 255 * (255 - alpha)) / 255 for c in (red, green, blue)]
    return [sum(w * c for w, c in zip(weights, over))
            for weights in ((0.2126, 0.7152, 0.0722), (0.212656, 0.715158, 0.072186))]


def ours_against_theirs(work, names, photos=False):
    for threshold in THRESHOLDS:
        run("--to", "pbm", "--threshold", str(threshold), *names, cwd=work)
        for name in names:
            expected = imagemagick_cells(name, threshold, work)
            got = plain_bits(os.path.join(work, name.split(".")[0] + "Conv.pbm"), work)
            if photos:
                ties = near(work, name, threshold)
                width = len(got[0])
                got, expected = (["".join("-" if ties[y * width + x] else c
                                          for x, c in enumerate(row))
                                  for y, row in enumerate(rows)] for rows in (got, expected))
            if got != expected:
                fail(f"{name} at --threshold {threshold}:\n  got      {got}\n"
                     f"  expected {expected}")


def made_by_imagemagick(work, rng):
    """(name, colours, alpha, ImageMagick's options, the header it must have written)."""
    cases = [
        ("p1.bmp", 2, False, ["-type", "palette", "BMP3:"], (40, 1, 0)),
        ("p4.bmp", 9, False, ["-type", "palette", "-compress", "None", "BMP3:"], (40, 4, 0)),
        ("p8.bmp", 40, False, ["-type", "palette", "-compress", "None", "BMP3:"], (40, 8, 0)),
        ("r8.bmp", 40, False, ["-type", "palette", "-compress", "RLE", "BMP3:"], (40, 8, 1)),
        ("t24.bmp", 60, False, ["-type", "truecolor", "BMP3:"], (40, 24, 0)),
        ("c24.bmp", 60, False, ["-type", "truecolor", "BMP2:"], (12, 24, 0)),
        ("b565.bmp", 60, False, ["-alpha", "off", "-define", "bmp:subtype=RGB565", "BMP:"],
         (124, 16, 3)),
        ("b555.bmp", 60, False, ["-alpha", "off", "-define", "bmp:subtype=RGB555", "BMP:"],
         (124, 16, 3)),
        ("a1555.bmp", 60, True, ["-define", "bmp:subtype=ARGB1555", "BMP:"], (124, 16, 3)),
        ("a32.bmp", 60, True, ["BMP:"], (124, 32, 3)),
    ]
    names = []
    for name, count, alpha, options, expected in cases:
        palette = colours(rng, count, alpha)
        write_pam(os.path.join(work, "source.pam"), [rng.choice(palette)
                                                      for _ in range(WIDTH * HEIGHT)])
        *settings, format_ = options
        subprocess.run([IMAGEMAGICK, "source.pam", *settings, format_ + name], check=True,
                       cwd=work)
        got = header(os.path.join(work, name))
        if got[0] != expected[0] and expected[0] == 124 and got[0] == 108:
            got = (124, *got[1:])  # a V4 header where ImageMagick leaves out the colour profile
        if got != expected:
            fail(f"ImageMagick wrote {name} as {got}, not {expected}")
        names.append(name)
    return names


def bmp(width, height, bits, pixels, palette=(), compression=0, colours_used=None):
    """A BMP of a BITMAPINFOHEADER: `pixels` the bytes as they stand after the palette."""
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels),
                       2835, 2835, len(palette) if colours_used is None else colours_used, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


def rows_of(indexes, bits, width):
    """Indexes of a row packed high bits first, padded to 4 bytes."""
    row = 0
    data = bytearray()
    bit = 0
    for index in indexes:
        row = row << bits | index
        bit += bits
        if bit % 8 == 0:
            data.append(row & 0xFF)
            row = 0
    if bit % 8:
        data.append((row << (8 - bit % 8)) & 0xFF)
    while len(data) % 4:
        data.append(0)
    return bytes(data)


def rle4(rows):
    """RLE4 of rows of 4-bit indexes (bottom row first): runs of two alternating indexes where
    the row repeats them, absolute runs elsewhere, a move over a blank stretch of the last row."""
    data = bytearray()
    for number, row in enumerate(rows):
        x = 0
        while x < len(row):
            run_length = 1
            while (x + run_length < len(row) and run_length < 255 and
                   row[x + run_length] == row[x + run_length % 2]):
                run_length += 1
            if run_length >= 4 or len(row) - x < 3:
                pair = row[x] << 4 | (row[x + 1] if run_length > 1 else 0)
                data += bytes((run_length, pair))
                x += run_length
            else:
                count = min(len(row) - x, 8)
                chunk = row[x:x + count]
                packed = bytes((chunk[i] << 4 | (chunk[i + 1] if i + 1 < count else 0))
                               for i in range(0, count, 2))
                data += bytes((0, count)) + packed + (b"\0" if len(packed) % 2 else b"")
                x += count
        data += b"\0\0" if number < len(rows) - 1 else b""
    return bytes(data + b"\0\1")


def made_by_the_test(work, rng):
    palette = [c[:3] for c in colours(rng, 16)]
    names = []
    # RLE4, bottom row first.
    rows = [[rng.choice([0, 0, 0, 3, 7, 15, rng.randrange(16)]) for _ in range(WIDTH)]
            for _ in range(HEIGHT)]
    for row in rows[::3]:
        row[2:12] = [5, 9] * 5
    data = bmp(WIDTH, HEIGHT, 4, rle4(rows), palette, compression=2)
    if header(data) != (40, 4, 2):
        fail("the RLE4 picture's header")
    open(os.path.join(work, "rle4.bmp"), "wb").write(data)
    names.append("rle4.bmp")
    # Top-down rows, 8 bits.
    full = [c[:3] for c in colours(rng, 256)]
    indexes = [[rng.randrange(256) for _ in range(WIDTH)] for _ in range(HEIGHT)]
    pixels = b"".join(rows_of(row, 8, WIDTH) for row in indexes)
    open(os.path.join(work, "topdown.bmp"), "wb").write(bmp(WIDTH, -HEIGHT, 8, pixels, full))
    names.append("topdown.bmp")
    # And 1 bit, of a palette of 3 colours, only 2 of which the bits can name.
    indexes = [[rng.randrange(2) for _ in range(WIDTH)] for _ in range(HEIGHT)]
    pixels = b"".join(rows_of(row, 1, WIDTH) for row in indexes)
    open(os.path.join(work, "topdown1.bmp"), "wb").write(bmp(WIDTH, -HEIGHT, 1, pixels,
                                                             full[:2]))
    names.append("topdown1.bmp")
    # 32 bits of BI_RGB: the fourth byte alpha, as ImageMagick reads it (unless it is 0 throughout,
    # as in GxEPD2's rgb32.bmp).
    clear = [c[:3] for c in colours(rng, 60)]
    pixels = b"".join(bytes((*reversed(rng.choice(clear)), rng.randrange(256)))
                      for _ in range(WIDTH * HEIGHT))
    open(os.path.join(work, "x32.bmp"), "wb").write(bmp(WIDTH, HEIGHT, 32, pixels))
    names.append("x32.bmp")
    return names


def check_larger_palette(work, rng):
    """A palette of more colours than the bits can name (ImageMagick refuses it): the pixels read
    as they do through the palette cut to those the bits name."""
    full = [c[:3] for c in colours(rng, 16)]
    indexes = [[rng.randrange(16) for _ in range(WIDTH)] for _ in range(HEIGHT)]
    pixels = b"".join(rows_of(row, 4, WIDTH) for row in indexes)
    open(os.path.join(work, "large.bmp"), "wb").write(
        bmp(WIDTH, HEIGHT, 4, pixels, full + [(0, 0, 0)] * 300))
    open(os.path.join(work, "cut.bmp"), "wb").write(bmp(WIDTH, HEIGHT, 4, pixels, full))
    run("--to", "pbm", "large.bmp", "cut.bmp", cwd=work)
    if (plain_bits(os.path.join(work, "largeConv.pbm"), work) !=
            plain_bits(os.path.join(work, "cutConv.pbm"), work)):
        fail("a palette of 316 colours for 4 bits reads other pixels than its first 16")
    ours_against_theirs(work, ["cut.bmp"])


def check_testdata(work):
    names = []
    for name in sorted(os.listdir(TESTDATA)):
        data = open(os.path.join(TESTDATA, name), "rb").read()
        size = struct.unpack("<I", data[2:6])[0]
        # ImageMagick reads no file longer than its bfSize: it is given the file cut there.
        local = "gx_" + name.lower()
        open(os.path.join(work, local), "wb").write(data[:size])
        names.append(local)
        if size != len(data):
            # Glyphcast reads the whole file, as GxEPD2 does, where its header places the pixels.
            run("--to", "pbm", os.path.join(TESTDATA, name), "--output-dir", "whole", cwd=work)
    ours_against_theirs(work, names, photos=True)
    logo = plain_bits(os.path.join(work, "whole", "LOGOConv.pbm"), work)
    if logo != plain_bits(os.path.join(work, "gx_logoConv.pbm"), work):
        fail("LOGO.BMP whole and cut to its bfSize read apart")
    return len(names)


def main():
    rng = random.Random(58)
    with tempfile.TemporaryDirectory() as work:
        names = made_by_imagemagick(work, rng) + made_by_the_test(work, rng)
        ours_against_theirs(work, names)
        check_larger_palette(work, rng)
        count = check_testdata(work)
    print(f"{len(names)} BMPs of every depth and compression and {count} of GxEPD2's read as "
          "ImageMagick reads them")


if __name__ == "__main__":
    main()
