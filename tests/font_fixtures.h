#pragma once
// Fonts that the tests of the font formats write and read back, and how they compare a font read
// with the font written.

#include <gtest/gtest.h>

#include <string>

#include "font.h"
#include "grid_of.h"

namespace glyphcast::test_support {

// A proportional font with a descender, a glyph left of the pen, a blank one and a property.
inline Font SmallFont() {
  Font font;
  font.ascent = 4;
  font.descent = 2;
  font.defaultChar = U'A';
  font.properties = {{"FAMILY_NAME", "\"Small\""}, {"COPYRIGHT", "\"none \"\"at all\"\"\""}};
  font.glyphs = {
      {U' ', {}, 3, 0},
      {U'A', GridOf({" *", "* *", "***", "* *"}), 4, 0},
      {U'g', GridOf({"", " **", "* *", " **", "  *", "**"}), 4, 0},
      {U'j', GridOf({"", "  *", "", "  *", "* *", " *"}), 3, -1},
      {char32_t{0x1F600}, GridOf({"*********", "", "*       *"}), 10, 1},
  };
  return font;
}

// The drawing of `grid`'s set cells alone, cropped to them.
inline std::string InkCells(const Grid& grid) {
  const InkBox ink = InkOf(grid);
  std::string cells;
  for (std::size_t row = ink.top; row < ink.top + ink.height; ++row) {
    for (std::size_t column = ink.left; column < ink.left + ink.width; ++column)
      cells += grid.At(row, column) ? '*' : ' ';
    cells += '\n';
  }
  return cells;
}

// Each glyph of `read` is the one of `written`: its code point, its advance, and its set cells
// where they stand from the pen.
inline void ExpectSameGlyphs(const Font& read, const Font& written) {
  ASSERT_EQ(read.glyphs.size(), written.glyphs.size());
  for (std::size_t index = 0; index < read.glyphs.size(); ++index) {
    const FontGlyph& a = read.glyphs[index];
    const FontGlyph& b = written.glyphs[index];
    SCOPED_TRACE(CodePointName(b.codePoint));
    EXPECT_EQ(a.codePoint, b.codePoint);
    EXPECT_EQ(a.advance, b.advance);
    // Where the set cells stand from the pen: the offset and the drawing's blank columns are
    // one to the reader.
    const InkBox inkA = InkOf(a.grid), inkB = InkOf(b.grid);
    EXPECT_EQ(a.xOffset + static_cast<int>(inkA.left), b.xOffset + static_cast<int>(inkB.left));
    EXPECT_EQ(inkA.top, inkB.top);
    EXPECT_EQ(InkCells(a.grid), InkCells(b.grid));
  }
}

// A monospace font of 8 x 16 cells, as the Linux console and GNU Unifont have them.
inline Font ConsoleFont(int width) {
  Font font;
  font.ascent = 14;
  font.descent = 2;
  font.glyphs = {
      {U' ', {}, width, 0},
      {U'A', GridOf({"*", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "       *"}),
       width, 0},
      {U'B', GridOf({"", "**"}), width, 6},
  };
  return font;
}

}  // namespace glyphcast::test_support
