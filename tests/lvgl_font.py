#!/usr/bin/env python3
"""LVGL's binary font read as its public description has it (lv_font_conv's documentation of the
format and LVGL's loader, lv_binfont_loader.c), for tests/lvgl_fonts.sh; no line of it from Glyphcast's
writer. Every command prints lines of tests/font_pixels.py's form, "U+0041 ADVANCE X,Y ...".

  bin FILE CODES [--boxes]
      the font's "ascent A descent D" (head's ascent and -descent, as LVGL makes line_height and
      base_line of them), then each code point listed in CODES (hex, one a line) looked up as
      LVGL 9 does (the first subtable whose range holds it; format 0, sparse, format 0 tiny,
      sparse tiny), drawn from its glyf data: a bit stream of advance, x, y, width and height
      (head's bit lengths; x and y signed; glyph 0, reserved, not read), then width * height pixels, most significant bit
      first, not aligned; "U+0041 missing" for one without a glyph. With --boxes, a line
      "box U+0041 W H X Y" after each glyph.
  peer PEER OWN WHAT [APART]
      fails unless both lists (with --boxes) hold the same glyphs and pixels, the advances of
      each glyph at most APART pixels apart (1 unless given), and each box of OWN exactly its glyph's set pixels
      (PEER's may hold blank rows and columns: lv_font_conv keeps FreeType's bitmap box, where a
      glyph's box is its ink); prints how many of PEER's boxes hold blank edges.
"""
import sys


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


