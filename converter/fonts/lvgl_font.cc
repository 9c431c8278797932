#include "lvgl_font.h"

#include <algorithm>
#include <cstdio>

#include "c_names.h"
#include "font_messages.h"

namespace glyphcast {

namespace {

constexpr const char* kFormat = "an LVGL font";

// The most code points one map spans and lists (range_length and the offsets are 16 bits), the
// most maps (cmap_num's 9 bits) and the most glyphs (glyph_id_start is 16 bits; a blank stand-in
// may take the number after the last, which LVGL reaches by adding to a map's start).
constexpr std::uint32_t kMostInMap = 65535;
constexpr std::size_t kMostMaps = 511;
constexpr std::size_t kMostGlyphs = 65535;

// A glyph's ink box and where it stands, before it is numbered.
struct Boxed {
  InkBox ink;
  LvglGlyph glyph;
};

Boxed BoxOf(const Font& font, const FontGlyph& glyph) {
  Boxed boxed;
  boxed.ink = InkOf(glyph.grid);
  boxed.glyph.codePoint = glyph.codePoint;
  boxed.glyph.advance = glyph.advance;
  if (!boxed.ink.empty()) {
    boxed.glyph.width = static_cast<long>(boxed.ink.width);
    boxed.glyph.height = static_cast<long>(boxed.ink.height);
    boxed.glyph.x = glyph.xOffset + static_cast<long>(boxed.ink.left);
    // LVGL puts a box's top row (line_height - base_line) - box_h - ofs_y rows below the line's
    // top, which is the ascent: ofs_y is how far its bottom row stands above the baseline.
    boxed.glyph.y = font.ascent - static_cast<long>(boxed.ink.top + boxed.ink.height);
  }
  return boxed;
}

// The first field of `glyph` past the limits `most` (box) and `lowest`..`highest` (offsets,
// advance up to `mostAdvance`), in words; empty where all fit.
std::string PastFields(const LvglGlyph& glyph, long most, long lowest, long highest,
                       long mostAdvance) {
  if (glyph.width > most) return LimitText("its width", glyph.width, 0, most);
  if (glyph.height > most) return LimitText("its height", glyph.height, 0, most);
  if (glyph.x < lowest || glyph.x > highest)
    return LimitText("its x offset", glyph.x, lowest, highest);
  if (glyph.y < lowest || glyph.y > highest)
    return LimitText("its y offset", glyph.y, lowest, highest);
  if (glyph.advance > mostAdvance) return LimitText("its advance", glyph.advance, 0, mostAdvance);
  return {};
}

// The normal format's fields: bitmap_index 20 bits, adv_w 12 bits of 1/16 pixel, the box 8 bits,
// the offsets 8 bits signed.
std::string PastNormal(const LvglGlyph& glyph) {
  std::string past = PastFields(glyph, 255, -128, 127, 255);
  if (past.empty()) return past;
  return CodePointName(glyph.codePoint) + ": " + past;
}

// The maps of `codes` (ascending): each run of consecutive code points at least `tiny` long a
// format-0 map (split where it spans more than a map holds), the shorter runs gathered into
// sparse maps, never splitting a run, so that a hole follows every sparse map.
std::vector<LvglCmap> MapsOf(const std::vector<char32_t>& codes, std::size_t tiny) {
  std::vector<LvglCmap> maps;
  LvglCmap* sparse = nullptr;
  for (std::size_t first = 0; first < codes.size();) {
    std::size_t end = first + 1;
    while (end < codes.size() && codes[end] == codes[end - 1] + 1) ++end;
    const std::size_t run = end - first;
    if (run >= tiny || run > kMostInMap) {
      for (std::size_t at = first; at < end; at += kMostInMap) {
        LvglCmap map;
        map.start = codes[at];
        map.length = static_cast<std::uint32_t>(std::min<std::size_t>(kMostInMap, end - at));
        maps.push_back(std::move(map));
      }
      sparse = nullptr;
    } else {
      if (sparse == nullptr || codes[end - 1] - sparse->start >= kMostInMap ||
          sparse->offsets.size() + run > kMostInMap) {
        maps.emplace_back();
        sparse = &maps.back();
        sparse->start = codes[first];
      }
      for (std::size_t at = first; at < end; ++at)
        sparse->offsets.push_back(static_cast<std::uint16_t>(codes[at] - sparse->start));
      sparse->length = codes[end - 1] - sparse->start + 1;
    }
    first = end;
  }
  return maps;
}

}  // namespace

Expected<LvglTables> LvglTablesOf(const Font& font, std::string_view name) {
  const auto refuse = [&](char32_t codePoint, const std::string& what) {
    return Failure(InvalidArgumentNumber(),
                   FontLimitDescription(name, kFormat, CodePointName(codePoint), what));
  };
  LvglTables tables;
  tables.lineHeight = font.height();
  tables.baseLine = font.descent;
  // LVGL's lookup gives no glyph for U+0000, the end of a text: LvglNote says it is left out.
  const std::size_t skipped = !font.glyphs.empty() && font.glyphs.front().codePoint == 0 ? 1 : 0;
  if (font.glyphs.size() == skipped) {
    return Failure(InvalidArgumentNumber(),
                   FontLimitDescription(name, kFormat, {}, LvglNothingToDrawText()));
  }
  std::vector<char32_t> codes;
  codes.reserve(font.glyphs.size());
  for (std::size_t at = skipped; at < font.glyphs.size(); ++at)
    codes.push_back(font.glyphs[at].codePoint);
  // A run of format 0 costs a map (about 16 bytes), a sparse map 2 bytes a code point: runs of 8
  // and more are format 0, unless the maps are then more than cmap_num counts.
  std::vector<LvglCmap> maps;
  for (std::size_t tiny = 8;; tiny *= 2) {
    maps = MapsOf(codes, tiny);
    if (maps.size() <= kMostMaps || tiny > kMostInMap) break;
  }
  if (maps.size() > kMostMaps) {
    return Failure(
        InvalidArgumentNumber(),
        FontLimitDescription(name, kFormat, {},
                             LimitText("its count of character maps",
                                       static_cast<long long>(maps.size()), 1, kMostMaps)));
  }
  tables.glyphs.reserve(font.glyphs.size() + maps.size() + 1);
  tables.glyphs.emplace_back();
  std::size_t next = skipped;
  for (std::size_t at = 0; at < maps.size(); ++at) {
    LvglCmap& map = maps[at];
    map.glyphStart = static_cast<std::uint32_t>(tables.glyphs.size());
    const std::size_t count = map.sparse() ? map.offsets.size() : map.length;
    for (std::size_t index = 0; index < count; ++index, ++next) {
      const FontGlyph& glyph = font.glyphs[next];
      if (tables.glyphs.size() > kMostGlyphs) {
        return refuse(glyph.codePoint,
                      LimitText("its glyph number", static_cast<long long>(tables.glyphs.size()), 1,
                                kMostGlyphs) +
                          RangeThatFitsText(
                              CodePointName(codes.front()).replace(0, 2, "0x") + '-' +
                              CodePointName(font.glyphs[next - 1].codePoint).replace(0, 2, "0x")));
      }
      Boxed boxed = BoxOf(font, glyph);
      if (std::string past = PastFields(boxed.glyph, 65535, -32768, 32767, 0xFFFFFFF);
          !past.empty())
        return refuse(glyph.codePoint, past);
      if (tables.large.empty()) tables.large = PastNormal(boxed.glyph);
      boxed.glyph.bitmapIndex = static_cast<std::uint32_t>(tables.bitmap.size());
      if (tables.large.empty() && boxed.glyph.bitmapIndex > 0xFFFFF)
        tables.large = BitmapPastText(tables.bitmap.size(), 0xFFFFF);
      std::uint8_t byte = 0;
      int bits = 0;
      const InkBox& ink = boxed.ink;
      for (std::size_t row = ink.top; row < ink.top + ink.height; ++row) {
        for (std::size_t column = ink.left; column < ink.left + ink.width; ++column) {
          byte = static_cast<std::uint8_t>(byte << 1 | (glyph.grid.At(row, column) ? 1 : 0));
          if (++bits == 8) {
            tables.bitmap.push_back(byte);
            byte = 0;
            bits = 0;
          }
        }
      }
      if (bits != 0) tables.bitmap.push_back(static_cast<std::uint8_t>(byte << (8 - bits)));
      tables.glyphs.push_back(boxed.glyph);
    }
    // LVGL 8 takes the code point past a format-0 map for one of it: a hole there finds a blank.
    const bool holeAfter = at + 1 == maps.size() || maps[at + 1].start != map.start + map.length;
    if (!map.sparse() && holeAfter) {
      LvglGlyph standIn;
      standIn.bitmapIndex = static_cast<std::uint32_t>(tables.bitmap.size());
      tables.glyphs.push_back(standIn);
    }
  }
  tables.cmaps = std::move(maps);
  return tables;
}

std::string LvglNote(const Font& font, std::string_view name) {
  std::string note;
  if (!font.glyphs.empty() && font.glyphs.front().codePoint == 0) note = LvglZeroLeftOutNote(name);
  std::size_t bitmap = 0;
  for (const FontGlyph& glyph : font.glyphs) {
    if (glyph.codePoint == 0) continue;
    const Boxed boxed = BoxOf(font, glyph);
    std::string past = PastNormal(boxed.glyph);
    if (past.empty() && bitmap > 0xFFFFF) past = BitmapPastText(bitmap, 0xFFFFF);
    if (!past.empty()) {
      // One note a font: the second on the first's line.
      if (note.empty()) {
        note = LvglLargeFormatNote(name, past);
      } else {
        note.append("; ").append(LvglLargeFormatText(past));
      }
      break;
    }
    bitmap += (boxed.ink.width * boxed.ink.height + 7) / 8;
  }
  return note;
}

namespace {

// "0x1F" as C writes a number, in the least digits.
std::string Hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lx", value);
  return text;
}

}  // namespace

