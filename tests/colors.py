#!/usr/bin/env python3
"""The kinds of colour and grey against their consumers: C compilers and ImageMagick.

- Every header, compiled by gcc (C99) and g++ (C++11) with every warning, gives back as its
  arrays and constants exactly the words, bytes and nibbles that the public rules make of the
  pixels (Adafruit GFX's color565 for RGB565, high byte first for its bytes, the rounded luma
  0.2126 R + 0.7152 G + 0.0722 B shifted right by 4 for grey), of a drawing's cells in the colours
  of --colors, and of a picture's pixels as ImageMagick reads them (rgba:, 16-bit samples rounded
  to 8 bits), laid over BG;
- a picture with transparency has a mask of alpha >= 128, and drawn by Adafruit GFX's
  drawRGBBitmap(x, y, bitmap, mask, w, h) loop (as its documentation gives it) shows the picture's
  opaque pixels over what the screen held;
- --decode of each header gives back the drawing.

    tests/colors.py PROGRAM
"""
import os
import random
import re
import subprocess
import sys
import tempfile

PROGRAM = os.path.realpath(sys.argv[1])
IMAGEMAGICK = next(
    (path for path in ("/usr/bin/convert-im6.q16", "/usr/bin/magick", "/usr/bin/convert")
     if os.path.exists(path)),
    "convert",
)
KINDS = ("c-rgb565", "c-rgb565-be", "c-gray4")


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def run(*arguments, cwd):
    done = subprocess.run([PROGRAM, *arguments], cwd=cwd, capture_output=True)
    if done.returncode != 0:
        fail(f"{' '.join(arguments[:6])}...: status {done.returncode}: {done.stderr.decode()[:500]}")
    return done