class Bits:
    def __init__(self, data, at, end):
        self.data, self.bit, self.end = data, at * 8, end * 8

    def get(self, count):
        if self.bit + count > self.end:
            fail(f"a glyph's bits run past its data at bit {self.bit}")
        value = 0
        for _ in range(count):
            value = value << 1 | (self.data[self.bit // 8] >> (7 - self.bit % 8)) & 1
            self.bit += 1
        return value

    def signed(self, count):
        value = self.get(count)
        return value - (1 << count) if count and value >> (count - 1) else value


def u(data, at, size):
    if at + size > len(data):
        fail(f"a field at byte {at} past the file's {len(data)} bytes")
    return int.from_bytes(data[at : at + size], "little")


def s16(data, at):
    value = u(data, at, 2)
    return value - 65536 if value > 32767 else value


def table(data, at, label):
    if data[at + 4 : at + 8] != label:
        fail(f"table {label!r} expected at byte {at}, found {data[at + 4 : at + 8]!r}")
    return u(data, at, 4)


def read_bin(path):
    data = open(path, "rb").read()
    head = table(data, 0, b"head")
    head_fields = {
        "ascent": u(data, 16, 2), "descent": s16(data, 18),
        "default_advance": u(data, 30, 2), "loca_format": data[34], "advance_format": data[36],
        "bpp": data[37], "xy": data[38], "wh": data[39], "advance_bits": data[40],
        "compression": data[41],
    }
    if head_fields["bpp"] != 1 or head_fields["compression"] != 0:
        fail(f"{path}: {head_fields['bpp']} bits a pixel, compression {head_fields['compression']}")
    cmap_at = head
    cmap = table(data, cmap_at, b"cmap")
    subtables = []
    for index in range(u(data, cmap_at + 8, 4)):
        at = cmap_at + 12 + 16 * index
        offset, start, length, first_id, entries, kind = (
            u(data, at, 4), u(data, at + 4, 4), u(data, at + 8, 2), u(data, at + 10, 2),
            u(data, at + 12, 2), data[at + 14])
        body = cmap_at + offset
        if kind == 0:
            ids = list(data[body : body + entries])
            subtables.append((start, length, lambda rcp, f=first_id, i=ids: f + i[rcp]))
        elif kind == 2:
            subtables.append((start, length, lambda rcp, f=first_id: f + rcp))
        elif kind in (1, 3):
            codes = [u(data, body + 2 * k, 2) for k in range(entries)]
            ids = ([u(data, body + 2 * entries + 2 * k, 2) for k in range(entries)]
                   if kind == 1 else list(range(entries)))
            found = dict(zip(codes, ids))
            subtables.append((start, length, lambda rcp, f=first_id, m=found:
                              f + m[rcp] if rcp in m else 0))
        else:
            fail(f"{path}: cmap subtable {index} of format {kind}")
    if cmap_at + cmap > len(data):
        fail(f"{path}: cmap's {cmap} bytes past the file")
    loca_at = cmap_at + cmap
    loca = table(data, loca_at, b"loca")
    count = u(data, loca_at + 8, 4)
    width = 2 if head_fields["loca_format"] == 0 else 4
    offsets = [u(data, loca_at + 12 + width * k, width) for k in range(count)]
    glyf_at = loca_at + loca
    glyf = table(data, glyf_at, b"glyf")
    glyf_data = data[glyf_at : glyf_at + glyf]
    if len(glyf_data) != glyf:
        fail(f"{path}: glyf's {glyf} bytes past the file")
    glyphs = []
    for index, offset in enumerate(offsets):
        end = offsets[index + 1] if index + 1 < count else glyf
        if index == 0:  # reserved, often of no data: LVGL reads and zeroes it
            glyphs.append((0, (0, 0, 0, 0), set()))
            continue
        bits = Bits(glyf_data, offset, end)
        advance = (bits.get(head_fields["advance_bits"]) if head_fields["advance_bits"]
                   else head_fields["default_advance"])
        if head_fields["advance_format"] == 1:
            advance = (advance + 8) >> 4  # 1/16 pixels, rounded as LVGL draws them
        x, y = bits.signed(head_fields["xy"]), bits.signed(head_fields["xy"])
        w, h = bits.get(head_fields["wh"]), bits.get(head_fields["wh"])
        pixels = {(x + k % w, y + h - k // w) for k in range(w * h) if bits.get(1)}
        glyphs.append((advance, (w, h, x, y), pixels))
    return head_fields, subtables, glyphs


def lookup(subtables, code):
    for start, length, glyph_of in subtables:
        if 0 <= code - start < length:
            return glyph_of(code - start)
    return 0


def bin_font(arguments):
    head, subtables, glyphs = read_bin(arguments[0])
    boxes = "--boxes" in arguments[2:]
    print(f"ascent {head['ascent']} descent {-head['descent']}")
    for line in open(arguments[1]):
        if not line.strip():
            continue
        code = int(line, 16)
        glyph = lookup(subtables, code) if code else 0
        if glyph == 0:
            print(f"U+{code:04X} missing")
            continue
        if glyph >= len(glyphs):
            fail(f"U+{code:04X} maps to glyph {glyph} of {len(glyphs)}")
        advance, box, pixels = glyphs[glyph]
        points = " ".join(f"{x},{y}" for x, y in sorted(pixels, key=lambda p: (-p[1], p[0])))
        print(f"U+{code:04X} {advance}" + (" " + points if points else ""))
        if boxes:
            print(f"box U+{code:04X} " + " ".join(map(str, box)))


def parse(path):
    glyphs, boxes = {}, {}
    for line in open(path):
        words = line.split()
        if words and words[0].startswith("U+"):
            glyphs[words[0]] = (None, None) if words[1] == "missing" else (
                int(words[1]), frozenset(words[2:]))
        elif words and words[0] == "box":
            boxes[words[1]] = words[2:]
    return glyphs, boxes


def ink_box(pixels):
    """The box (W, H, X, Y) of `pixels`, Y its bottom row's height above the baseline less 1."""
    if not pixels:
        return None
    xs = [int(p.split(",")[0]) for p in pixels]
    ys = [int(p.split(",")[1]) for p in pixels]
    return [max(xs) - min(xs) + 1, max(ys) - min(ys) + 1, min(xs), min(ys) - 1]


def peer(arguments):
    theirs_path, own_path, what = arguments[:3]
    apart = int(arguments[3]) if len(arguments) > 3 else 1
    theirs, theirs_boxes = parse(theirs_path)
    own, own_boxes = parse(own_path)
    faults, padded = [], 0
    for code in sorted(set(theirs) | set(own)):
        if code not in theirs or code not in own:
            faults.append(f"{code}: only in {'the peer' if code in theirs else 'our font'}")
            continue
        (their_advance, their_pixels), (own_advance, own_pixels) = theirs[code], own[code]
        if their_pixels != own_pixels:
            faults.append(f"{code}: pixels {sorted(their_pixels)} and {sorted(own_pixels)}")
        if their_advance is not None and abs(their_advance - own_advance) > apart:
            faults.append(f"{code}: advances {their_advance} and {own_advance}")
        if own_pixels is None:
            continue
        box = [int(n) for n in own_boxes.get(code, [])]
        ink = ink_box(own_pixels)
        if box != (ink or box[:2] == [0, 0] and box):
            faults.append(f"{code}: our box {box}, its ink {ink}")
        if their_pixels is not None and [int(n) for n in theirs_boxes.get(code, [])] != ink:
            padded += 1
    if not theirs:
        faults.append(f"{theirs_path} holds no glyph")
    if faults:
        fail(f"{what}:\n  " + "\n  ".join(faults[:8]) +
             (f"\n  and {len(faults) - 8} more" if len(faults) > 8 else ""))
    print(f"{what}: {len(theirs)} glyphs alike ({padded} of the peer's boxes hold blank edges)")


if __name__ == "__main__":
    {"bin": bin_font, "peer": peer}[sys.argv[1]](sys.argv[2:])