Expected<std::string> LvglFontOf(const Font& font, std::string_view identifier,
                                 std::string_view source, std::string_view name) {
  auto tables = LvglTablesOf(font, name);
  if (!tables) return std::move(tables).error();
  const std::string id = std::string(identifier) + std::string(kLvglNameAfter);
  std::string c = std::string(kLvglStart) + CommentSafe(source) +
                  "', made by glyphcast-convert: 1 bit a pixel.\n * Where it is used: "
                  "LV_FONT_DECLARE(" +
                  id + ") and lv_obj_set_style_text_font(label, &" + id + ", 0). */\n\n";
  c += "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include "
       "\"lvgl/lvgl.h\"\n#endif\n\n";
  if (!tables->large.empty()) {
    // The large format's fields are of the same names, wider: the tables below fit them alone.
    c += "/* Past the fields of LVGL's normal font format (" + CommentSafe(tables->large) +
         "): the font takes the large format, whose fields are wider. */\n"
         "#if !LV_FONT_FMT_TXT_LARGE\n#error \"The font " +
         id + " needs LV_FONT_FMT_TXT_LARGE 1 in lv_conf.h\"\n#endif\n\n";
  }
  // Each glyph's box as one stream of bits from its top row down, unpadded: LVGL draws a 1-bit
  // glyph by counting bits, not rows of bytes.
  c += "/* Each glyph's set cells, row after row as one stream of bits, the most significant bit "
       "first. */\nstatic const uint8_t " +
       id + "_bitmap[] LV_ATTRIBUTE_LARGE_CONST = {\n";
  bool written = false;
  for (std::size_t index = 1; index < tables->glyphs.size(); ++index) {
    const LvglGlyph& glyph = tables->glyphs[index];
    const std::size_t bytes = (static_cast<std::size_t>(glyph.width * glyph.height) + 7) / 8;
    if (bytes == 0) continue;
    c += "    /* " + CodePointName(glyph.codePoint) + " */\n   ";
    for (std::size_t at = 0; at < bytes; ++at) {
      c += ' ';
      c += Hex(tables->bitmap[glyph.bitmapIndex + at]);
      c += ',';
      if (at % 12 == 11 && at + 1 < bytes) c += "\n   ";
    }
    c += '\n';
    written = true;
  }
  // C has no array of no element: a font of blank glyphs has one byte that nothing reads.
  if (!written) c += "    0\n";
  c += "};\n\n";
  c += "/* Each glyph's box and advance: entry 0 is reserved; a blank entry stands for the code "
       "point past a\n * range, which LVGL 8 looks up in the range before it. */\n"
       "static const lv_font_fmt_txt_glyph_dsc_t " +
       id + "_glyphs[] = {\n";
  for (std::size_t index = 0; index < tables->glyphs.size(); ++index) {
    const LvglGlyph& glyph = tables->glyphs[index];
    char line[192];
    std::snprintf(line, sizeof line,
                  "    {.bitmap_index = %lu, .adv_w = %lld, .box_w = %ld, .box_h = %ld, .ofs_x = "
                  "%ld, .ofs_y = %ld}",
                  static_cast<unsigned long>(glyph.bitmapIndex),
                  static_cast<long long>(glyph.advance) * 16, glyph.width, glyph.height, glyph.x,
                  glyph.y);
    c += line;
    c += index + 1 < tables->glyphs.size() ? "," : "";
    if (index == 0) {
      c += " /* reserved */";
    } else if (glyph.codePoint == 0) {
      c += " /* none: past the range before */";
    } else {
      c += " /* " + CodePointName(glyph.codePoint) + " */";
    }
    c += '\n';
  }
  c += "};\n\n";
  // The sparse maps' code points, one list after another.
  std::vector<std::size_t> listAt;
  std::string lists;
  std::size_t listed = 0;
  for (const LvglCmap& map : tables->cmaps) {
    listAt.push_back(listed);
    for (const std::uint16_t offset : map.offsets) {
      lists += listed % 12 == 0 ? (listed == 0 ? "   " : "\n   ") : "";
      lists += ' ';
      lists += Hex(offset);
      lists += ',';
      ++listed;
    }
  }
  // None where no range is sparse: an array that nothing uses is warned of.
  if (listed != 0) {
    c += "/* The code points of the sparse ranges, from the start of each. */\n"
         "static const uint16_t " +
         id + "_lists[] = {\n" + lists + "\n};\n\n";
  }
  c += "/* The code points of each range, in order, none of them twice. */\n"
       "static const lv_font_fmt_txt_cmap_t " +
       id + "_cmaps[] = {\n";
  for (std::size_t at = 0; at < tables->cmaps.size(); ++at) {
    const LvglCmap& map = tables->cmaps[at];
    const std::string list =
        map.sparse() ? "&" + id + "_lists[" + std::to_string(listAt[at]) + "]" : "NULL";
    c += "    {.range_start = " + std::to_string(map.start) +
         ", .range_length = " + std::to_string(map.length) +
         ", .glyph_id_start = " + std::to_string(map.glyphStart) + ", .unicode_list = " + list +
         ", .glyph_id_ofs_list = NULL, .list_length = " + std::to_string(map.offsets.size()) +
         ", .type = " +
         (map.sparse() ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY" : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY") +
         "}" + (at + 1 < tables->cmaps.size() ? "," : "") + "\n";
  }
  c += "};\n\n";
  c += "#if LVGL_VERSION_MAJOR == 8\n/* LVGL 8's cache of the last glyph looked up. */\n"
       "static lv_font_fmt_txt_glyph_cache_t " +
       id + "_cache;\n#endif\n\n";
  c += "static const lv_font_fmt_txt_dsc_t " + id + "_dsc = {\n    .glyph_bitmap = " + id +
       "_bitmap,\n    .glyph_dsc = " + id + "_glyphs,\n    .cmaps = " + id +
       "_cmaps,\n    .kern_dsc = NULL,\n"
       "    .kern_scale = 0,\n    .cmap_num = " +
       std::to_string(tables->cmaps.size()) +
       ",\n    .bpp = 1,\n    .kern_classes = 0,\n    .bitmap_format = 0,\n"
       "#if LVGL_VERSION_MAJOR == 8\n    .cache = &" +
       id + "_cache,\n#endif\n};\n\n";
  // An underline half the descent below the baseline, inside the line box.
  const int underline = -(font.descent + 1) / 2;
  c += "const lv_font_t " + id +
       " = {\n    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
       "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n    .line_height = " +
       std::to_string(tables->lineHeight) +
       ",\n    .base_line = " + std::to_string(tables->baseLine) +
       ",\n    .subpx = LV_FONT_SUBPX_NONE,\n    .underline_position = " +
       std::to_string(underline) + ",\n    .underline_thickness = 1,\n    .dsc = &" + id +
       "_dsc,\n};\n";
  return c;
}

