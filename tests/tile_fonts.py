#!/usr/bin/env python3
"""u8x8's tile fonts (--font --to u8x8) and Zephyr's frame-buffer fonts (--font --to cfb) against
their descriptions and FreeType.

- GNU Unifont's ASCII (its hex file the oracle) and the monospace X11 fonts of
  ../shared/testdata/bdf/ (FreeType's rendering of the BDF the oracle, tests/freetype_render.c)
  are written as u8x8 headers and CFB sources; each compiles warning-free (the u8x8 header as
  C99, C++11 and for the AVR with PROGMEM; the CFB source as C99 against a stand-in of Zephyr's
  cfb.h, tests/zephyr/), and a program that draws each code as u8x8's u8x8_DrawGlyph and
  Zephyr's cfb.c find its bytes (tests/u8x8/draw_u8x8.c, tests/zephyr/draw_cfb.c) draws every
  pixel the oracle has, where it has it, and no other.
- --font --to drawings reads both back to the same glyphs.
- Refused, by name: a proportional font, a code past 255 (with the --range that fits), a CFB
  height not a multiple of 8 (with the --cell that fits), a glyph whose set cells leave its
  tiles or cell, more tiles a glyph than u8x8 counts and a font past u8x8's 16-bit offsets.

    tests/tile_fonts.py PROGRAM TESTDATA
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM = os.path.realpath(sys.argv[1])
TESTDATA = os.path.realpath(sys.argv[2])
HERE = os.path.dirname(os.path.realpath(__file__))
UNIFONT = "/usr/share/unifont/unifont.hex"
CC = ["gcc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"]


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def run(*arguments, cwd, status=0):
    done = subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True, text=True)
    if done.returncode != status:
        fail(f"{' '.join(arguments)}: status {done.returncode}: {done.stderr[:600]}")
    return done


def drawn(lines):
    """{code: set of (x, row)} of a draw program's lines."""
    glyphs = {}
    for line in lines:
        if not line or line.startswith("size"):
            continue
        code, *pixels = line.split()
        glyphs[int(code)] = {tuple(int(v) for v in pixel.split(",")) for pixel in pixels}
    return glyphs


def freetype(render, font, codes, work):
    """{code: set of (x, row from the line box's top)} as FreeType renders the BDF `font`."""
    done = subprocess.run([render, font], input="".join(f"{c:x}\n" for c in codes),
                          capture_output=True, text=True, cwd=work)
    if done.returncode != 0:
        fail(f"freetype_render {font}: {done.stderr}")
    lines = done.stdout.split("\n")
    ascent = int(re.match(r"ascent (\d+)", lines[0]).group(1))
    glyphs = {}
    for line in lines[1:]:
        parts = line.split()
        if len(parts) < 2 or parts[1] == "missing":
            continue
        code = int(parts[0][2:], 16)
        glyphs[code] = {(int(x), ascent - int(y)) for x, y in
                        (pixel.split(",") for pixel in parts[2:])}
    return glyphs


def unifont_ascii():
    """{code: set of (x, row)} of Unifont's hex glyphs 0x20 to 0x7E, 8 columns by 16 rows."""
    glyphs = {}
    with open(UNIFONT) as f:
        for line in f:
            code, bits = line.strip().split(":")
            code = int(code, 16)
            if 0x20 <= code <= 0x7E:
                if len(bits) != 32:
                    fail(f"Unifont's U+{code:04X} is not 8 wide")
                glyphs[code] = {(x, row) for row in range(16) for x in range(8)
                                if int(bits[2 * row:2 * row + 2], 16) >> (7 - x) & 1}
    return glyphs


def compile_u8x8(header, identifier, work):
    """The u8x8 draw program built with `header`; the header compiled as C++ and for the AVR."""
    binary = os.path.join(work, "draw_u8x8")
    done = subprocess.run(CC + ["-I", work, f'-DHEADER="{header}"', f"-DFONT={identifier}",
                                os.path.join(HERE, "u8x8", "draw_u8x8.c"), "-o", binary],
                          capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"draw_u8x8 with {header}: {done.stderr}")
    with open(os.path.join(work, "unit.cc"), "w") as f:
        f.write(f'#include "{header}"\nint main() {{ return {identifier}[0] == 0; }}\n')
    for compiler in (["g++", "-std=c++11"], ["g++", "-std=gnu++17"]):
        done = subprocess.run(compiler + ["-Wall", "-Wextra", "-pedantic", "-Werror", "unit.cc",
                                          "-o", "unit"], capture_output=True, text=True, cwd=work)
        if done.returncode != 0:
            fail(f"{' '.join(compiler)} {header}: {done.stderr}")
    if shutil.which("avr-gcc"):
        with open(os.path.join(work, "avr.c"), "w") as f:
            f.write('#include <avr/pgmspace.h>\n#define GLYPHCAST_STORAGE PROGMEM\n'
                    f'#include "{header}"\n'
                    f'int main(void) {{ return pgm_read_byte({identifier} + 2); }}\n')
        done = subprocess.run(["avr-gcc", "-mmcu=atmega328p", "-Os", "-std=c99", "-Wall",
                               "-Wextra", "-pedantic", "-Werror", "avr.c", "-o", "avr.elf"],
                              capture_output=True, text=True, cwd=work)
        if done.returncode != 0:
            fail(f"avr-gcc {header}: {done.stderr}")
    return binary


