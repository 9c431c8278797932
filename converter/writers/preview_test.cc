#include "preview.h"

#include <gtest/gtest.h>

namespace glyphcast {
namespace {

Grid GridOf(std::size_t width, std::string_view cells) {
  Grid grid;
  grid.width = width;
  grid.height = width == 0 ? cells.size() : cells.size() / width;
  for (const char cell : cells) grid.cells.push_back(cell == '#');
  return grid;
}

// Pictures of small grids, in both sets of characters: odd heights leave the last line's lower
// half empty, an empty grid is a bare frame.
TEST(PreviewTest, DrawsTheCellsInAFrame) {
  const struct {
    std::size_t width;
    const char* cells;
    const char* unicode;
    const char* ascii;
  } cases[] = {
      {2, ".###", "g  2 x 2\n┌──┐\n│▄█│\n└──┘\n", "g  2 x 2\n+--+\n|.#|\n|##|\n+--+\n"},
      {3, "#.#.##..#", "g  3 x 3\n┌───┐\n│▀▄█│\n│  ▀│\n└───┘\n",
       "g  3 x 3\n+---+\n|#.#|\n|.##|\n|..#|\n+---+\n"},
      {1, "#", "g  1 x 1\n┌─┐\n│▀│\n└─┘\n", "g  1 x 1\n+-+\n|#|\n+-+\n"},
      {0, "", "g  0 x 0\n┌┐\n└┘\n", "g  0 x 0\n++\n++\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    const Grid grid = GridOf(c.width, c.cells);
    EXPECT_EQ(PreviewOf(grid, "g", PreviewCharacters::kUnicode), c.unicode);
    EXPECT_EQ(PreviewOf(grid, "g", PreviewCharacters::kAscii), c.ascii);
  }
}

}  // namespace
}  // namespace glyphcast
