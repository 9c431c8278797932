#!/usr/bin/env python3
"""Pictures scaled and dithered, against ImageMagick and the methods' published descriptions.

Scaling is ImageMagick's exactly: --filter box is `-scale`, nearest is `-filter point -resize`,
--fit is either with `-gravity center -extent` on white. The pictures are grey, so that the two
programs' luma weights (ImageMagick's differ in the fourth place) cannot part them: a grey's luma
is its level in both, and a 16-bit level below 257 T is below the threshold T in both.

Ordered dithering is ImageMagick's `-ordered-dither o2x2` and `o4x4` exactly; its `o8x8` is the
transpose of the Bayer matrix that bayer8 (as bayer2 and bayer4) takes, so it is checked on the
picture transposed. The grey levels keep off the few where a level times the matrix's levels is a
multiple of 255, where ImageMagick's sums in floating point may round either way.

ImageMagick's Floyd-Steinberg runs serpentine (every other row right to left) inside its colour
reduction, and it has no Atkinson: both are checked against the methods as published (Floyd and
Steinberg 1976; Atkinson's in the Apple Macintosh's HyperScan and MacPaint), written out below as
a textbook does, on the picture's luma as a whole array.

Then the paths: --preview and --sheet draw what a batch writes.

    tests/pictures_dithered.py PROGRAM [WRAPPER...]
"""
import os
import random
import subprocess
import tempfile

from picture_program import CONVERT as IMAGEMAGICK, fail, run
from pictures_in import plain_bits

WIDTH, HEIGHT = 41, 29


def photo(rng, keep=lambda level: True):
    """A grey picture as a photo is: smooth ramps, an edge, and noise."""
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            level = int(255 * (x / (WIDTH - 1)) * 0.7 + 60 * (y / HEIGHT) + rng.randrange(-25, 26))
            if (x - 20) ** 2 + (y - 14) ** 2 < 36:
                level = 255 - level
            level = max(0, min(255, level))
            while not keep(level):
                level = (level + 1) % 256
            row.append(level)
        rows.append(row)
    return rows


def write_pgm(path, rows):
    with open(path, "wb") as file:
        file.write(f"P5\n{len(rows[0])} {len(rows)}\n255\n".encode())
        file.write(bytes(v for row in rows for v in row))


def ours(work, name, *options):
    run("--to", "pbm", *options, name, cwd=work)
    return plain_bits(os.path.join(work, name.split(".")[0] + "Conv.pbm"), work)


def theirs(work, name, *operations):
    pbm = subprocess.run([IMAGEMAGICK, name, "-background", "white", "-alpha", "remove",
                          *operations, "pbm:-"], capture_output=True, check=True, cwd=work).stdout
    return plain_bits(pbm, work)


def threshold_operation(threshold):
    # Black where a 16-bit level is at most the level, which ImageMagick rounds to a whole level:
    # 257 T - 1, the last below the threshold.
    return ["-threshold", f"{(257 * threshold - 1) / 65535 * 100}%"]


def off_ties(work, name, operations, threshold, got, expected):
    """The cells of both but those whose level, as ImageMagick scales it, is within a 16-bit level
    of the threshold: ImageMagick lays the picture over white before it scales, rounding to 16
    bits, where Glyphcast weighs the exact sum; one 16-bit level can part them."""
    grey = subprocess.run([IMAGEMAGICK, name, "-background", "white", "-alpha", "remove",
                           *operations, "-depth", "16", "-endian", "MSB", "gray:-"],
                          capture_output=True, check=True, cwd=work).stdout
    width = len(got[0])
    levels = [int.from_bytes(grey[i:i + 2], "big") for i in range(0, len(grey), 2)]
    tie = [abs(level - 257 * threshold) <= 1 for level in levels]
    if sum(tie) * 100 > len(tie):
        fail(f"{name} {operations}: {sum(tie)} of {len(tie)} pixels within a level of {threshold}")
    keep = lambda rows: ["".join("-" if tie[y * width + x] else c for x, c in enumerate(row))
                         for y, row in enumerate(rows)]
    return keep(got), keep(expected)


def check_scaling(work, rng):
    write_pgm(os.path.join(work, "photo.pgm"), photo(rng))
    # A grey and alpha PNG too: colours weighed by their alpha.
    subprocess.run([IMAGEMAGICK, "photo.pgm", "(", "photo.pgm", "-flop", ")", "-alpha", "off",
                    "-compose", "CopyOpacity", "-composite", "alpha.png"], check=True, cwd=work)
    count = 0
    for name in ("photo.pgm", "alpha.png"):
        for size in ("17x9", "60x45", "41x10", "7x40", "1x1", "100x3"):
            for threshold in (64, 128, 190):
                cases = [
                    (["--resize", size], ["-scale", size + "!"]),
                    (["--resize", size, "--filter", "nearest"],
                     ["-filter", "point", "-resize", size + "!"]),
                    (["--fit", size], ["-scale", size, "-gravity", "center", "-extent", size]),
                    (["--fit", size, "--filter", "nearest"],
                     ["-filter", "point", "-resize", size, "-gravity", "center", "-extent", size]),
                ]
                for options, operations in cases:
                    got = ours(work, name, *options, "--threshold", str(threshold))
                    expected = theirs(work, name, *operations, *threshold_operation(threshold))
                    if name == "alpha.png":
                        got, expected = off_ties(work, name, operations, threshold, got, expected)
                    if got != expected:
                        fail(f"{name} {' '.join(options)} at {threshold}:\n  got      {got}\n"
                             f"  expected {expected}")
                    count += 1
    return count