def draw_cfb(source, identifier, work):
    binary = os.path.join(work, "draw_cfb")
    done = subprocess.run(CC + ["-I", os.path.join(HERE, "zephyr"), f"-DFONT={identifier}",
                                os.path.join(HERE, "zephyr", "draw_cfb.c"), source, "-o", binary],
                          capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"draw_cfb with {source}: {done.stderr}")
    return subprocess.run([binary], capture_output=True, text=True, check=True).stdout.split("\n")


def same(kind, font, got, expected, codes):
    for code in codes:
        if got.get(code, set()) != expected.get(code, set()):
            fail(f"{kind} {font}: U+{code:04X} draws {sorted(got.get(code, set()))}, "
                 f"not {sorted(expected.get(code, set()))}")


def read_back(output, work):
    """The glyphs of --font --to drawings of `output`: {code: set of (x, row)}."""
    folder = os.path.join(work, "back")
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    run("--font", "--to", "drawings", "--output-dir", folder, output, cwd=work)
    (taken,) = os.listdir(folder)
    glyphs = {}
    for name in os.listdir(os.path.join(folder, taken)):
        if not name.startswith("U+"):
            continue
        with open(os.path.join(folder, taken, name)) as f:
            rows = f.read().split("\n")
        glyphs[int(name[2:-4], 16)] = {(x, row) for row, line in enumerate(rows)
                                       for x, c in enumerate(line) if c == "*"}
    return glyphs


def main():
    with tempfile.TemporaryDirectory() as work:
        render = os.path.join(work, "render")
        cflags = subprocess.run(["pkg-config", "--cflags", "--libs", "freetype2"],
                                capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["cc", "-std=c99", "-O1", os.path.join(HERE, "freetype_render.c"),
                        *cflags, "-o", render], check=True)
        ascii_codes = range(0x20, 0x7F)

        # Unifont's ASCII, its hex file the oracle: 1x2 tiles; 8x16 for Zephyr.
        unifont = unifont_ascii()
        run("--font", "--to", "u8x8", "--range", "0x20-0x7E", "--output-dir", work, UNIFONT,
            cwd=work)
        run("--font", "--to", "cfb", "--range", "0x20-0x7E", "--output-dir", work, UNIFONT,
            cwd=work)
        binary = compile_u8x8("unifontConv.u8x8.h", "unifont_u8x8", work)
        out = subprocess.run([binary], capture_output=True, text=True, check=True, cwd=work)
        same("u8x8", "unifont", drawn(out.stdout.split("\n")), unifont, ascii_codes)
        lines = draw_cfb(os.path.join(work, "unifontConv.cfb.c"), "unifont_cfb", work)
        if "size 8 16 32 126" not in lines:
            fail(f"unifont cfb: {lines[-3:]}")
        same("cfb", "unifont", drawn(lines), unifont, ascii_codes)
        for output in ("unifontConv.u8x8.h", "unifontConv.cfb.c"):
            same("read back", output, read_back(output, work), unifont, ascii_codes)

        # The X11 fonts, FreeType the oracle; their line boxes are no whole tiles: padded for
        # u8x8, and for Zephyr made whole bytes by their taken-apart folder's FONT_DESCENT.
        for name, tiles, fits in (("5x7", "1x1", 8), ("6x13", "1x2", 16), ("profont12", "1x2", 16),
                                  ("helvR08", None, 0), ("ncenB14", None, 0)):
            bdf = os.path.join(TESTDATA, "bdf", name + ".bdf")
            oracle = freetype(render, bdf, ascii_codes, work)
            done = subprocess.run([PROGRAM, "--font", "--to", "u8x8", "--range", "0x20-0x7E",
                                   "--output-dir", work, bdf], capture_output=True, text=True)
            if tiles is None:
                # Not monospace: refused, naming two advances.
                if done.returncode != 1 or "must be one size" not in done.stderr:
                    fail(f"{name} u8x8: {done.returncode} {done.stderr}")
                continue
            if done.returncode != 0:
                fail(f"{name} u8x8: {done.stderr}")
            header = name + "Conv.u8x8.h"
            with open(os.path.join(work, header)) as f:
                across, down = (int(n) for n in tiles.split("x"))
                if f", 0x{across:02X}, 0x{down:02X},\n" not in f.read():
                    fail(f"{name}: not {tiles} tiles")
            binary = compile_u8x8(header, f"glyph_{name}_u8x8" if name[0].isdigit() else
                                  f"{name}_u8x8", work)
            out = subprocess.run([binary], capture_output=True, text=True, check=True, cwd=work)
            same("u8x8", name, drawn(out.stdout.split("\n")), oracle, ascii_codes)
            same("read back", header, read_back(header, work), oracle, ascii_codes)

            done = subprocess.run([PROGRAM, "--font", "--to", "cfb", "--range", "0x20-0x7E",
                                   "--output-dir", work, bdf], capture_output=True, text=True)
            if done.returncode != 1 or f"x{fits}, or FONT_DESCENT" not in done.stderr or \
                    f"makes it {fits})" not in done.stderr:
                fail(f"{name} cfb: {done.returncode} {done.stderr}")
            folder = os.path.join(work, name + "Conv")
            shutil.rmtree(folder, ignore_errors=True)
            run("--font", "--to", "drawings", "--output-dir", work, bdf, cwd=work)
            descent = re.search(r"FONT_DESCENT (\d+)", done.stderr).group(1)
            properties = os.path.join(folder, "font.properties")
            with open(properties, "rb") as f:
                text = re.sub(rb"FONT_DESCENT \d+", b"FONT_DESCENT " + descent.encode(), f.read())
            with open(properties, "wb") as f:
                f.write(text)
            run("--font", "--to", "cfb", "--range", "0x20-0x7E", folder, cwd=work)
            identifier = (f"glyph_{name}" if name[0].isdigit() else name) + "Conv_cfb"
            source = os.path.join(work, name + "ConvConv.cfb.c")
            lines = draw_cfb(source, identifier, work)
            same("cfb", name, drawn(lines), oracle, ascii_codes)

        hostile(work)
    print("tile_fonts: every glyph drawn as u8x8 and Zephyr draw it, and read back")


