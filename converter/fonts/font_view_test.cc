// A font seen: each glyph's picture on its line box from the pen, its caption, the listing of a
// font's drawings, and the bound on what a view makes.
#include "font_view.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "bdf_font.h"
#include "font_fixtures.h"
#include "grid_of.h"
#include "hex_font.h"
#include "psf_font.h"

namespace glyphcast {
namespace {

using test_support::ConsoleFont;
using test_support::GridOf;
using test_support::SmallFont;

std::string Rows(const Grid& grid) {
  std::string rows;
  for (std::size_t row = 0; row < grid.height; ++row) {
    for (std::size_t column = 0; column < grid.width; ++column)
      rows += grid.At(row, column) ? '*' : '.';
    rows += '\n';
  }
  return rows;
}

TEST(FontViewTest, APictureIsTheLineBoxFromThePenOrFromInkLeftOfIt) {
  Font font;
  font.ascent = 2;
  font.descent = 1;
  const struct {
    FontGlyph glyph;
    const char* rows;
    const char* caption;
  } cases[] = {
      {{U'A', GridOf({"*", " *"}), 3, 0},
       "*..\n.*.\n...\n",
       "U+0041 'A': advance 3, baseline under row 2"},
      // Ink left of the pen widens the picture to the left; past the advance, to the right.
      {{U'j', GridOf({"", "  *", "**"}), 2, -1},
       "...\n..*\n**.\n",
       "U+006A 'j': advance 2, from -1, baseline under row 2"},
      {{U'w', GridOf({"****"}), 2, 1},
       ".****\n.....\n.....\n",
       "U+0077 'w': advance 2, from 1, baseline under row 2"},
      // A space is its advance of blank line box; no character is shown for a control or a
      // direction mark.
      {{U' ', {}, 2, 0}, "..\n..\n..\n", "U+0020: advance 2, baseline under row 2"},
      {{U'\t', {}, 1, 0}, ".\n.\n.\n", "U+0009: advance 1, baseline under row 2"},
      {{char32_t{0x202E}, {}, 1, 0}, ".\n.\n.\n", "U+202E: advance 1, baseline under row 2"},
      // A glyph taller than the line box is drawn whole.
      {{U'|', GridOf({"*", "*", "*", "*"}), 1, 0},
       "*\n*\n*\n*\n",
       "U+007C '|': advance 1, baseline under row 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const GlyphPicture picture = GlyphPictureOf(font, c.glyph);
    const GridSize size = GlyphPictureSize(font, c.glyph);
    EXPECT_EQ(size.width, picture.grid.width);
    EXPECT_EQ(size.height, picture.grid.height);
    EXPECT_EQ(Rows(picture.grid), c.rows);
    EXPECT_EQ(picture.caption, c.caption);
  }
}

// Sizes are measured in 64 bits before any picture is made: an advance and an offset at the ends
// of int are far apart, not wrapped; a line box of no rows and an advance below 0 still give a
// cell.
TEST(FontViewTest, SizesAtTheLimitsOfTheirNumbers) {
  Font font;
  const FontGlyph far{U'A', GridOf({"*"}), INT_MAX, INT_MIN};
  EXPECT_EQ(GlyphPictureSize(font, far).width, (std::size_t{1} << 32) - 1);
  EXPECT_EQ(GlyphPictureSize(font, far).height, 1u);
  const FontGlyph back{U'B', {}, -5, 0};
  EXPECT_EQ(GlyphPictureSize(font, back).width, 1u);
  font.ascent = -3;
  EXPECT_EQ(GlyphPictureSize(font, back).height, 1u);
}

TEST(FontViewTest, AListingIsEachCaptionAboveItsDrawing) {
  Font font;
  font.ascent = 2;
  font.descent = 0;
  font.glyphs = {{U' ', {}, 2, 0}, {U'A', GridOf({" *", "* *"}), 4, 0}};
  EXPECT_EQ(FontListing(font),
            "U+0020: advance 2, baseline under row 2\n\n\n"
            "U+0041 'A': advance 4, baseline under row 2\n *\n* *\n\n");
}

// The bound counts the drawings' cells before any is made: grids of 4,096 x 4,096 that hold no
// cells yet are enough to ask.
TEST(FontViewTest, DrawingsAreBoundBeforeTheyAreMade) {
  Font font;
  FontGlyph largest;
  largest.grid.width = 4096;
  largest.grid.height = 4096;
  font.glyphs.assign(kMostViewCells / (4096 * 4096), largest);
  EXPECT_TRUE(CheckDrawingsSize(font, "big.bdf"));
  font.glyphs.push_back({U'x', GridOf({"*"}), 1, 0});
  const auto refused = CheckDrawingsSize(font, "big.bdf");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().description().find("'big.bdf'"), std::string::npos)
      << refused.error().description();
  EXPECT_NE(refused.error().description().find("33,554,432"), std::string::npos)
      << refused.error().description();
}

TEST(FontViewTest, KnowsTheFontFilesItReads) {
  const auto hex = HexOf(ConsoleFont(8), "c.hex");
  const auto psf = PsfOf(ConsoleFont(8), "c.psf");
  ASSERT_TRUE(hex && psf);
  for (const std::string& font : {BdfOf(SmallFont(), "s"), *hex, *psf}) {
    EXPECT_TRUE(LooksLikeFont(font)) << font.substr(0, 20);
  }
  for (const char* other : {"", "*\n* *\n", "[0,1,3]\n", "P4\n1 1\n\x80", "#define a_width 1\n"}) {
    EXPECT_FALSE(LooksLikeFont(other)) << other;
  }
}

}  // namespace
}  // namespace glyphcast
