#!/usr/bin/env python3
"""PNG pictures and sheets as ImageMagick sees them.

- --to png: the size, and the colour at the centre of every cell (dark set, light empty) and on
  the grid lines between cells, for generated drawings at several scales, with and without the
  grid;
- --sheet: the size and where each picture is, for 1, 7 and 64 drawings;
- a sheet larger than the bound is refused and leaves no file;
- a sheet of many large pictures is refused within the memory of a few of them;
- a font's sheet marks each glyph's baseline right of its picture, on the row the preview marks,
  and a sheet of drawings has no mark.

    tests/pictures.py PROGRAM [WRAPPER...]
"""
import os
import random
import subprocess
import tempfile

from picture_program import CONVERT, IDENTIFY, PROGRAM, WRAPPER, fail, run


def pixels(path):
    """Width, height and the grey level of every pixel, as ImageMagick reads the file."""
    size = subprocess.run([IDENTIFY, "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    text = subprocess.run([CONVERT, path, "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
    if len(text) != width * height:
        fail(f"{path}: {len(text)} pixels for {width}x{height}")
    return width, height, text


def drawing(rows, width):
    return ["".join(random.choice(" *") for _ in range(width)).rstrip() for _ in range(rows)]


def check_pictures(work):
    random.seed(17)
    drawings = []
    for index in range(12):
        height, width = random.randint(1, 9), random.randint(1, 9)
        rows = drawing(height, width)
        rows[0] = "*" * width  # the full width
        name = f"p{index}.txt"
        with open(os.path.join(work, name), "w") as file:
            file.write("\n".join(rows) + "\n")
        drawings.append((index, name, rows, width, height))
    # One batch a style: under Wine every process start costs, and may fail under load.
    for scale in (1, 3, 4, 8):
        for grid in (True, False):
            options = ["--scale", str(scale)] + ([] if grid else ["--no-grid"])
            run("--to", "png", *options, *(name for _, name, *_ in drawings), cwd=work)
            for index, name, rows, width, height in drawings:
                w, h, data = pixels(os.path.join(work, f"p{index}Conv.png"))
                lines = grid and scale >= 4
                step = scale + (1 if lines else 0)
                want = (width * step - (1 if lines else 0), height * step - (1 if lines else 0))
                if (w, h) != want:
                    fail(f"{name} {options}: {w}x{h}, not {want[0]}x{want[1]}")
                for y in range(height):
                    for x in range(width):
                        centre = data[(y * step + scale // 2) * w + x * step + scale // 2]
                        cell = x < len(rows[y]) and rows[y][x] == "*"
                        if centre != (0 if cell else 255):
                            fail(f"{name} {options}: cell {x},{y} is {centre}, the drawing {rows}")
                        if lines and x + 1 < width and data[(y * step) * w + x * step + scale] not in range(1, 255):
                            fail(f"{name} {options}: no grid line right of cell {x},{y}")
    print("pictures: 12 drawings at 4 scales, with and without the grid, as drawn")


def check_sheets(work):
    random.seed(19)
    scale = 4
    for count, columns in ((1, None), (7, None), (7, 3), (64, None), (64, 10)):
        folder = os.path.join(work, f"sheet{count}-{columns}")
        os.mkdir(folder)
        names, sizes = [], []
        for index in range(count):
            height, width = random.randint(1, 6), random.randint(1, 6)
            rows = drawing(height, width)
            rows[0] = "*" + rows[0][1:]  # a set cell at the top left of every picture
            names.append(f"g{index:02}.txt")
            sizes.append((max(len(r) for r in rows), height))
            with open(os.path.join(folder, names[-1]), "w") as file:
                file.write("\n".join(rows) + "\n")
        options = ["--scale", str(scale)] + (["--columns", str(columns)] if columns else [])
        run("--sheet", "all.png", *options, *names, cwd=folder)
        w, h, data = pixels(os.path.join(folder, "all.png"))
        across = min(columns or 16, count)
        down = (count + across - 1) // across
        cells_wide = max(s[0] for s in sizes)
        cells_high = max(s[1] for s in sizes)
        slot_w, slot_h = cells_wide * (scale + 1) - 1, cells_high * (scale + 1) - 1
        want = (across * slot_w + (across - 1) * scale, down * slot_h + (down - 1) * scale)
        if (w, h) != want:
            fail(f"sheet of {count} {options}: {w}x{h}, not {want[0]}x{want[1]}")
        for index in range(count):
            left = index % across * (slot_w + scale)
            top = index // across * (slot_h + scale)
            if data[(top + scale // 2) * w + left + scale // 2] != 0:
                fail(f"sheet of {count} {options}: picture {index} is not at {left},{top}")
        print(f"sheet: {count} pictures in {across} columns, {down} rows, each in its place")
    # Too large for the bound: refused, no file left.
    folder = os.path.join(work, "large")
    os.mkdir(folder)
    with open(os.path.join(folder, "wide.txt"), "w") as file:
        file.write("*" * 300 + "\n")
    done = run("--sheet", "big.png", "--scale", "64", "wide.txt", cwd=folder, status=1)
    if "at most 16384 a side" not in done.stderr.decode() or os.listdir(folder) != ["wide.txt"]:
        fail(f"a sheet past the bound: {done.stderr.decode()} {os.listdir(folder)}")


LABELS = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "data", "labels")


def label_font():
    """The label font's glyphs as the drawings in data/labels draw them: each character's rows
    and its advance (its width and one blank column; a space 3)."""
    font = {}
    for entry in os.listdir(LABELS):
        if entry.startswith("U+"):
            rows = open(os.path.join(LABELS, entry)).read().split("\n")[:5]
            width = max(len(row) for row in rows)
            font[chr(int(entry[2:6], 16))] = (rows, width + 1 if width else 3)
    return font


def check_labels(work):
    """--labels: each slot's name drawn under it in the drawings of data/labels, at a font pixel of
    a quarter of the scale; the slot beyond a picture's own canvas grey, even without the grid."""
    folder = os.path.join(work, "labels")
    os.mkdir(folder)
    drawings = {"Ab1.txt": ["**", "* *"], "tall.txt": ["*", "*", "*", "*"]}
    for name, rows in drawings.items():
        with open(os.path.join(folder, name), "w") as file:
            file.write("\n".join(rows) + "\n")
    font = label_font()
    for scale, grid in ((8, []), (4, ["--no-grid"]), (1, [])):
        run("--sheet", "s.png", "--labels", "--scale", str(scale), *grid, *drawings, cwd=folder)
        width, height, grey = pixels(os.path.join(folder, "s.png"))
        lines = scale >= 4 and not grid
        cell = scale + (1 if lines else 0)
        slot_width, picture_height = 3 * cell - (1 if lines else 0), 4 * cell - (1 if lines else 0)
        pixel = max(1, scale // 4)
        band = 7 * pixel
        if (width, height) != (2 * slot_width + scale, picture_height + band):
            fail(f"--labels at scale {scale}: {width}x{height}")
        at = lambda x, y: grey[y * width + x]
        for slot, name in enumerate(drawings):
            left = slot * (slot_width + scale)
            expected = set()
            cursor = 0
            for character in name:
                rows, advance = font[character]
                if (cursor + advance) * pixel > slot_width:
                    break
                for y, row in enumerate(rows):
                    for x, cell_text in enumerate(row):
                        if cell_text == "*":
                            expected |= {((cursor + x) * pixel + dx, (1 + y) * pixel + dy)
                                         for dx in range(pixel) for dy in range(pixel)}
                cursor += advance
            got = {(x, y) for x in range(slot_width) for y in range(band)
                   if at(left + x, picture_height + y) < 128}
            # At scale 1 a slot of 3 pixels holds no whole character.
            if got != expected or (scale > 1 and not got):
                fail(f"--labels at scale {scale}: the label of {name} is not drawn as data/labels "
                     f"draws it ({len(got)} dark pixels, {len(expected)} expected)")
            if any(at(left + x, picture_height + y) not in (0, 255)
                   for x in range(slot_width) for y in range(band)):
                fail(f"--labels at scale {scale}: the band under {name} is not black on white")
        # Ab1.txt is 3x2 in a slot of 3x4: its rows 3 and 4 are beyond its canvas, grey.
        beyond = at(0, 2 * cell + (1 if lines else 0))
        if beyond in (0, 255) or at(0, 0) != 0:
            fail(f"--labels at scale {scale}: the slot beyond a picture's canvas is {beyond}")
    run("--labels", "Ab1.txt", cwd=folder, status=2)
    # A font's glyphs are labelled by their code points.
    os.mkdir(os.path.join(folder, "tiny"))
    with open(os.path.join(folder, "tiny", "U+0041.txt"), "w") as file:
        file.write("***\n* *\n")
    run("--sheet", "f.png", "--labels", "tiny", cwd=folder)
    with_label, _, grey_font = pixels(os.path.join(folder, "f.png"))
    run("--sheet", "g.png", "--labels", "tiny/U+0041.txt", cwd=folder)
    _, _, grey_file = pixels(os.path.join(folder, "g.png"))
    if grey_font == grey_file:
        fail("a font's glyph and a file are labelled alike")


def check_baselines(work):
    """A font's sheet: right of each slot a column a cell wide, dark only on the baseline, at the
    bottom of the row that the preview marks with '_' (the last above the baseline)."""
    folder = os.path.join(work, "baselines")
    os.makedirs(os.path.join(folder, "font"))
    glyphs = {"U+0041.txt": "***\n* *\n***\n", "U+0067.txt": "\n\n***\n* *\n***\n  *\n***\n"}
    for name, rows in glyphs.items():
        with open(os.path.join(folder, "font", name), "w") as file:
            file.write(rows)
    for ascent in (3, 0, 9):
        with open(os.path.join(folder, "font", "font.properties"), "w") as file:
            file.write(f"FONT_ASCENT {ascent}\nFONT_DESCENT {max(7 - ascent, 0)}\n")
        # splitlines: the Windows program ends its lines in CR LF.
        preview = run("--preview=ascii", "font", cwd=folder).stdout.decode().splitlines()
        # Each glyph's "W x H" and the line of its picture (0 the top frame) that holds the mark.
        sizes, marked = [], []
        for at, line in enumerate(preview):
            if " x " in line and not line.startswith(("|", "+")):
                width, height = map(int, line.rsplit("  ", 1)[1].split(" x "))
                sizes.append((width, height))
                marked.append(next(n for n in range(height + 1) if preview[at + 1 + n].endswith("_")))
        scale, step = 8, 9
        wide, high = max(w for w, _ in sizes), max(h for _, h in sizes)
        slot = (wide + 1) * step - 1
        run("--sheet", "f.png", "--scale", str(scale), "font", cwd=folder)
        width, height, grey = pixels(os.path.join(folder, "f.png"))
        if (width, height) != (len(sizes) * (slot + scale) - scale, high * step - 1):
            fail(f"font sheet of ascent {ascent}: {width}x{height}, not slots of {wide + 1} cells")
        for index, line in enumerate(marked):
            left = index * (slot + scale) + wide * step
            bar = [y for y in range(height) if grey[y * width + left + scale // 2] == 0]
            # Line 0 is the top frame's: no row above the baseline, the bar at the first's top.
            top = 0 if line == 0 else (line - 1) * step + scale - scale // 4
            if bar != list(range(top, top + scale // 4)):
                fail(f"font sheet of ascent {ascent}: glyph {index}'s mark at rows {bar}, the "
                     f"preview's on line {line}")
            if any(grey[y * width + x] == 0 for y in range(height) for x in range(left, left + scale)
                   if y not in bar):
                fail(f"font sheet of ascent {ascent}: more than the bar in glyph {index}'s mark")
    # Drawings have no baseline: no mark column.
    run("--sheet", "d.png", "--scale", str(scale), "font/U+0041.txt", cwd=folder)
    width, _, _ = pixels(os.path.join(folder, "d.png"))
    if width != 3 * step - 1:
        fail(f"a drawing's sheet is {width} wide, not its {3 * step - 1}")
    print("sheet: a font's baselines marked where its preview marks them")


def check_sheet_memory(work):
    """Forty 4096x4096 pictures, 16 MiB of cells each, past the bound from the first: the
    program's peak memory stays near what one of them takes."""
    folder = os.path.join(work, "many")
    os.mkdir(folder)
    with open(os.path.join(folder, "big.pbm"), "wb") as file:
        file.write(b"P4\n4096 4096\n" + b"\x55" * (4096 // 8 * 4096))
    process = subprocess.Popen([*WRAPPER, PROGRAM, "--sheet", "many.png", *["big.pbm"] * 40], cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    stderr = process.stderr.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    peak = usage.ru_maxrss // 1024  # MiB
    # Under AddressSanitizer (its test preset sets LSAN_OPTIONS) freed memory waits in a
    # quarantine of up to 256 MiB; keeping all forty pictures would still take far more.
    bound = 600 if "LSAN_OPTIONS" in os.environ else 200
    # Under Wine the process measured is Wine's loader, not the program.
    if WRAPPER:
        bound = float("inf")
    if process.returncode != 1 or "at most 16384 a side" not in stderr or peak > bound:
        fail(f"a sheet of 40 large pictures: status {process.returncode}, {peak} MiB, {stderr[:300]}")
    print(f"sheet: 40 large pictures refused within {peak} MiB")


with tempfile.TemporaryDirectory() as work:
    check_pictures(work)
    check_sheets(work)
    check_labels(work)
    check_baselines(work)
    check_sheet_memory(work)
print("pictures: passed")
