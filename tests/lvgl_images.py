#!/usr/bin/env python3
"""LVGL's images of 1 bit a pixel (--to lvgl, --to lvgl-bin) against their descriptions.

- Each image source compiles warning-free as C99 against stand-ins of LVGL 9's and LVGL 8's
  image types (tests/lvgl/, written from lv_image_dsc.h and lv_img_buf.h), found as "lvgl.h" on
  the include path and as "lvgl/lvgl.h", and a program that draws it as LVGL's rules say
  (tests/lvgl/draw.c) draws the drawing: A1 by alpha, I1 by the palette's colours.
- Each image file is read here from its header's description (12 bytes: magic 0x19, colour
  format, flags, width, height, stride, little-endian; then the palette of an I1, then the
  rows) and holds the drawing; --decode and --preview give the drawing back.
- Widths 1, 7, 8, 9 and 17 and a height of 1; an image past LVGL 8's 2047 pixels a side is an
  #error under LVGL 8 alone; the largest side, 32767.
- Image files of other programs (a stride past the row's bytes) decode; broken ones (cut
  short, another colour format, compressed, a stride less than a row, a size that lies, no
  pixel) are refused with what is broken, never read past their end.

    tests/lvgl_images.py PROGRAM
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

PROGRAM = os.path.realpath(sys.argv[1])
HERE = os.path.dirname(os.path.realpath(__file__))
CC = ["gcc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"]


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def run(*arguments, cwd, status=0):
    done = subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True)
    if done.returncode != status:
        fail(f"{' '.join(arguments)}: status {done.returncode}: {done.stderr.decode()[:500]}")
    return done


def rows_of(drawing):
    """The drawing's rows as '*' and ' ', each as wide as the widest."""
    rows = [line.rstrip(" ") for line in drawing.split("\n")[:-1]]
    width = max(len(row) for row in rows)
    return [row.ljust(width) for row in rows]


def stand_ins(work):
    """Folders of the stand-in headers: as lvgl.h, and as lvgl/lvgl.h."""
    folders = {}
    for version in (8, 9):
        simple = os.path.join(work, f"simple{version}")
        nested = os.path.join(work, f"nested{version}", "lvgl")
        for folder in (simple, nested):
            os.makedirs(folder)
            shutil.copy(os.path.join(HERE, "lvgl", f"lvgl{version}.h"),
                        os.path.join(folder, "lvgl.h"))
        folders[version] = (simple, os.path.dirname(nested))
    return folders


def drawn_by_lvgl(source, identifier, include, simple, colors, work):
    """What draw.c (compiled against the stand-in in `simple`) prints of the image `identifier`
    of `source`, compiled against the stand-in in `include`."""
    fg, bg = (colors or "#000000,#FFFFFF").replace("#", "0x").split(",")
    binary, image = os.path.join(work, "draw"), os.path.join(work, "image.o")
    compiled = subprocess.run(CC + ["-I", include, "-c", source, "-o", image],
                              capture_output=True, text=True)
    if compiled.returncode != 0:
        return None, compiled.stderr
    compiled = subprocess.run(
        CC + ["-I", simple, f"-DIMAGE={identifier}", f"-DFG={fg}UL", f"-DBG={bg}UL",
              os.path.join(HERE, "lvgl", "draw.c"), image, "-o", binary],
        capture_output=True, text=True)
    if compiled.returncode != 0:
        fail(f"draw.c: {compiled.stderr}")
    drawn = subprocess.run([binary], capture_output=True, text=True)
    if drawn.returncode != 0:
        fail(f"{source}: draw: {drawn.stderr}")
    return drawn.stdout.split("\n")[:-1], ""