def check_ordered(work, rng):
    # Off the levels that are a multiple of 255 / 5 (o2x2, o8x8: 51) or 255 / 17 (o4x4: 15).
    write_pgm(os.path.join(work, "ordered.pgm"), photo(rng, lambda v: v % 51 and v % 15))
    for method, operations in (
            ("bayer2", ["-ordered-dither", "o2x2"]), ("bayer4", ["-ordered-dither", "o4x4"]),
            ("bayer8", ["-transpose", "-ordered-dither", "o8x8", "-transpose"])):
        got = ours(work, "ordered.pgm", "--dither", method)
        expected = theirs(work, "ordered.pgm", *operations)
        if got != expected:
            fail(f"--dither {method}:\n  got      {got}\n  expected {expected}")


def diffused(rows, shares, threshold):
    """Error diffusion as published: each pixel, row by row and left to right, set where its
    value (its level plus the error it was given) is below the threshold; its error, the value
    less 0 (set) or 255, shared out to the neighbours after it by the method's weights."""
    values = [[float(v) for v in row] for row in rows]
    height, width = len(values), len(values[0])
    cells = []
    for y in range(height):
        row = ""
        for x in range(width):
            value = values[y][x]
            dark = value < threshold
            row += "1" if dark else "0"
            error = value - (0 if dark else 255)
            for right, down, weight in shares:
                if 0 <= x + right < width and y + down < height:
                    values[y + down][x + right] += error * weight
        cells.append(row)
    return cells


FLOYD_STEINBERG = [(1, 0, 7 / 16), (-1, 1, 3 / 16), (0, 1, 5 / 16), (1, 1, 1 / 16)]
ATKINSON = [(1, 0, 1 / 8), (2, 0, 1 / 8), (-1, 1, 1 / 8), (0, 1, 1 / 8), (1, 1, 1 / 8),
            (0, 2, 1 / 8)]


def check_diffusion(work, rng):
    rows = photo(rng)
    write_pgm(os.path.join(work, "diffused.pgm"), rows)
    for method, shares in (("floyd-steinberg", FLOYD_STEINBERG), ("atkinson", ATKINSON)):
        for threshold in (128, 90, 200):
            got = ours(work, "diffused.pgm", "--dither", method, "--threshold", str(threshold))
            expected = diffused(rows, shares, threshold)
            if got != expected:
                fail(f"--dither {method} at {threshold}:\n  got      {got}\n"
                     f"  expected {expected}")
    # Scaled, then dithered: the scaled picture's levels, as ImageMagick's -scale gives them.
    scaled = subprocess.run([IMAGEMAGICK, "diffused.pgm", "-scale", "30x20!", "-depth", "16",
                             "-endian", "MSB", "gray:-"],
                            capture_output=True, check=True, cwd=work).stdout
    levels = [int.from_bytes(scaled[i:i + 2], "big") / 257 for i in range(0, len(scaled), 2)]
    grid = [levels[y * 30:(y + 1) * 30] for y in range(20)]
    got = ours(work, "diffused.pgm", "--resize", "30x20", "--dither", "floyd-steinberg")
    if got != diffused(grid, FLOYD_STEINBERG, 128):
        fail(f"--resize then --dither:\n  got      {got}\n"
             f"  expected {diffused(grid, FLOYD_STEINBERG, 128)}")


def check_paths(work):
    """--preview and --sheet draw the cells that a batch writes."""
    options = ["--dither", "atkinson", "--fit", "20x12"]
    run("--to", "pbm", *options, "diffused.pgm", cwd=work)
    preview = run("--preview=ascii", *options, "diffused.pgm", cwd=work).stdout.decode()
    written = run("--preview=ascii", "diffusedConv.pbm", cwd=work).stdout.decode()
    if preview.split("\n", 1)[1] != written.split("\n", 1)[1]:
        fail(f"--preview --dither draws\n{preview}\nnot\n{written}")
    run("--sheet", "a.png", *options, "diffused.pgm", cwd=work)
    run("--sheet", "b.png", "diffusedConv.pbm", cwd=work)
    if open(os.path.join(work, "a.png"), "rb").read() != open(os.path.join(work, "b.png"),
                                                               "rb").read():
        fail("--sheet --dither draws other cells than the batch writes")


def main():
    rng = random.Random(57)
    with tempfile.TemporaryDirectory() as work:
        count = check_scaling(work, rng)
        check_ordered(work, rng)
        check_diffusion(work, rng)
        check_paths(work)
    print(f"{count} scalings as ImageMagick's, bayer2/4/8 as its ordered dither, Floyd-Steinberg "
          "and Atkinson as published")


if __name__ == "__main__":
    main()
