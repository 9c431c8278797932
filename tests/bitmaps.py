#!/usr/bin/env python3
"""The bitmap kinds against their real consumers and an independent reading.

- netpbm (pnmtoplainpnm, xbmtopbm) and ImageMagick read every pbm and xbm output and see the
  drawing's pixels, and --decode gives the drawing back;
- files that netpbm and ImageMagick write (text rendered by pbmtext, as P4, P1, X11 and X10
  bitmaps) decode to the pixels that netpbm sees in them;
- GNU Unifont's glyphs (unifont.hex), written as drawings and converted with --to bin and --to
  c-rows at 8x16 or 16x16, give exactly the bytes of the hex file;
- c-rows-lsb and c-pages give the bytes of a transposition written here, not by the program;
- c-pages-msb lights, through LedControl's setColumn as its documentation describes it (an
  8x8 module a page of 8 rows; bit 7 of a column's byte its top row), the drawing's cells.

    tests/bitmaps.py PROGRAM
"""
import os
import random
import re
import subprocess
import sys
import tempfile

PROGRAM = os.path.realpath(sys.argv[1])
UNIFONT = "/usr/share/unifont/unifont.hex"
# ImageMagick's own program: a "convert" earlier in PATH may be another one.
IMAGEMAGICK = next(
    (path for path in ("/usr/bin/convert-im6.q16", "/usr/bin/magick", "/usr/bin/convert")
     if os.path.exists(path)),
    "convert",
)


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def run(*arguments, cwd):
    done = subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True)
    if done.returncode != 0:
        fail(f"{' '.join(arguments[:4])}...: status {done.returncode}: {done.stderr.decode()[:500]}")
    return done


def cells(drawing):
    """The drawing's rows of cells, as the program should see them: '*' set, others empty."""
    rows = [[c == "*" for c in line.rstrip(" ")] for line in drawing.split("\n")[:-1]]
    width = max((len(row) for row in rows), default=0)
    return [row + [False] * (width - len(row)) for row in rows], width


def plain_pixels(text):
    """The magic number, the size and the pixels of a plain PBM, however it is spaced."""
    tokens = text.split()
    return tokens[:3] + ["".join(tokens[3:])]


def drawn(text):
    """A P1 picture as --decode prints it: '*' set, trailing blanks dropped."""
    tokens = plain_pixels(text)
    width, height, pixels = int(tokens[1]), int(tokens[2]), tokens[3]
    rows = [pixels[y * width : (y + 1) * width] for y in range(height)]
    return "".join(row.replace("1", "*").replace("0", " ").rstrip(" ") + "\n" for row in rows)


def header_bytes(text):
    """The bytes between the array's braces of a C header."""
    body = text[text.index("= {") + 3 : text.index("};")]
    body = re.sub(r"/\*.*?\*/", "", body)
    return bytes(int(value, 16) for value in re.findall(r"0x[0-9a-f]{2}", body))


def check_consumers(work):
    """netpbm sees the drawing's pixels in every pbm and xbm output."""
    random.seed(7)
    drawings = [" *\n**\n", "*\n", "  **\n *  *\n*    *\n", "*" * 17 + "\n\n" + " " * 16 + "*\n"]
    for _ in range(20):
        height, width = random.randint(1, 20), random.randint(1, 20)
        rows = ["".join(random.choice(" *") for _ in range(width)) for _ in range(height)]
        if not any("*" in row for row in rows):
            rows[0] = "*"
        drawings.append("\n".join(rows) + "\n")
    names = []
    for index, drawing in enumerate(drawings):
        name = f"d{index}.txt"
        with open(os.path.join(work, name), "w") as file:
            file.write(drawing)
        names.append(name)
    run("--to", "pbm", *names, cwd=work)
    run("--to", "xbm", *names, cwd=work)
    for name, drawing in zip(names, drawings):
        rows, width = cells(drawing)
        expected = f"P1\n{width} {len(rows)}\n" + "".join(
            "".join("1" if cell else "0" for cell in row) + "\n" for row in rows
        )
        stem = name[: name.index(".")]
        readers = (
            (f"{stem}Conv.pbm", ["pnmtoplainpnm", f"{stem}Conv.pbm"]),
            (f"{stem}Conv.xbm", ["sh", "-c", f"xbmtopbm {stem}Conv.xbm | pnmtoplainpnm"]),
            (f"{stem}Conv.pbm", [IMAGEMAGICK, f"{stem}Conv.pbm", "-compress", "none", "pbm:-"]),
            (f"{stem}Conv.xbm", [IMAGEMAGICK, f"{stem}Conv.xbm", "-compress", "none", "pbm:-"]),
        )
        for output, command in readers:
            seen = subprocess.run(command, cwd=work, capture_output=True, text=True)
            if seen.returncode != 0 or plain_pixels(seen.stdout) != plain_pixels(expected):
                fail(f"{command[0]} reads {output} as\n{seen.stdout}{seen.stderr}instead of\n{expected}")
            decoded = run("--decode", output, cwd=work).stdout.decode()
            if decoded != drawn(expected):
                fail(f"--decode {output} gives\n{decoded}instead of\n{drawn(expected)}")