def hostile(work):
    """What the formats cannot hold, refused by name; nothing written."""
    def folder(name, glyphs, properties=""):
        path = os.path.join(work, name)
        os.mkdir(path)
        for code, drawing in glyphs.items():
            with open(os.path.join(path, f"U+{code:04X}.txt"), "w") as f:
                f.write(drawing)
        with open(os.path.join(path, "font.properties"), "w") as f:
            f.write(properties)
        return name

    cases = [
        (folder("past", {0x41: "*\n", 0x100: "*\n", 0x101: "*\n"}), ["--cell", "8x8"],
         ("u8x8", "cfb"), "U+0100: the format has no code point past U+00FF; --range 0x0041-0x0041 would fit"),
        (folder("left", {0x41: " *\n"}, "U+0041 XOFFSET -2\n"), ["--cell", "8x8"], ("u8x8",),
         "U+0041: its set cells leave its 1x1 tiles"),
        (folder("leftcfb", {0x41: " *\n"}, "U+0041 XOFFSET -2\n"), ["--cell", "8x8"], ("cfb",),
         "U+0041: its set cells"),
        (folder("tiles", {0x41: "*\n"}), ["--cell", "255x64"], ("u8x8",),
         "its glyphs take 32x8 tiles of 8x8, 256 where the format takes 255 at most"),
        (folder("tall", {0x41: "*\n"}), ["--cell", "8x256"], ("cfb",),
         "the line box's height is 256, where the format takes 1 to 248"),
        (folder("wide", {0x41: "*\n"}), ["--cell", "255x200"], ("cfb",), None),
        (folder("odd", {0x41: "*\n"}), ["--cell", "6x12"], ("cfb",), "--cell 6x16"),
    ]
    # 256 codes of 4x8 tiles (256 bytes each) end past u8x8's 16-bit offsets; the first 255 fit.
    big = {code: "*\n" for code in range(0, 256)}
    cases.append((folder("offsets", big), ["--cell", "32x64"], ("u8x8",),
                  "past the 65535 that the format's offsets reach; --range 0x0000-0x00FE would fit"))
    for name, options, kinds, words in cases:
        for kind in kinds:
            done = subprocess.run([PROGRAM, "--font", "--to", kind, *options, name],
                                  capture_output=True, text=True, cwd=work)
            output = os.path.join(work, name + "Conv." + ("u8x8.h" if kind == "u8x8" else "cfb.c"))
            if words is None:
                # The largest that fits: written.
                if done.returncode != 0 or not os.path.exists(output):
                    fail(f"{name} {kind}: {done.stderr}")
                continue
            if done.returncode != 1 or words not in done.stderr or os.path.exists(output):
                fail(f"{name} {kind}: status {done.returncode}: {done.stderr!r}")
    # Outputs broken by hand are refused on reading, saying where: counts that lie, codes out of
    # order, a height of no whole bytes, no tiles.
    run("--font", "--to", "u8x8", "--cell", "8x16", "past", "--range", "0x41", cwd=work)
    run("--font", "--to", "cfb", "--cell", "8x16", "past", "--range", "0x41", cwd=work)
    with open(os.path.join(work, "pastConv.u8x8.h")) as f:
        header = f.read()
    with open(os.path.join(work, "pastConv.cfb.c")) as f:
        source = f.read()
    broken = [
        ("u8x8.h", header, "0x41, 0x41, 0x01, 0x02,", "0x41, 0x42, 0x01, 0x02,",
         "values where 8x16 takes 36"),
        ("u8x8.h", header, "0x41, 0x41, 0x01, 0x02,", "0x41, 0x40, 0x01, 0x02,",
         "expected a u8x8 font's header"),
        ("u8x8.h", header, "0x41, 0x41, 0x01, 0x02,", "0x41, 0x41, 0x00, 0x02,",
         "expected a u8x8 font's header"),
        ("u8x8.h", header, "0x41, 0x41, 0x01, 0x02,", "0x41, 0x41, 0xFF, 0xFF,",
         "values where 2040x2040 takes"),
        ("cfb.c", source, "8, 16, CFB", "8, 12, CFB", "the height 12 is no multiple of 8"),
        ("cfb.c", source, "0x41, 0x41);", "0x41, 0x40);", "the codes 0x41 to 0x40"),
        ("cfb.c", source, "8, 16, CFB", "255, 248, CFB", "values where 255x248 takes"),
        ("cfb.c", source, "8, 16, CFB", "0, 16, CFB", "the width 0 is not 1 to 255"),
        ("cfb.c", source, "8, 16, CFB", "2147483648, 16, CFB", "the width 2147483648 is not 1"),
        ("cfb.c", source, "past_cfb_bytes, 0x41", "other, 0x41", "expected 'past_cfb_bytes'"),
    ]
    for extension, text, old, new, words in broken:
        if old not in text:
            fail(f"{old!r} is not in the {extension} output: {text}")
        name = "broken." + extension
        with open(os.path.join(work, name), "w") as f:
            f.write(text.replace(old, new, 1))
        shutil.rmtree(os.path.join(work, "brokenConv"), ignore_errors=True)
        done = run("--font", "--to", "drawings", name, cwd=work, status=1)
        if f"Font file '{name}' is malformed at line" not in done.stderr or words not in done.stderr:
            fail(f"{old} -> {new}: {done.stderr!r}")
    # A comment whose line box lies (of no row, or leaving out set cells) is no record: the font
    # is read in its tiles' own box, and the folder taken apart is read again to the same glyph.
    folder("column", {0x41: "*\n*\n*\n"})
    for kind, extension in (("u8x8", "u8x8.h"), ("cfb", "cfb.c")):
        run("--font", "--to", kind, "--cell", "8x8", "column", cwd=work)
        with open(os.path.join(work, "columnConv." + extension)) as f:
            text = f.read()
        record = "8 rows above the baseline, 0 below"
        if record not in text:
            fail(f"no {record!r} in the {kind} output: {text}")
        for lie in ("0 rows above the baseline, 0 below", "2 rows above the baseline, 0 below",
                    "1 rows above the baseline, 1 below"):
            name = "lying." + extension
            with open(os.path.join(work, name), "w") as f:
                f.write(text.replace(record, lie, 1))
            if read_back(name, work) != {0x41: {(0, 0), (0, 1), (0, 2)}}:
                fail(f"{kind} with {lie!r}: {read_back(name, work)}")
            (taken,) = os.listdir(os.path.join(work, "back"))
            again = subprocess.run([PROGRAM, "--font", "--to", kind, "--output-dir", "again",
                                    os.path.join("back", taken)],
                                   capture_output=True, text=True, cwd=work)
            if again.returncode != 0:
                fail(f"{kind} with {lie!r} read back, then written again: {again.stderr}")
    # A font without a space: Zephyr's frame buffer would read past it; written with a note.
    done = run("--font", "--to", "cfb", "--cell", "8x8", folder("nospace", {0x41: "*\n"}),
               cwd=work)
    if "note: the font has no U+0020" not in done.stdout + done.stderr:
        fail(f"no space: {done.stdout} {done.stderr}")


main()
