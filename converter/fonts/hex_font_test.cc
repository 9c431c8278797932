// The hex format of GNU Unifont, written and read back, and its limits.
#include "hex_font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "font_fixtures.h"

namespace glyphcast {
namespace {

using test_support::ConsoleFont;
using test_support::ExpectSameGlyphs;

TEST(HexFontTest, WritesUnifontLinesAndReadsThemBack) {
  const auto hex = HexOf(ConsoleFont(8), "console.hex");
  ASSERT_TRUE(hex) << hex.error().description();
  // A line a glyph, two hex digits a row of 8, the row's left pixel the high bit.
  EXPECT_EQ(*hex,
            "0020:00000000000000000000000000000000\n"
            "0041:80000000000000000000000000000001\n"
            "0042:00030000000000000000000000000000\n");
  const auto read = ReadHex(*hex, "console.hex");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->font.ascent, 14);
  EXPECT_EQ(read->font.descent, 2);
  ExpectSameGlyphs(read->font, ConsoleFont(8));
  const auto wide = HexOf(ConsoleFont(16), "wide.hex");
  ASSERT_TRUE(wide);
  EXPECT_NE(wide->find("0041:8000" + std::string(56, '0') + "0100\n"), std::string::npos) << *wide;

  Font tall = ConsoleFont(8);
  tall.descent = 3;
  Font odd = ConsoleFont(8);
  odd.glyphs[1].advance = 12;
  Font outside = ConsoleFont(8);
  outside.glyphs[2].xOffset = 7;
  const struct {
    Font font;
    const char* expected;
  } refused[] = {
      {tall,
       "Cannot write 'x.hex' as a hex font: a hex glyph is 16 rows high, and the font's "
       "line box is 17"},
      {odd,
       "as a hex font: U+0041: a hex glyph is 8, 16, 24 or 32 columns wide, and its "
       "advance is 12"},
      {outside, "U+0042: its set cells reach outside its cell of 8 columns"},
  };
  for (const auto& test : refused) {
    const auto bad = HexOf(test.font, "x.hex");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().description().find(test.expected), std::string::npos)
        << bad.error().description();
  }
  // Half of a UTF-16 pair is no character: its glyph is left out, with a note.
  std::string pair = "D800:";
  pair.append(32, '0');
  pair += "\n0041:";
  pair.append(32, '0');
  const auto surrogate = ReadHex(pair, "s.hex");
  ASSERT_TRUE(surrogate) << surrogate.error().description();
  ASSERT_EQ(surrogate->font.glyphs.size(), 1u);
  ASSERT_EQ(surrogate->notes.size(), 1u);
  EXPECT_NE(surrogate->notes[0].find("U+D800 is half of a UTF-16 pair"), std::string::npos);
  for (const char* line : {"0041:8000", "0041", "00G1:80000000000000000000000000000000",
                           "0041:80000000000000000000000000000000\n0041:8000000000000000000000"
                           "0000000000"}) {
    EXPECT_FALSE(ReadHex(line, "bad.hex")) << line;
  }
}

// Every glyph is counted before its grid is made, blank or not: 262,144 glyphs of 32 columns are
// the most cells a font holds, and one more is refused by its line.
TEST(HexFontTest, HoldsAtMostAFontsCells) {
  const std::size_t most = kMostFontCells / (32 * 16);
  std::string hex;
  hex.reserve((most + 1) * 136);
  char code[16];
  for (std::size_t glyph = 0; glyph <= most; ++glyph) {
    // Past the surrogates, which are left out without being counted.
    std::snprintf(code, sizeof code, "%05X:", static_cast<unsigned>(0x10000 + glyph));
    hex += code;
    hex.append(128, '0');
    hex += '\n';
  }
  const auto refused = ReadHex(hex, "all.hex");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().place(),
            "all.hex:262145: error: with this glyph the font holds more than the 134,217,728 "
            "cells a font may hold in all");
  hex.resize(most * 135);
  const auto read = ReadHex(hex, "all.hex");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->font.glyphs.size(), most);
}

}  // namespace
}  // namespace glyphcast