namespace {

// Little-endian fields and MSB-first bit streams, as the binary font holds them.
class Bytes {
 public:
  void U8(unsigned value) { text_.push_back(static_cast<char>(value & 0xFF)); }
  void U16(unsigned long value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(unsigned long value) {
    U16(value & 0xFFFF);
    U16(value >> 16);
  }
  void Label(const char* label) { text_.append(label, 4); }
  void Align4() {
    while (text_.size() % 4 != 0) U8(0);
  }
  // Puts `value` (its low `count` bits) on the bit stream, high bit first.
  void Bits(unsigned long value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
      byte_ = static_cast<unsigned>(byte_ << 1 | ((value >> bit) & 1));
      if (++bits_ == 8) Flush();
    }
  }
  // Ends the bit stream on a byte.
  void EndBits() {
    if (bits_ != 0) {
      byte_ <<= 8 - bits_;
      Flush();
    }
  }
  std::size_t size() const { return text_.size(); }
  // Writes the 32-bit `value` at `at`, a record's size.
  void PutU32(std::size_t at, unsigned long value) {
    for (int index = 0; index < 4; ++index)
      text_[at + static_cast<std::size_t>(index)] =
          static_cast<char>((value >> (8 * index)) & 0xFF);
  }
  std::string& text() { return text_; }

