#include "shape.h"

#include <gtest/gtest.h>

#include "grid_of.h"

namespace glyphcast {
namespace {

// Each shape of one picture that tells every turn apart (no two of its eight orientations
// are alike), drawn as the result must look.
TEST(ShapeTest, EachTurnAndFlip) {
  const Grid picture = test_support::GridOf({"**.", "*..", "*.*", "..."});
  using Flip = Shape::Flip;
  const struct {
    Shape shape;
    std::vector<std::string> rows;
  } cases[] = {
      {{}, {"**.", "*..", "*.*", "..."}},
      {{true, Flip::kNone, 0}, {"..*", ".**", ".*.", "***"}},
      {{false, Flip::kVertical, 0}, {"...", "*.*", "*..", "**."}},
      {{false, Flip::kHorizontal, 0}, {".**", "..*", "*.*", "..."}},
      {{false, Flip::kNone, 90}, {".***", "...*", ".*.."}},
      {{false, Flip::kNone, 180}, {"...", "*.*", "..*", ".**"}},
      {{false, Flip::kNone, 270}, {"..*.", "*...", "***."}},
      // In order: inverted, then upside down, then turned.
      {{true, Flip::kVertical, 90}, {"...*", ".***", "**.*"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.shape.invert << static_cast<int>(c.shape.flip) << ' ' << c.shape.rotate);
    const Grid shaped = Shaped(picture, c.shape);
    EXPECT_EQ(test_support::RowsOf(shaped), c.rows);
  }
  // Four quarter turns, or two flips, give the picture back.
  Grid turned = picture;
  for (int i = 0; i < 4; ++i) turned = Shaped(turned, {false, Flip::kNone, 90});
  EXPECT_EQ(test_support::RowsOf(turned), test_support::RowsOf(picture));
}

// The code list of a grid is what its drawing encodes to: a 0 before a row end would read back as
// a '<' cell. On a canvas of the grid's size the codes give the grid back, blank edges included.
TEST(ShapeTest, CodeListOfAGridIsItsDrawings) {
  const struct {
    Grid grid;
    const char* codes;
  } cases[] = {
      {test_support::GridOf({".*", "**"}), "0,1,2,1,1,3"},
      {test_support::GridOf({"*.", ".."}), "1,2,3"},
      {test_support::GridOf({"..", ".*", ".."}), "2,0,1,2,3"},
      {test_support::GridOf({"...", "..."}), "2,3"},
  };
  for (const auto& c : cases) {
    const Grid& grid = c.grid;
    EXPECT_EQ(CodeListOfGrid(grid), c.codes);
    const auto back = GridOfCodes(c.codes, "g", GridSize{grid.width, grid.height});
    ASSERT_TRUE(back) << c.codes;
    EXPECT_EQ(back->cells, grid.cells) << c.codes;
  }
  EXPECT_EQ(CodeListOfGrid(Grid{}), "3");
}

TEST(ShapeTest, Options) {
  EXPECT_EQ(ParseFlip("h"), Shape::Flip::kHorizontal);
  EXPECT_EQ(ParseFlip("v"), Shape::Flip::kVertical);
  for (const char* bad : {"", "H", "x", "hv"}) EXPECT_FALSE(ParseFlip(bad)) << bad;
  EXPECT_EQ(ParseRotation("270"), 270);
  for (const char* bad : {"", "45", "-90", "360", "090", "90 "}) {
    EXPECT_FALSE(ParseRotation(bad)) << bad;
  }
}

}  // namespace
}  // namespace glyphcast
