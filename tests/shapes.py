#!/usr/bin/env python3
"""--invert, --flip and --rotate against ImageMagick's -negate, -flip, -flop and -rotate.

For each shape and each bitmap kind, the bytes the program writes for a turned drawing equal
the bytes it writes, unturned, for the picture ImageMagick turned (read back with --decode);
on a --size canvas, the padded picture turns whole. --preview shows the same cells as
ImageMagick's picture.

    tests/shapes.py PROGRAM
"""
import os
import random
import subprocess
import sys
import tempfile

PROGRAM = os.path.realpath(sys.argv[1])
# ImageMagick's own program: a "convert" earlier in PATH may be another one.
IMAGEMAGICK = next(
    (path for path in ("/usr/bin/convert-im6.q16", "/usr/bin/magick", "/usr/bin/convert")
     if os.path.exists(path)),
    "convert",
)
KINDS = ["c-rows", "c-rows-lsb", "c-pages", "c-pages-msb", "xbm", "pbm", "bin"]
# The program's options, and ImageMagick's for the same shape, in the program's order.
SHAPES = [
    (["--invert"], ["-negate"]),
    (["--flip", "v"], ["-flip"]),
    (["--flip", "h"], ["-flop"]),
    (["--rotate", "90"], ["-rotate", "90"]),
    (["--rotate", "180"], ["-rotate", "180"]),
    (["--rotate", "270"], ["-rotate", "270"]),
    (["--invert", "--flip", "v", "--rotate", "90"], ["-negate", "-flip", "-rotate", "90"]),
    (["--flip", "h", "--rotate", "270"], ["-flop", "-rotate", "270"]),
]


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def run(*arguments, cwd):
    done = subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True)
    if done.returncode != 0:
        fail(f"{' '.join(arguments)}: status {done.returncode}: {done.stderr.decode()[:500]}")
    return done


def output_of(folder, kind):
    name = "gConv." + (kind if kind in ("xbm", "pbm", "bin") else "h")
    with open(os.path.join(folder, name), "rb") as file:
        return file.read()


def check(work, drawing, size):
    """Every shape of `drawing`, on a canvas of `size` (WxH) or its own, in every kind."""
    turned = os.path.join(work, "turned")
    expected = os.path.join(work, "expected")
    for folder in (turned, expected):
        os.makedirs(folder, exist_ok=True)
    with open(os.path.join(turned, "g.txt"), "w") as file:
        file.write(drawing)
    canvas = ["--size", size] if size else []
    # The picture as a PBM, padded to the canvas as the program pads it.
    run("--to", "pbm", *canvas, "g.txt", cwd=turned)
    os.replace(os.path.join(turned, "gConv.pbm"), os.path.join(work, "plain.pbm"))
    for ours, theirs in SHAPES:
        what = f"{' '.join(ours)} {' '.join(canvas)} of {drawing!r}"
        subprocess.run(
            [IMAGEMAGICK, os.path.join(work, "plain.pbm"), *theirs,
             os.path.join(work, "theirs.pbm")], check=True)
        decoded = run("--decode", os.path.join(work, "theirs.pbm"), cwd=work).stdout.decode()
        with open(os.path.join(expected, "g.txt"), "w") as file:
            file.write(decoded)
        # Their canvas, turned too: a quarter turn swaps its sides.
        with open(os.path.join(work, "theirs.pbm"), "rb") as file:
            width, height = file.read().split(b"\n")[1].split()
        expected_canvas = ["--size", f"{int(width)}x{int(height)}"]
        for kind in KINDS:
            run("--to", kind, *canvas, *ours, "g.txt", cwd=turned)
            run("--to", kind, *expected_canvas, "g.txt", cwd=expected)
            if output_of(turned, kind) != output_of(expected, kind):
                fail(f"--to {kind} {what}:\n{output_of(turned, kind)!r}\nagainst ImageMagick's\n"
                     f"{output_of(expected, kind)!r}")
        # The preview shows the turned cells: the same frame as ImageMagick's picture (a
        # preview draws a drawing on its own size).
        if not size:
            preview = run("--preview=ascii", *ours, "g.txt", cwd=turned).stdout.decode()
            reference = run("--preview=ascii", "theirs.pbm", cwd=work).stdout.decode()
            if preview.split("\n")[1:] != reference.split("\n")[1:]:
                fail(f"--preview {what}:\n{preview}against\n{reference}")


def main():
    random.seed(11)
    drawings = [" *\n**\n", "**\n*\n* *\n", "***\n"]
    for _ in range(6):
        height, width = random.randint(1, 13), random.randint(1, 13)
        rows = ["".join(random.choice(" *") for _ in range(width)) for _ in range(height)]
        rows[0] = "*" + rows[0][1:]
        drawings.append("\n".join(rows) + "\n")
    with tempfile.TemporaryDirectory() as work:
        for drawing in drawings:
            check(work, drawing, None)
        # Padding is part of the canvas that turns.
        check(work, " *\n**\n", "11x5")
        check(work, "**\n*\n", "9x16")
    print("shapes: passed")


main()
