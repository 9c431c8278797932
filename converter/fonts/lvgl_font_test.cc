// LVGL's tables as the writer lays them out (the maps as LVGL 8 and 9 look code points up in
// them, the large format's reasons), and the readers refusing hostile fonts. What LVGL draws of
// the fonts is tested by tests/lvgl_fonts.sh, against readers that are not these.

#include "lvgl_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_kinds.h"
#include "font_messages.h"
#include "grid_of.h"
#include "lvgl_font_reader.h"

namespace glyphcast {
namespace {

using test_support::GridOf;

// A font of a dot at each of `codes`, 4 rows above the baseline.
Font DotsAt(const std::vector<char32_t>& codes) {
  Font font;
  font.ascent = 4;
  font.descent = 1;
  for (const char32_t code : codes) font.glyphs.push_back({code, GridOf({"", "*"}), 2, 0});
  return font;
}

// The glyph that LVGL finds for `code` in `tables`, 0 for none: LVGL 9's lookup, or with `eight`
// LVGL 8's, whose range test (rcp > range_length) takes the code point past a range for one of it.
std::uint32_t Lookup(const LvglTables& tables, char32_t code, bool eight) {
  for (const LvglCmap& map : tables.cmaps) {
    const std::uint32_t rcp = code - map.start;
    if (eight ? rcp > map.length : rcp >= map.length) continue;
    if (!map.sparse()) return map.glyphStart + rcp;
    for (std::size_t at = 0; at < map.offsets.size(); ++at) {
      if (map.offsets[at] == rcp) return map.glyphStart + static_cast<std::uint32_t>(at);
    }
    return 0;
  }
  return 0;
}

// Every code point finds its own glyph in LVGL 8 and 9; every other from U+0001 to past the last
// finds none in LVGL 9, and at most a blank of no advance in LVGL 8. The maps are sorted, apart
// and within their fields, runs of 8 and more format 0, the rest sparse.
TEST(LvglFontTest, EveryCodePointFindsItsGlyphAndNoOtherFindsOne) {
  std::vector<char32_t> codes = {0x41, 0x42, 0x43, 0x45, 0x47, 0x1F600};
  for (char32_t code = 0x100; code < 0x110; ++code) codes.push_back(code);  // a run of 16
  for (char32_t code = 0x4E00; code < 0x4E00 + 70000; code += 1000) codes.push_back(code);
  for (char32_t code = 0x30000; code < 0x30000 + 30000; ++code) codes.push_back(code);
  std::sort(codes.begin(), codes.end());
  const auto tables = LvglTablesOf(DotsAt(codes), "dots");
  ASSERT_TRUE(tables) << tables.error().description();
  std::size_t formatZero = 0;
  for (std::size_t at = 0; at < tables->cmaps.size(); ++at) {
    const LvglCmap& map = tables->cmaps[at];
    EXPECT_GE(map.length, 1u);
    EXPECT_LE(map.length, 65535u);
    EXPECT_LE(map.glyphStart, 65535u);
    if (at > 0) {
      EXPECT_GE(map.start, tables->cmaps[at - 1].start + tables->cmaps[at - 1].length);
    }
    formatZero += map.sparse() ? 0 : 1;
  }
  // U+0100-U+010F and the run of 30,000.
  EXPECT_EQ(formatZero, 2u);
  EXPECT_TRUE(tables->glyphs[0].codePoint == 0 && tables->glyphs[0].width == 0);
  for (const bool eight : {false, true}) {
    for (const char32_t code : codes) {
      const std::uint32_t glyph = Lookup(*tables, code, eight);
      ASSERT_LT(glyph, tables->glyphs.size());
      EXPECT_EQ(tables->glyphs[glyph].codePoint, code) << CodePointName(code) << eight;
    }
    for (char32_t code = 1; code < codes.back() + 2; ++code) {
      if (std::binary_search(codes.begin(), codes.end(), code)) continue;
      const std::uint32_t glyph = Lookup(*tables, code, eight);
      ASSERT_LT(glyph, tables->glyphs.size()) << CodePointName(code);
      if (!eight) {
        ASSERT_EQ(glyph, 0u) << CodePointName(code);
      } else {
        ASSERT_TRUE(tables->glyphs[glyph].advance == 0 && tables->glyphs[glyph].width == 0)
            << CodePointName(code);
      }
    }
  }
}

// Past the normal format's fields the font takes the large format, naming why, in the note and in
// the C font's #error guard; a font that fits has neither.
TEST(LvglFontTest, PastTheNormalFieldsIsTheLargeFormat) {
  Font wide = DotsAt({0x41});
  wide.glyphs[0].grid = GridOf({std::string(256, '*')});
  Font left = DotsAt({0x41});
  left.glyphs[0].xOffset = -129;
  Font far = DotsAt({0x41});
  far.glyphs[0].advance = 256;
  // 130 glyphs of 255 x 255 cells: the last starts past the 1 MiB that bitmap_index counts.
  Font heavy;
  heavy.ascent = 255;
  for (char32_t code = 0x41; code < 0x41 + 130; ++code) {
    FontGlyph glyph{code, {}, 255, 0};
    glyph.grid.width = 255;
    glyph.grid.height = 255;
    glyph.grid.cells.assign(255 * 255, 1);
    heavy.glyphs.push_back(std::move(glyph));
  }
  const struct {
    const Font& font;
    const char* why;
  } cases[] = {
      {DotsAt({0x41}), nullptr},
      {wide, "U+0041: its width is 256, where the format takes 0 to 255"},
      {left, "U+0041: its x offset is -129, where the format takes -128 to 127"},
      {far, "U+0041: its advance is 256, where the format takes 0 to 255"},
      {heavy, "its bitmap of 1048641 bytes reaches past the 1048576 bytes"},
  };
  for (const auto& test : cases) {
    const std::string note = LvglNote(test.font, "f.lvgl.c");
    const auto c = LvglFontOf(test.font, "f", "f", "f.lvgl.c");
    ASSERT_TRUE(c) << c.error().description();
    if (test.why == nullptr) {
      EXPECT_EQ(note, "");
      EXPECT_EQ(c->find("#error"), std::string::npos);
      continue;
    }
    EXPECT_NE(note.find(test.why), std::string::npos) << note;
    EXPECT_NE(note.find("LV_FONT_FMT_TXT_LARGE"), std::string::npos) << note;
    EXPECT_NE(c->find("#if !LV_FONT_FMT_TXT_LARGE\n#error"), std::string::npos) << test.why;
    // Read back whole, in the large format's fields.
    for (const std::string& written : {*c, *LvglBinaryOf(test.font, "f.lvgl.bin")}) {
      const auto read = ReadFontFile(written, "f");
      ASSERT_TRUE(read) << read.error().description();
      ASSERT_EQ(read->font.glyphs.size(), test.font.glyphs.size());
      EXPECT_EQ(read->font.glyphs[0].advance, test.font.glyphs[0].advance);
    }
  }
}

// U+0000, which LVGL never looks up, is left out with a note; a font of it alone is refused.
TEST(LvglFontTest, LeavesOutUPlus0000) {
  const Font font = DotsAt({0, 0x41});
  const auto tables = LvglTablesOf(font, "f");
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->glyphs.size(), 2u);  // reserved, U+0041
  EXPECT_NE(LvglNote(font, "f.lvgl.c").find("the glyph of U+0000 is left out"), std::string::npos);
  const auto alone = LvglTablesOf(DotsAt({0}), "f.lvgl.c");
  ASSERT_FALSE(alone);
  EXPECT_NE(alone.error().description().find("it has no glyph but U+0000"), std::string::npos);
}

// Binary fonts whose fields lie, each refused naming the file, none read past its end.
TEST(LvglFontTest, RefusesABinaryFontWhoseTablesLie) {
  const auto good = LvglBinaryOf(DotsAt({0x41, 0x42, 0x2192}), "f");
  ASSERT_TRUE(good);
  ASSERT_TRUE(ReadLvglBinary(*good, "f.bin"));
  const auto u32 = [](std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int index = 0; index < 4; ++index)
      bytes[at + static_cast<std::size_t>(index)] = static_cast<char>(value >> (8 * index));
  };
  const std::size_t cmap = 48;
  const std::size_t loca = cmap + static_cast<unsigned char>((*good)[cmap]);
  const struct {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int bytes;
    const char* expected;
  } cases[] = {
      {"head past the file", 0, 0xFFFFFF, 4, "the table head"},
      {"4 bits a pixel", 37, 4, 1, "1 bit a pixel"},
      {"compressed", 41, 1, 1, "not compressed"},
      {"x and y of 40 bits", 38, 40, 1, "field widths"},
      {"cmap past the file", cmap, 0x7FFFFFFF, 4, "the table cmap"},
      {"subtables past cmap", cmap + 8, 0x10000000, 4, "cmap's subtables within it"},
      {"a range past Unicode", cmap + 16, 0x10FFFF, 4, "code points up to U+10FFFF"},
      {"a glyph past the table", cmap + 22, 0xFFFF, 2, "glyph numbers within the glyph table"},
      {"a format of 9", cmap + 26, 9, 1, "formats 0 to 3"},
      {"sparse data past cmap", cmap + 12, 0xFFFF, 4, "subtable data within it"},
      {"loca's count past it", loca + 8, 0xFFFFFFF, 4, "loca's offsets within it"},
      {"a glyph past glyf", loca + 14, 0xFFF0, 2, "data within glyf"},
  };
  for (const auto& test : cases) {
    std::string bytes = *good;
    if (test.bytes == 4) {
      u32(bytes, test.at, test.value);
    } else if (test.bytes == 2) {
      bytes[test.at] = static_cast<char>(test.value & 0xFF);
      bytes[test.at + 1] = static_cast<char>(test.value >> 8);
    } else {
      bytes[test.at] = static_cast<char>(test.value);
    }
    const auto read = ReadLvglBinary(bytes, "f.bin");
    ASSERT_FALSE(read) << test.what;
    EXPECT_NE(read.error().description().find(test.expected), std::string::npos)
        << test.what << ": " << read.error().description();
    EXPECT_NE(read.error().description().find("f.bin"), std::string::npos);
  }
  // An advance of 32 bits in whole pixels, 0xFFFFFFFF, which a long of 32 bits reads as -1: the
  // glyph's 64 bits of pixels hold it.
  {
    Font square = DotsAt({0x41});
    square.glyphs[0].grid = GridOf({"********", "********", "********", "********", "********",
                                    "********", "********", "********"});
    std::string bytes = *LvglBinaryOf(square, "f");
    const auto u = [&](std::size_t at, int count) {
      std::size_t value = 0;
      for (int index = count - 1; index >= 0; --index)
        value =
            value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(index)]);
      return value;
    };
    const std::size_t locaAt = cmap + u(cmap, 4);
    const int width = bytes[34] == 0 ? 2 : 4;
    const std::size_t glyphAt =
        locaAt + u(locaAt, 4) + u(locaAt + 12 + static_cast<std::size_t>(width), width);
    bytes[36] = 0;   // whole pixels
    bytes[40] = 32;  // bits of advance
    u32(bytes, glyphAt, 0xFFFFFFFF);
    const auto read = ReadLvglBinary(bytes, "f.bin");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().description().find("glyph 1's advance of up to 16777215 pixels"),
              std::string::npos)
        << read.error().description();
  }
  // Cut anywhere, it is refused, never read past its end.
  for (std::size_t size = 0; size < good->size(); size += 3) {
    EXPECT_FALSE(ReadFontFile(good->substr(0, size), "cut.bin").has_value()) << size;
  }
}