def check_others(work):
    """Bitmaps that netpbm and ImageMagick write decode to the pixels netpbm sees in them."""
    texts = ["Hi", "Glyphcast", "#&*@ 0123", "g"]
    for index, text in enumerate(texts):
        source = os.path.join(work, f"t{index}.pbm")
        with open(source, "wb") as file:
            file.write(subprocess.run(["pbmtext", text], capture_output=True, check=True).stdout)
        plain = subprocess.run(["pnmtoplainpnm", source], capture_output=True, text=True, check=True)
        expected = drawn(plain.stdout)
        if "*" not in expected:
            fail(f"pbmtext drew nothing for {text!r}")
        made = {
            "netpbm.pbm": ["cat", source],
            "netpbm-plain.pbm": ["pnmtoplainpnm", source],
            "netpbm.xbm": ["pbmtoxbm", source],
            "netpbm-x10.xbm": ["pbmtoxbm", "-x10", source],
            "magick.pbm": [IMAGEMAGICK, source, "pbm:-"],
            "magick-plain.pbm": [IMAGEMAGICK, source, "-compress", "none", "pbm:-"],
            "magick.xbm": [IMAGEMAGICK, source, "xbm:-"],
        }
        for suffix, command in made.items():
            name = f"t{index}-{suffix}"
            with open(os.path.join(work, name), "wb") as file:
                file.write(subprocess.run(command, capture_output=True, check=True).stdout)
            decoded = run("--decode", name, cwd=work).stdout.decode()
            if decoded != expected:
                fail(f"--decode {name} ({' '.join(command[:2])}) gives\n{decoded}instead of\n{expected}")
    print(f"others: {len(texts)} texts by pbmtext in {len(made)} forms decode to netpbm's pixels")


def check_unifont(work):
    """Unifont's own bytes, from its glyphs drawn as text."""
    glyphs = []
    with open(UNIFONT) as font:
        for line in font:
            code, hexes = line.strip().split(":")
            glyphs.append((code, bytes.fromhex(hexes)))
    random.seed(11)
    for size, length in (("8x16", 16), ("16x16", 32)):
        chosen = random.sample([glyph for glyph in glyphs if len(glyph[1]) == length], 1000)
        folder = os.path.join(work, size)
        os.mkdir(folder)
        names = []
        for code, data in chosen:
            stride = length // 16
            rows = []
            for row in range(16):
                bits = int.from_bytes(data[row * stride : (row + 1) * stride], "big")
                width = stride * 8
                rows.append("".join("*" if bits >> (width - 1 - x) & 1 else " " for x in range(width)))
            name = f"u{code}.txt"
            with open(os.path.join(folder, name), "w") as file:
                file.write("\n".join(rows) + "\n")
            names.append(name)
        run("--no-flush", "--to", "bin", "--size", size, *names, cwd=folder)
        run("--no-flush", "--to", "c-rows", "--size", size, *names, cwd=folder)
        for (code, data), name in zip(chosen, names):
            with open(os.path.join(folder, f"u{code}Conv.bin"), "rb") as file:
                if file.read() != data:
                    fail(f"U+{code} --to bin at {size} differs from unifont.hex")
            with open(os.path.join(folder, f"u{code}Conv.h")) as file:
                if header_bytes(file.read()) != data:
                    fail(f"U+{code} --to c-rows at {size} differs from unifont.hex")
        print(f"unifont: {len(chosen)} glyphs at {size} give the hex file's bytes")


def check_layouts(work):
    """c-rows-lsb and c-pages against a transposition written here."""
    random.seed(13)
    for index in range(30):
        height, width = random.randint(1, 19), random.randint(1, 19)
        rows = ["".join(random.choice(" *") for _ in range(width)) for _ in range(height)]
        rows[0] = "*" + rows[0][1:]
        drawing = "\n".join(rows) + "\n"
        grid, width = cells(drawing)
        height = len(grid)
        name = f"l{index}.txt"
        with open(os.path.join(work, name), "w") as file:
            file.write(drawing)
        stride = (width + 7) // 8
        lsb = bytearray(stride * height)
        for y in range(height):
            for x in range(width):
                if grid[y][x]:
                    lsb[y * stride + x // 8] |= 1 << (x % 8)
        pages = bytearray(((height + 7) // 8) * width)
        for x in range(width):
            for y in range(height):
                if grid[y][x]:
                    pages[(y // 8) * width + x] |= 1 << (y % 8)
        for kind, expected in (("c-rows-lsb", bytes(lsb)), ("c-pages", bytes(pages))):
            run("--to", kind, name, cwd=work)
            with open(os.path.join(work, f"l{index}Conv.h")) as file:
                text = file.read()
            if header_bytes(text) != expected:
                fail(f"{name} --to {kind}:\n{drawing}{text}")
            if f"l{index}_width = {width}, l{index}_height = {height}" not in text:
                fail(f"{name} --to {kind}: the size constants\n{text}")
        run("--to", "c-pages-msb", name, cwd=work)
        with open(os.path.join(work, f"l{index}Conv.h")) as file:
            text = file.read()
        if set_columns(header_bytes(text), width, height) != grid:
            fail(f"{name} --to c-pages-msb, through setColumn:\n{drawing}{text}")


def set_columns(data, width, height):
    """The LEDs that setColumn(module, column, value) lights for each byte: the modules of a page
    side by side, a byte a column, bit 7 of the value the module's top row."""
    lit = [[False] * width for _ in range(height)]
    for index, value in enumerate(data):
        page, column = divmod(index, width)
        for row in range(8):
            if value & (0x80 >> row) and page * 8 + row < height:
                lit[page * 8 + row][column] = True
    return lit


with tempfile.TemporaryDirectory() as work:
    check_consumers(work)
    check_others(work)
    check_layouts(work)
    check_unifont(work)
print("bitmaps: passed")
