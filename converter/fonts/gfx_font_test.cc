// Adafruit GFX fonts, written and read back, and the fields' limits.
#include "gfx_font.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmap_reader.h"
#include "font_kinds.h"
#include "grid_of.h"

namespace glyphcast {
namespace {

using test_support::GridOf;

TEST(GfxFontTest, PacksBitsAcrossRowsAndRefusesPastItsFields) {
  Font font;
  font.ascent = 3;
  font.descent = 1;
  font.glyphs = {{U'!', GridOf({" *", " *", "", " *"}), 3, 0},
                 {U'#', GridOf({"* *", " * ", "* *"}), 4, 0}};
  const auto header = GfxFontOf(font, "tiny", "tiny", "tinyConv.h");
  ASSERT_TRUE(header) << header.error().description();
  // '!' is 1 x 4 with bits 1101 -> 0xD0; '#' is 3 x 3, 101 010 101 -> 0xAA 0x80.
  EXPECT_NE(header->find("0xD0, 0xAA, 0x80\n"), std::string::npos) << *header;
  // The cursor's row is the last above the baseline: '!' starts 2 rows above it.
  EXPECT_NE(header->find("{     0,   1,   4,   3,    1,   -2 }, /* U+0021 */"), std::string::npos)
      << *header;
  EXPECT_NE(header->find("{     0,   0,   0,   0,    0,    0 }, /* U+0022 (none) */"),
            std::string::npos);
  EXPECT_NE(header->find("{     1,   3,   3,   4,    0,   -2 }  /* U+0023 */"), std::string::npos);
  EXPECT_NE(header->find(
                "_glyphs, 0x0021, 0x0023, 4 /* line box: 3 rows above the baseline, 1 below */ };"),
            std::string::npos);

  Font wide = font;
  wide.glyphs[1].grid = GridOf({"*" + std::string(298, ' ') + "*"});
  Font left = font;
  left.glyphs[1].xOffset = -200;
  // The first glyph past what the format holds is named, as u8g2's writer names it.
  Font astral = font;
  astral.glyphs[1].codePoint = 0x10000;
  astral.glyphs.push_back({0x1F600, GridOf({"*"}), 2, 0});
  // 600 glyphs of 64 x 16 pixels, 128 bytes each: the 513th starts past 65,535.
  Font large;
  large.ascent = 16;
  for (char32_t codePoint = 0x100; codePoint < 0x100 + 600; ++codePoint) {
    large.glyphs.push_back({codePoint, GridOf({std::string(64, '*')}), 65, 0});
    large.glyphs.back().grid.height = 16;
    large.glyphs.back().grid.cells.resize(64 * 16, 1);
  }
  const struct {
    Font font;
    const char* expected;
  } refused[] = {
      {wide,
       "Cannot write 'tinyConv.h' as an Adafruit GFX font: U+0023: its width is 300, where "
       "the format takes 0 to 255"},
      {left, "U+0023: its x offset is -200, where the format takes -128 to 127"},
      {astral, "U+10000: the format has no code point past U+FFFF"},
      {large,
       "U+0300: its bitmap offset is 65536, where the format takes 0 to 65535; --range "
       "0x0100-0x02FF would fit"},
  };
  for (const auto& test : refused) {
    const auto bad = GfxFontOf(test.font, "tiny", "tiny", "tinyConv.h");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().description().find(test.expected), std::string::npos)
        << bad.error().description();
  }
}

// The default character of a GFX header is only a comment's word: one that names no glyph of the
// table is dropped with a note, as a BDF's is, so that the font's folder of drawings keeps it.
// The format keeps no ascent: a font written here records its line box, and reads back to the
// same drawings, blank rows above its tallest glyph and all; a font without the record (another
// converter's, or one whose record is no number) has its top at its tallest glyph's.
TEST(GfxFontTest, ReadsBackToTheSameDrawings) {
  Font font;
  font.ascent = 5;
  font.descent = 2;
  font.glyphs = {{U'A', GridOf({"", "", " *", "* *", "***"}), 4, 0},
                 {U'g', GridOf({"", "", "", " **", "* *", " **", "**"}), 4, 0}};
  const auto header = GfxFontOf(font, "low", "low", "lowConv.h");
  ASSERT_TRUE(header) << header.error().description();
  const std::string record = "5 rows above the baseline, 2 below";
  ASSERT_NE(header->find(record), std::string::npos) << *header;
  const auto edited = [&](const std::string& with) {
    std::string text = *header;
    return text.replace(text.find(record), record.size(), with);
  };
  const struct {
    std::string header;
    int ascent, descent;
  } cases[] = {
      {*header, 5, 2},
      {edited("8 rows above the baseline, 2 below"), 8, 2},  // 3 blank rows more above
      {edited("1 rows above the baseline, 2 below"), 3, 4},  // the tallest glyph's top
      {edited("x rows above the baseline, 2 below"), 3, 4},
      {edited("99999999999999999999 rows above the baseline, 2 below"), 3, 4},
      {edited("-3 rows above the baseline, 2 below"), 3, 4},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.ascent);
    const auto read = ReadFontFile(test.header, "lowConv.h");
    ASSERT_TRUE(read) << read.error().description();
    EXPECT_EQ(read->font.ascent, test.ascent);
    EXPECT_EQ(read->font.descent, test.descent);
    ASSERT_EQ(read->font.glyphs.size(), 2u);
    for (std::size_t at = 0; at < 2; ++at) {
      // Each drawing as written, with as many blank rows more (or fewer) above its ink as the
      // line box reaches higher (or lower).
      const std::string written = DrawingOfGrid(font.glyphs[at].grid);
      const std::string expected =
          test.ascent >= font.ascent
              ? std::string(static_cast<std::size_t>(test.ascent - font.ascent), '\n') + written
              : written.substr(static_cast<std::size_t>(font.ascent - test.ascent));
      EXPECT_EQ(DrawingOfGrid(read->font.glyphs[at].grid), expected);
    }
  }
}

TEST(GfxFontTest, ReadsADefaultCharOnlyWhereItHasAGlyph) {
  Font font;
  font.ascent = 3;
  font.descent = 1;
  font.defaultChar = U'!';
  font.glyphs = {{U'!', GridOf({" *", " *", "", " *"}), 3, 0},
                 {U'#', GridOf({"* *", " * ", "* *"}), 4, 0}};
  const auto header = GfxFontOf(font, "tiny", "tiny", "tinyConv.h");
  ASSERT_TRUE(header) << header.error().description();
  const auto read = ReadFontFile(*header, "tinyConv.h");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->font.defaultChar, U'!');
  EXPECT_TRUE(read->notes.empty());

  std::string edited = *header;
  const std::size_t at = edited.find("(none: U+0021)");
  ASSERT_NE(at, std::string::npos) << edited;
  for (const char* named : {"U+0040", "U+0022", "U+D800"}) {
    edited.replace(at + 7, 6, named);  // U+0022 is a stand-in entry, no glyph
    const auto lying = ReadFontFile(edited, "tinyConv.h");
    ASSERT_TRUE(lying) << lying.error().description();
    EXPECT_FALSE(lying->font.defaultChar) << named;
    ASSERT_EQ(lying->notes.size(), 1u) << named;
    EXPECT_EQ(lying->notes[0],
              "DEFAULT_CHAR " + std::string(named) + " has no glyph; the font names none");
  }
}

}  // namespace
}  // namespace glyphcast