// C fonts whose tables lie: a glyph's bits past the bitmap, a map past the glyph table, a list
// shorter than its length, more than 1 bit a pixel; each refused naming the file.
TEST(LvglFontTest, RefusesACFontWhoseTablesLie) {
  const auto good = LvglFontOf(DotsAt({0x41, 0x2192, 0x2600}), "f", "f", "f.lvgl.c");
  ASSERT_TRUE(good);
  ASSERT_TRUE(ReadFontFile(*good, "f.lvgl.c"));
  const struct {
    const char* from;
    const char* to;
    const char* expected;
  } cases[] = {
      {".bitmap_index = 1,", ".bitmap_index = 900,", "within the bitmap"},
      {".glyph_id_start = 1,", ".glyph_id_start = 60000,", "glyph numbers within the glyph"},
      {".list_length = 3,", ".list_length = 9,", "the lists that each character map names"},
      {".bpp = 1,", ".bpp = 4,", "1 bit a pixel"},
      {".range_start = 65,", ".range_start = 1114100,", "code points up to U+10FFFF"},
      {".box_w = 1,", ".box_w = 70000,", "within the large format's fields"},
      {".dsc = &f_lvgl_dsc,", ".dsc = &other,", "the font's dsc"},
      // LVGL finds one of the two by its sparse list's binary search: neither is sure.
      {"0x0, 0x2151,", "0x0, 0x0,", "each code point in one character map, not U+0041 twice"},
  };
  for (const auto& test : cases) {
    std::string text = *good;
    const std::size_t at = text.find(test.from);
    ASSERT_NE(at, std::string::npos) << test.from << "\n" << text;
    text.replace(at, std::string(test.from).size(), test.to);
    const auto read = ReadFontFile(text, "f.lvgl.c");
    ASSERT_FALSE(read) << test.to;
    EXPECT_NE(read.error().description().find(test.expected), std::string::npos)
        << test.to << ": " << read.error().description();
  }
  // More maps than LVGL counts, which it would read as fewer: refused before any is read.
  {
    std::string text = *good;
    const std::size_t from = text.find("{.range_start");
    const std::size_t to = text.find("\n", from);
    const std::string entry = text.substr(from, to - from);
    std::string many;
    for (int copy = 0; copy < 512; ++copy) many += entry + (entry.back() == ',' ? "" : ",") + "\n";
    text.replace(from, to - from, many);
    const auto read = ReadFontFile(text, "f.lvgl.c");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().description().find("no more than the 511 character maps"),
              std::string::npos)
        << read.error().description();
  }
  // Dots of one bit each at the foot of a line box of 32767 rows: 4,200 glyphs of a column of
  // 32,765 cells each, past the cells a font holds, refused before one is built.
  {
    std::vector<char32_t> codes;
    for (char32_t code = 0x100; code < 0x100 + 4200; ++code) codes.push_back(code);
    std::string text = *LvglFontOf(DotsAt(codes), "f", "f", "f.lvgl.c");
    const std::size_t at = text.find(".line_height = 5,");
    ASSERT_NE(at, std::string::npos) << text.substr(text.size() - 400);
    text.replace(at, 17, ".line_height = 32767,");
    const auto read = ReadFontFile(text, "tall.lvgl.c");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().description().find(FontCellsText(kMostFontCells)), std::string::npos)
        << read.error().description();
  }
  for (std::size_t size = 0; size < good->size(); size += 97) {
    EXPECT_FALSE(ReadFontFile(good->substr(0, size), "cut.lvgl.c").has_value()) << size;
  }
}

}  // namespace
}  // namespace glyphcast