def rgb565(r, g, b):
    return (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3


def gray4(r, g, b):
    # round(luma), half up, exactly: the weights in ten thousandths.
    return (2126 * r + 7152 * g + 722 * b + 5000) // 10000 >> 4


def over(pixel, under):
    r, g, b, a = pixel
    return tuple((top * a + bottom * (255 - a) + 127) // 255 for top, bottom in zip((r, g, b), under))


def packed(kind, pixels, width, height):
    """The array's elements for rows of (r, g, b) pixels, by the public rules."""
    out = []
    for row in range(height):
        line = pixels[row * width:(row + 1) * width]
        if kind == "c-rgb565":
            out += [rgb565(*p) for p in line]
        elif kind == "c-rgb565-be":
            for p in line:
                word = rgb565(*p)
                out += [word >> 8, word & 0xFF]
        else:
            nibbles = [gray4(*p) for p in line] + [0]
            out += [nibbles[i] << 4 | nibbles[i + 1] for i in range(0, width, 2)]
    return out


def mask_bytes(alphas, width, height):
    stride = (width + 7) // 8
    out = [0] * (stride * height)
    for row in range(height):
        for column in range(width):
            if alphas[row * width + column] >= 128:
                out[row * stride + column // 8] |= 0x80 >> (column % 8)
    return out


def compiled(header, identifier, masked, work):
    """What the header's arrays and constants hold, through gcc and g++."""
    source = os.path.join(work, "dump.c")
    with open(source, "w") as f:
        f.write(f"""#include <stdio.h>
#include "{os.path.basename(header)}"
int main(void) {{
  int i;
  printf("%d %d %d %d %d %d\\n", (int){identifier}_width, (int){identifier}_height,
         (int){identifier}_stride, (int){identifier}_size, (int){identifier}_fg,
         (int){identifier}_bg);
  for (i = 0; i < (int)(sizeof {identifier} / sizeof {identifier}[0]); ++i)
    printf("%u\\n", (unsigned){identifier}[i]);
#ifdef MASK
  printf("mask\\n");
  for (i = 0; i < (int)sizeof {identifier}_mask; ++i) printf("%u\\n", (unsigned){identifier}_mask[i]);
#endif
  return 0;
}}
""")
    outputs = []
    for compiler, standard in (("gcc", "c99"), ("g++", "c++11")):
        program = os.path.join(work, "dump-" + compiler)
        flags = ["-DMASK"] if masked else []
        done = subprocess.run([compiler, f"-std={standard}", "-Wall", "-Wextra", "-pedantic",
                               "-Werror", *flags, "-I", os.path.dirname(header), "-x",
                               "c" if compiler == "gcc" else "c++", source, "-o", program],
                              capture_output=True)
        if done.returncode != 0:
            fail(f"{compiler} {header}: {done.stderr.decode()[:800]}")
        outputs.append(subprocess.run([program], capture_output=True, check=True).stdout.decode())
    if outputs[0] != outputs[1]:
        fail(f"{header}: C and C++ read different values")
    lines = outputs[0].split("\n")[:-1]
    constants = [int(v) for v in lines[0].split()]
    values = lines[1:]
    mask = None
    if masked:
        at = values.index("mask")
        mask = [int(v) for v in values[at + 1:]]
        values = values[:at]
    return constants, [int(v) for v in values], mask


def check_header(kind, header, identifier, pixels, width, height, colors, alphas, work):
    """The header of `pixels` (each (r, g, b, a)) against the rules; `alphas` where masked."""
    fg, bg = colors
    masked = alphas is not None
    constants, values, mask = compiled(header, identifier, masked, work)
    value = (lambda c: gray4(*c)) if kind == "c-gray4" else (lambda c: rgb565(*c))
    stride = {"c-rgb565": width, "c-rgb565-be": 2 * width, "c-gray4": (width + 1) // 2}[kind]
    wanted = [width, height, stride, stride * height, value(fg), value(bg)]
    if constants != wanted:
        fail(f"{header}: constants {constants}, wanted {wanted}")
    expected = packed(kind, [over(p, bg) for p in pixels], width, height)
    if values != expected:
        first = next(i for i, (a, b) in enumerate(zip(values + [None], expected)) if a != b)
        fail(f"{header}: element {first} is {values[first:first + 4]}, the rule gives "
             f"{expected[first:first + 4]}")
    if masked:
        if mask != mask_bytes(alphas, width, height):
            fail(f"{header}: the mask is not alpha >= 128")
        if kind == "c-rgb565":
            draw_rgb_bitmap(header, values, mask, width, height, pixels, bg)
    return values


def draw_rgb_bitmap(header, bitmap, mask, w, h, pixels, bg):
    """Adafruit GFX's drawRGBBitmap(x, y, bitmap, mask, w, h): for each row j and column i, the
    mask's byte (i & 7 ? byte << 1 : mask[j * bw + i / 8]), bw = (w + 7) / 8, and where its high
    bit is set, writePixel(x + i, y, bitmap[j * w + i])."""
    screen = [0x1234] * (w * h)
    bw = (w + 7) // 8
    for j in range(h):
        byte = 0
        for i in range(w):
            byte = (byte << 1) & 0xFF if i & 7 else mask[j * bw + i // 8]
            if byte & 0x80:
                screen[j * w + i] = bitmap[j * w + i]
    for at, (r, g, b, a) in enumerate(pixels):
        wanted = rgb565(*over((r, g, b, a), bg)) if a >= 128 else 0x1234
        if screen[at] != wanted:
            fail(f"{header}: drawRGBBitmap draws pixel {at} as {screen[at]:#06x}, not {wanted:#06x}")


def dump_frames(header, identifier, masked, colored, work):
    """The frames header's arrays and constants, through gcc."""
    source = os.path.join(work, "frames.c")
    colors = f'printf("%d %d\\n", (int){identifier}_fg, (int){identifier}_bg);' if colored else ""
    with open(source, "w") as f:
        f.write(f"""#include <stdio.h>
#include "{os.path.basename(header)}"
int main(void) {{
  int i;
  printf("%d %d %d %d %d\\n", (int){identifier}_width, (int){identifier}_height,
         (int){identifier}_stride, (int){identifier}_size, (int){identifier}_frame_count);
  {colors}
  for (i = 0; i < {identifier}_frame_count; ++i) printf("%lu\\n", (unsigned long){identifier}_delays[i]);
  printf("pixels\\n");
  for (i = 0; i < (int)(sizeof {identifier} / sizeof {identifier}[0]); ++i)
    printf("%u\\n", (unsigned){identifier}[i]);
#ifdef MASK
  printf("mask\\n");
  for (i = 0; i < (int)sizeof {identifier}_mask; ++i) printf("%u\\n", (unsigned){identifier}_mask[i]);
#endif
  return 0;
}}
""")
    program = os.path.join(work, "frames")
    done = subprocess.run(["gcc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror",
                           *(["-DMASK"] if masked else []), "-I", os.path.dirname(header), source,
                           "-o", program], capture_output=True)
    if done.returncode != 0:
        fail(f"gcc {header}: {done.stderr.decode()[:800]}")
    lines = subprocess.run([program], capture_output=True, check=True).stdout.decode().split("\n")[:-1]
    return lines


def imagemagick_frames(path):
    """Each frame as ImageMagick composes it (-coalesce), as (r, g, b, a) pixels, and the delays
    in milliseconds."""
    size = subprocess.run(["identify", "-format", "%W %H %T\n", path], capture_output=True,
                          check=True).stdout.decode().split("\n")[:-1]
    width, height = (int(v) for v in size[0].split()[:2])
    delays = [int(line.split()[2]) * 10 for line in size]
    # Its 16-bit samples, each rounded to 8 bits as netpbm's pamdepth rounds them: ImageMagick's
    # own -depth 8 drops what is below 8 bits (60074 gives 233, not 233.75 rounded).
    raw = subprocess.run([IMAGEMAGICK, path, "-coalesce", "-depth", "16", "-endian", "MSB",
                          "rgba:-"], capture_output=True, check=True).stdout
    samples = [(int.from_bytes(raw[at:at + 2], "big") * 510 + 65535) // 131070
               for at in range(0, len(raw), 2)]
    frame = width * height * 4
    frames = [[tuple(samples[at + i * 4:at + i * 4 + 4]) for i in range(width * height)]
              for at in range(0, len(samples), frame)]
    return width, height, frames, delays


def is_dark(pixel, threshold=128):
    r, g, b, a = pixel
    luma = 2126 * r + 7152 * g + 722 * b
    return 255 * (luma * a + 10000 * 255 * (255 - a)) < 10000 * threshold * 255 * 255


def bitmap_rows(cells, width, height):
    stride = (width + 7) // 8
    out = [0] * (stride * height)
    for at, dark in enumerate(cells):
        if dark:
            out[at // width * stride + at % width // 8] |= 0x80 >> (at % width % 8)
    return out


def gifs(work):
    """GIFs made by ImageMagick, each against its own -coalesce frames."""
    cases = {
        # Frames of their own sizes and places, each disposal.
        "offsets": ["-size", "9x7", "xc:#336699", "-page", "+2+1", "-size", "3x2", "xc:#FFCC00",
                    "-dispose", "None", "-page", "+5+4", "-size", "4x3", "xc:#10E020"],
        "background": ["-dispose", "Background", "-size", "6x5", "xc:none", "-page", "+1+1",
                       "-size", "3x3", "xc:red", "-page", "+3+2", "-size", "2x2", "xc:blue"],
        # A frame disposed to the background leaves a hole in the frame under it.
        "hole": ["-size", "6x5", "xc:white", "-dispose", "Background", "-page", "+1+1", "-size",
                 "3x3", "xc:red", "-page", "+3+2", "-size", "2x2", "xc:blue"],
        "previous": ["-size", "6x5", "xc:white", "-dispose", "Previous", "-page", "+1+1",
                     "-size", "2x2", "xc:black", "-page", "+3+2", "-size", "2x2", "xc:green"],
        "gradient": ["-size", "17x11", "gradient:#FF0080-#00FFFF", "(", "-size", "17x11",
                     "plasma:fractal", "-seed", "4", ")"],
        "transparent": ["-size", "7x6", "xc:none", "-fill", "#C04020", "-draw", "rectangle 1,1 4,3",
                        "(", "-size", "7x6", "xc:none", "-fill", "#2040C0",
                        "-draw", "rectangle 2,2 6,5", ")"],
    }
    colors = ((0x20, 0x10, 0x00), (0x08, 0x30, 0xF0))
    for name, arguments in cases.items():
        path = os.path.join(work, name + ".gif")
        subprocess.run([IMAGEMAGICK, "-delay", "7", *arguments, "-loop", "0", path], check=True)
        width, height, frames, delays = imagemagick_frames(path)
        if len(frames) < 2:
            fail(f"{name}.gif: ImageMagick made {len(frames)} frame")
        masked = any(p[3] != 255 for frame in frames for p in frame) or name == "transparent"
        for kind in KINDS + ("c-rows",):
            colored = kind != "c-rows"
            run("--to", kind, *(["--colors", ",".join(map(hex_color, colors))] if colored else []),
                "--output-dir", kind + "/", name + ".gif", cwd=work)
            header = os.path.join(work, kind, name + "Conv.h")
            lines = dump_frames(header, name, masked and colored, colored, work)
            constants = [int(v) for v in lines[0].split()]
            stride = {"c-rgb565": width, "c-rgb565-be": 2 * width, "c-gray4": (width + 1) // 2,
                      "c-rows": (width + 7) // 8}[kind]
            if constants != [width, height, stride, stride * height, len(frames)]:
                fail(f"{header}: constants {constants}")
            at = 2 if colored else 1
            if [int(v) for v in lines[at:at + len(frames)]] != delays:
                fail(f"{header}: delays {lines[at:at + len(frames)]}, ImageMagick's {delays}")
            values = lines[lines.index("pixels") + 1:]
            mask = None
            if "mask" in values:
                mask = [int(v) for v in values[values.index("mask") + 1:]]
                values = values[:values.index("mask")]
            values = [int(v) for v in values]
            expected, expected_mask = [], []
            for frame in frames:
                if colored:
                    expected += packed(kind, [over(p, colors[1]) for p in frame], width, height)
                    expected_mask += mask_bytes([p[3] for p in frame], width, height)
                else:
                    expected += bitmap_rows([is_dark(p) for p in frame], width, height)
            if values != expected:
                first = next(i for i, (a, b) in enumerate(zip(values + [None], expected)) if a != b)
                fail(f"{header}: element {first} (frame {first // (stride * height) + 1}) is "
                     f"{values[first:first + 4]}, ImageMagick's frames give {expected[first:first + 4]}")
            if masked and colored and mask != expected_mask:
                fail(f"{header}: the masks are not the frames' alpha >= 128")
            # An animation with transparency defines every name --c-names gives, no more.
            if name == "transparent":
                listed = run("--c-names", "--to", kind, name + ".gif", cwd=work).stdout.decode()
                with open(header) as f:
                    text = f.read()
                defined = set(re.findall(r"#define (\w+)|(\w+)\[\]|[{,] (\w+) =", text))
                defined = {n for group in defined for n in group if n} - {
                    "GLYPHCAST_STORAGE", "GLYPHCAST_UNUSED"}
                names = {line.split("\t")[1] for line in listed.split("\n")[:-1]}
                if names != defined:
                    fail(f"{header}: defines {sorted(defined)}, --c-names says {sorted(names)}")
        # The other kinds take one picture, and say so.
        done = subprocess.run([PROGRAM, "--to", "xbm", name + ".gif"], cwd=work, capture_output=True)
        if done.returncode == 0 or b"frames" not in done.stderr:
            fail(f"--to xbm {name}.gif: status {done.returncode}, {done.stderr.decode()!r}")


def pictures(work):
    """PNGs, PGMs and PPMs made by ImageMagick against its own 8-bit pixels (-depth 8 rgba:)."""
    cases = {
        "rgb.png": (["-size", "19x13", "gradient:#FF2000-#0040FF"], False),
        "plasma.ppm": (["-size", "23x7", "plasma:fractal", "-seed", "7"], False),
        "deep.png": (["-size", "9x17", "gradient:#000000-#FFFFFF", "-depth", "16"], False),
        "grey.pgm": (["-size", "5x31", "gradient:", "-depth", "16"], False),
        "alpha.png": (["-size", "13x9", "gradient:#FF000000-#00FF00FF"], True),
        "greyalpha.png": (["-size", "11x5", "gradient:#00000000-#FFFFFFFF", "-colorspace", "gray",
                           "-define", "png:color-type=4"], True),
        # A palette and a tRNS chunk (PNG8: writes binary transparency so).
        "palette.png": (["-size", "12x4", "xc:none", "-fill", "#E0A030", "-draw",
                         "rectangle 2,1 9,2"], True),
    }
    colors = ((0xF0, 0xF0, 0x10), (0x10, 0x20, 0x30))
    for file, (arguments, masked) in cases.items():
        path = os.path.join(work, file)
        subprocess.run([IMAGEMAGICK, *arguments, ("PNG8:" if file == "palette.png" else "") + path],
                       check=True)
        width, height, frames, _ = imagemagick_frames(path)
        pixels = frames[0]
        stem = file.split(".")[0]
        for kind in KINDS:
            run("--to", kind, "--colors", ",".join(map(hex_color, colors)), "--output-dir",
                kind + "/", file, cwd=work)
            header = os.path.join(work, kind, stem + "Conv.h")
            check_header(kind, header, stem, pixels, width, height, colors,
                         [p[3] for p in pixels] if masked else None, work)
    with open(os.path.join(work, "palette.png"), "rb") as f:
        png = f.read()
    if png[25] != 3 or b"tRNS" not in png:
        fail("palette.png has no palette and tRNS chunk")


def hex_color(c):
    return "#%02X%02X%02X" % c


def drawings(work):
    rng = random.Random(20270103)
    for number in range(12):
        height = rng.randint(1, 9)
        width = rng.randint(1, 13)
        rows = ["".join(rng.choice(" *") for _ in range(width)) for _ in range(height)]
        rows[0] = "*" + rows[0][1:]
        colors = tuple(tuple(rng.randrange(256) for _ in range(3)) for _ in range(2))
        # Colours a display cannot tell apart read back as blank: keep the two apart.
        if rgb565(*colors[0]) == rgb565(*colors[1]) or gray4(*colors[0]) == gray4(*colors[1]):
            colors = ((0, 0, 0), (255, 255, 255))
        name = f"d{number}"
        with open(os.path.join(work, name + ".txt"), "w") as f:
            f.write("\n".join(rows) + "\n")
        own = max(len(r.rstrip()) for r in rows)
        cells = [[c == "*" for c in r.ljust(own)[:own]] for r in rows]
        for kind in KINDS:
            run("--to", kind, "--colors", ",".join(map(hex_color, colors)), "--output-dir",
                kind + "/", name + ".txt", cwd=work)
            header = os.path.join(work, kind, name + "Conv.h")
            pixels = [(*(colors[0] if set_ else colors[1]), 255) for row in cells for set_ in row]
            check_header(kind, header, name, pixels, own, height, colors, None, work)
            decoded = run("--decode", header, cwd=work).stdout.decode()
            if [r.rstrip() for r in decoded.split("\n")[:-1]] != [r.rstrip() for r in rows]:
                fail(f"{header}: --decode gives {decoded!r}, not the drawing")


def main():
    with tempfile.TemporaryDirectory() as work:
        for kind in KINDS:
            os.mkdir(os.path.join(work, kind))
        drawings(work)
        gifs(work)
        pictures(work)
    print("colors: every header as the rules make it")


if __name__ == "__main__":
    main()