def read_file(data):
    """The rows ('*' and ' ') and palette of an LVGL 9 image file, from its description."""
    if len(data) < 12:
        fail("image file shorter than its header")
    magic, cf, flags, w, h, stride, reserved = struct.unpack("<BBHHHHH", data[:12])
    if (magic, flags, reserved) != (0x19, 0, 0) or cf not in (0x07, 0x0B):
        fail(f"image file header {data[:12].hex()}")
    if stride != (w + 7) // 8:
        fail(f"stride {stride} for width {w}")
    body = data[12:]
    palette = None
    if cf == 0x07:
        palette, body = body[:8], body[8:]
    if len(body) != stride * h:
        fail(f"image file of {len(data)} bytes for {w}x{h}")
    rows = ["".join("*" if body[y * stride + x // 8] >> (7 - x % 8) & 1 else " " for x in range(w))
            for y in range(h)]
    return rows, palette


def random_drawing(rng, width, height):
    rows = ["".join(rng.choice(" *") for _ in range(width)) for _ in range(height)]
    # The drawing's own width: a set cell in its last column.
    rows[rng.randrange(height)] = rows[0][: width - 1] + "*" if width > 1 else "*"
    return "".join(row + "\n" for row in rows)


def main():
    rng = random.Random(20270103)
    with tempfile.TemporaryDirectory() as work:
        folders = stand_ins(work)
        cases = [(1, 1), (1, 5), (7, 1), (8, 3), (9, 2), (17, 4), (33, 9), (64, 1)]
        for number, (width, height) in enumerate(cases):
            drawing = random_drawing(rng, width, height)
            expected = rows_of(drawing)
            name = f"d{number}"
            with open(os.path.join(work, name + ".txt"), "w") as f:
                f.write(drawing)
            for colors in (None, "#12AB3C,#FE0901", "#000000,#FFFFFF"):
                options = ["--colors", colors] if colors else []
                run("--to", "lvgl", *options, name + ".txt", cwd=work)
                run("--to", "lvgl-bin", *options, name + ".txt", cwd=work)
                source = os.path.join(work, name + "Conv.lvgl.c")
                for version in (8, 9):
                    for include in folders[version]:
                        rows, errors = drawn_by_lvgl(source, name + "_lvgl", include,
                                                     folders[version][0], colors, work)
                        if rows is None:
                            fail(f"{name} {width}x{height} LVGL {version}: {errors}")
                        if rows != expected:
                            fail(f"{name} {colors} LVGL {version}: drew {rows}, not {expected}")
                with open(os.path.join(work, name + "Conv.lvgl.bin"), "rb") as f:
                    rows, palette = read_file(f.read())
                if rows != expected:
                    fail(f"{name}.lvgl.bin {colors}: holds {rows}, not {expected}")
                if colors:
                    fg, bg = (bytes.fromhex(c[1:]) for c in colors.split(","))
                    wanted = bytes([bg[2], bg[1], bg[0], 255, fg[2], fg[1], fg[0], 255])
                    if palette != wanted:
                        fail(f"{name} palette {palette.hex()}, not {wanted.hex()}")
                elif palette is not None:
                    fail(f"{name}: a palette without --colors")
                for output in (name + "Conv.lvgl.c", name + "Conv.lvgl.bin"):
                    decoded = run("--decode", output, cwd=work).stdout.decode()
                    if [r.rstrip() for r in decoded.split("\n")[:-1]] != [
                            r.rstrip() for r in expected]:
                        fail(f"--decode {output}: {decoded!r}")

        # Past LVGL 8's 2047 pixels a side: LVGL 9's image, an #error under LVGL 8.
        for width, height in ((2048, 1), (1, 2048), (32767, 1)):
            name = f"wide{width}x{height}"
            with open(os.path.join(work, name + ".txt"), "w") as f:
                f.write("*\n")
            size = ["--size", f"{width}x{height}"]
            run("--to", "lvgl", *size, name + ".txt", cwd=work)
            run("--to", "lvgl-bin", *size, name + ".txt", cwd=work)
            canvas = [("*" + " " * (width - 1))] + [" " * width] * (height - 1)
            source = os.path.join(work, name + "Conv.lvgl.c")
            rows, errors = drawn_by_lvgl(source, name + "_lvgl", folders[8][0], folders[8][0], None,
                                         work)
            if rows is not None or "LVGL 8 takes 2047 a side at most" not in errors:
                fail(f"{name} under LVGL 8: {errors or 'compiled'}")
            rows, errors = drawn_by_lvgl(source, name + "_lvgl", folders[9][0], folders[9][0], None,
                                         work)
            if rows is None or rows != canvas:
                fail(f"{name} under LVGL 9: {errors}")
            with open(os.path.join(work, name + "Conv.lvgl.bin"), "rb") as f:
                if read_file(f.read())[0] != canvas:
                    fail(f"{name}.lvgl.bin")

        # Other programs' files: a stride past the row, an I1 whose palette says nothing of which
        # pixels are set (index 1 is).
        def image(cf, w, h, stride, body, flags=0):
            return struct.pack("<BBHHHHH", 0x19, cf, flags, w, h, stride, 0) + bytes(body)
        others = {
            "stride.lvgl.bin": (image(0x0B, 3, 2, 4, [0xA0, 0xEE, 0xEE, 0xEE, 0x40, 0, 0, 0]),
                                "* *\n *\n"),
            "index.lvgl.bin": (image(0x07, 2, 1, 1, [0] * 8 + [0x40]), " *\n"),
            # Named as a bin file of no size: known by its header.
            "plain.bin": (image(0x0B, 1, 1, 1, [0x80]), "*\n"),
        }
        for name, (data, drawing) in others.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
            decoded = run("--decode", name, cwd=work).stdout.decode()
            if decoded != drawing:
                fail(f"--decode {name}: {decoded!r}, not {drawing!r}")
        broken = {
            "short.lvgl.bin": (bytes([0x19, 0x0B, 0, 0, 1]), "less than its header of 12"),
            "format.lvgl.bin": (image(0x0E, 1, 1, 1, [0x80]), "colour format 0x0e"),
            "compressed.lvgl.bin": (image(0x0B, 1, 1, 1, [0x80], flags=8), "compressed"),
            "stride.lvgl.bin": (image(0x0B, 9, 1, 1, [0xff]), "stride 1 is less than the 2 bytes"),
            "long.lvgl.bin": (image(0x0B, 1, 1, 1, [0x80, 0]), "holds 14 bytes"),
            "short2.lvgl.bin": (image(0x0B, 65535, 65535, 8192, []), "65535"),
            "empty.lvgl.bin": (image(0x0B, 0, 5, 0, []), "the width 0 is not 1 to 32767"),
            "flat.lvgl.bin": (image(0x0B, 5, 0, 1, []), "the height 0 is not 1 to 32767"),
            "lies.lvgl.bin": (image(0x07, 8, 2, 1, [0] * 8 + [1]), "holds 21 bytes"),
        }
        for name, (data, words) in broken.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
            done = run("--decode", name, cwd=work, status=1)
            message = done.stderr.decode()
            if f"LVGL image file '{name}' is broken" not in message or words not in message:
                fail(f"--decode {name}: {message!r}")
        # A source whose descriptor and data disagree.
        with open(os.path.join(work, "d3Conv.lvgl.c")) as f:
            source = f.read()
        for old, new, words in ((".h = 3,", ".h = 4,", "values where"),
                                ("LV_COLOR_FORMAT_I1", "LV_COLOR_FORMAT_A1", "values where"),
                                (".data_size = 11,", ".data_size = 12,", ".data_size is 12"),
                                ("  .header.w = 8,", "  .header.w = 9,", ".header.w is 9"),
                                ("LV_IMG_CF_INDEXED_1BIT", "LV_IMG_CF_ALPHA_1BIT",
                                 "expected 'LV_IMG_CF_INDEXED_1BIT'"),
                                (".stride = 1,", ".stride = 2,", ".header.stride is 2"),
                                (".w = 8,", ".w = 0,", "the width 0 is not 1 to 32767"),
                                (".h = 3,", ".h = 0,", "the height 0 is not 1 to 32767"),
                                (".data = d3_lvgl_map,", ".data = d2_lvgl_map,",
                                 "expected 'd3_lvgl_map'")):
            if old not in source:
                fail(f"d3Conv.lvgl.c has no {old!r}: {source}")
            with open(os.path.join(work, "badConv.lvgl.c"), "w") as f:
                f.write(source.replace(old, new, 1))
            message = run("--decode", "badConv.lvgl.c", cwd=work, status=1).stderr.decode()
            if "LVGL image source 'badConv.lvgl.c' is malformed" not in message or \
                    words not in message:
                fail(f"{old} -> {new}: {message!r}")
    print("lvgl_images: every image drawn and read back")


main()