 private:
  void Flush() {
    U8(byte_);
    byte_ = 0;
    bits_ = 0;
  }
  std::string text_;
  unsigned byte_ = 0;
  int bits_ = 0;
};

// The fewest bits that hold `value` unsigned, at least 1.
int UnsignedBits(unsigned long value) {
  int bits = 1;
  while (bits < 32 && (value >> bits) != 0) ++bits;
  return bits;
}

// The fewest bits that hold `value` as two's complement, at least 1.
int SignedBits(long value) {
  int bits = 1;
  while (bits < 32 && (value < -(1LL << (bits - 1)) || value > (1LL << (bits - 1)) - 1)) ++bits;
  return bits;
}

}  // namespace

Expected<std::string> LvglBinaryOf(const Font& font, std::string_view name) {
  auto tables = LvglTablesOf(font, name);
  if (!tables) return std::move(tables).error();
  int xyBits = 1, whBits = 1, advanceBits = 1;
  long minY = 0, maxY = 0;
  bool first = true;
  for (const LvglGlyph& glyph : tables->glyphs) {
    xyBits = std::max({xyBits, SignedBits(glyph.x), SignedBits(glyph.y)});
    whBits = std::max({whBits, UnsignedBits(static_cast<unsigned long>(glyph.width)),
                       UnsignedBits(static_cast<unsigned long>(glyph.height))});
    advanceBits = std::max(advanceBits, UnsignedBits(static_cast<unsigned long>(glyph.advance)));
    if (glyph.width == 0) continue;
    minY = first ? glyph.y : std::min(minY, glyph.y);
    maxY = first ? glyph.y + glyph.height : std::max(maxY, glyph.y + glyph.height);
    first = false;
  }
  // The glyphs first, for loca's offsets and its format.
  Bytes glyf;
  glyf.U32(0);
  glyf.Label("glyf");
  std::vector<std::size_t> offsets;
  offsets.reserve(tables->glyphs.size());
  for (const LvglGlyph& glyph : tables->glyphs) {
    offsets.push_back(glyf.size());
    glyf.Bits(static_cast<unsigned long>(glyph.advance), advanceBits);
    glyf.Bits(static_cast<unsigned long>(glyph.x), xyBits);
    glyf.Bits(static_cast<unsigned long>(glyph.y), xyBits);
    glyf.Bits(static_cast<unsigned long>(glyph.width), whBits);
    glyf.Bits(static_cast<unsigned long>(glyph.height), whBits);
    const auto cells = static_cast<std::size_t>(glyph.width * glyph.height);
    for (std::size_t bit = 0; bit < cells; ++bit) {
      glyf.Bits((tables->bitmap[glyph.bitmapIndex + bit / 8] >> (7 - bit % 8)) & 1u, 1);
    }
    glyf.EndBits();
  }
  glyf.PutU32(0, glyf.size());
  const bool longOffsets = glyf.size() > 0xFFFF;

  Bytes out;
  // head: 48 bytes.
  out.U32(48);
  out.Label("head");
  out.U32(1);  // version
  out.U16(3);  // tables after it: cmap, loca, glyf (no kern)
  out.U16(static_cast<unsigned long>(tables->lineHeight));
  out.U16(static_cast<unsigned long>(tables->lineHeight - tables->baseLine));  // ascent
  out.U16(static_cast<unsigned long>(-tables->baseLine) & 0xFFFF);             // descent
  out.U16(static_cast<unsigned long>(tables->lineHeight - tables->baseLine));  // typo ascent
  out.U16(static_cast<unsigned long>(-tables->baseLine) & 0xFFFF);             // typo descent
  out.U16(0);                                                                  // typo line gap
  out.U16(static_cast<unsigned long>(minY) & 0xFFFF);
  out.U16(static_cast<unsigned long>(maxY) & 0xFFFF);
  out.U16(0);  // default advance: each glyph has its own
  out.U16(0);  // kerning scale
  out.U8(longOffsets ? 1 : 0);
  out.U8(tables->glyphs.size() > 256 ? 1 : 0);  // glyph ids of 1 or 2 bytes (for kern)
  out.U8(0);                                    // advances in whole pixels
  out.U8(1);                                    // bits a pixel
  out.U8(static_cast<unsigned>(xyBits));
  out.U8(static_cast<unsigned>(whBits));
  out.U8(static_cast<unsigned>(advanceBits));
  out.U8(0);  // not compressed
  out.U8(0);  // no subpixels
  out.U8(0);
  out.U16(static_cast<unsigned long>(-(font.descent + 1) / 2) & 0xFFFF);  // underline position
  out.U16(1);                                                             // underline thickness

  // cmap: the subtables' headers, then their lists, each on 4 bytes.
  const std::size_t cmapStart = out.size();
  out.U32(0);
  out.Label("cmap");
  out.U32(tables->cmaps.size());
  std::size_t data = 12 + 16 * tables->cmaps.size();
  for (const LvglCmap& map : tables->cmaps) {
    out.U32(map.sparse() ? data : 0);
    out.U32(map.start);
    out.U16(map.length);
    out.U16(map.glyphStart);
    out.U16(map.offsets.size());
    out.U8(map.sparse() ? 3 : 2);  // sparse tiny, format 0 tiny
    out.U8(0);
    if (map.sparse()) data += (2 * map.offsets.size() + 3) / 4 * 4;
  }
  for (const LvglCmap& map : tables->cmaps) {
    for (const std::uint16_t offset : map.offsets) out.U16(offset);
    out.Align4();
  }
  out.PutU32(cmapStart, out.size() - cmapStart);

  const std::size_t locaStart = out.size();
  out.U32(0);
  out.Label("loca");
  out.U32(offsets.size());
  for (const std::size_t offset : offsets) {
    if (longOffsets) {
      out.U32(offset);
    } else {
      out.U16(offset);
    }
  }
  out.Align4();
  out.PutU32(locaStart, out.size() - locaStart);
  out.text() += glyf.text();
  return std::move(out.text());
}

}  // namespace glyphcast
