#include "dithering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_of.h"

namespace glyphcast {
namespace {

// A picture of `width` x `height` pixels of the one grey `level` (8 bits).
Pixels Grey(std::size_t width, std::size_t height, std::uint8_t level) {
  return Pixels::OfSamples({width, height}, 1, 255,
                           std::vector<std::uint8_t>(width * height, level));
}

// Worked by hand from the methods' weights; each case tells one method from the others or from a
// way of scanning (serpentine rows, a threshold weighed before the error).
TEST(DitheringTest, ErrorDiffusionByHand) {
  struct Case {
    const char* what;
    Pixels pixels;
    unsigned threshold;
    Dither dither;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // 100 set (error 100); 100 + 43.75 light (error -111.25); 100 - 48.67 set; 100 + 22.46 set.
      {"Floyd-Steinberg along a row", Grey(4, 1, 100), 128, Dither::kFloydSteinberg, {"*.**"}},
      // 100 set; 112.5 set; 127.06 set; 129.95 light.
      {"Atkinson along a row", Grey(4, 1, 100), 128, Dither::kAtkinson, {"***."}},
      // The middle of the second row is 129.40 left to right: light at 129. Taken right to left
      // (serpentine), it would be 128.83, and set.
      {"Floyd-Steinberg, the second row left to right",
       Grey(3, 2, 100),
       129,
       Dither::kFloydSteinberg,
       {"*.*", "*.*"}},
      // The threshold is weighed after the error: at 255, white's error -255 (none set yet) makes
      // no pixel set, as black's 0 leaves every pixel set at 1.
      {"white at the highest threshold",
       Grey(3, 2, 255),
       255,
       Dither::kFloydSteinberg,
       {"...", "..."}},
      {"black at the lowest", Grey(3, 2, 0), 1, Dither::kAtkinson, {"***", "***"}},
      // No dithering: the threshold alone, a grey of the threshold itself light.
      {"none", Grey(2, 1, 128), 128, Dither::kNone, {".."}},
      {"none, just above", Grey(2, 1, 128), 129, Dither::kNone, {"**"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test_support::RowsOf(CellsOfPixels(c.pixels, c.threshold, c.dither)), c.rows);
  }
}

// An ordered dither sets, of each tile of the matrix, the entries m (1 to n^2) above
// (n^2 + 1) (luma - threshold + 128) / 255: for every level, n^2 + 1 levels of grey show.
TEST(DitheringTest, BayerSetsTheEntriesAboveTheLevel) {
  const Grid two = CellsOfPixels(Grey(4, 4, 128), 128, Dither::kBayer2);
  // The matrix 1 3 / 4 2: 128 of 255 is between 2 and 3 fifths.
  EXPECT_EQ(test_support::RowsOf(two), (std::vector<std::string>{".*.*", "*.*.", ".*.*", "*.*."}));
  struct Case {
    Dither dither;
    std::size_t side;
    std::uint8_t level;
    unsigned threshold;
  };
  const Case cases[] = {
      {Dither::kBayer4, 4, 0, 128},   {Dither::kBayer4, 4, 100, 128},
      {Dither::kBayer4, 4, 100, 148}, {Dither::kBayer4, 4, 255, 128},
      {Dither::kBayer8, 8, 37, 128},  {Dither::kBayer8, 8, 200, 90},
      {Dither::kBayer2, 2, 60, 128},  {Dither::kBayer8, 8, 254, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.level) + ", threshold " +
                 std::to_string(c.threshold));
    const Grid grid = CellsOfPixels(Grey(c.side, c.side, c.level), c.threshold, c.dither);
    std::size_t set = 0;
    for (const std::uint8_t cell : grid.cells) set += cell;
    const double above = (c.side * c.side + 1.0) * (c.level - double(c.threshold) + 128) / 255;
    std::size_t expected = 0;
    for (std::size_t m = 1; m <= c.side * c.side; ++m) expected += m > above ? 1 : 0;
    EXPECT_EQ(set, expected);
  }
  // Each matrix holds each entry once: a ramp over a tile sets the tile's cells one by one.
  for (const auto& [dither, side] : {std::pair{Dither::kBayer2, 2}, std::pair{Dither::kBayer4, 4},
                                     std::pair{Dither::kBayer8, 8}}) {
    std::size_t last = side * side + 1;
    for (unsigned level = 0; level <= 255; ++level) {
      const Grid grid =
          CellsOfPixels(Grey(side, side, static_cast<std::uint8_t>(level)), 128, dither);
      std::size_t set = 0;
      for (const std::uint8_t cell : grid.cells) set += cell;
      EXPECT_LE(set, last);
      last = set;
    }
    EXPECT_EQ(last, 0u);
  }
}

// A bitmap's cells stay as they are, whatever the method and the threshold.
TEST(DitheringTest, BitmapsStayExact) {
  const Grid cells = test_support::GridOf({"* *", " * "});
  for (const Dither dither : {Dither::kNone, Dither::kFloydSteinberg, Dither::kBayer8}) {
    EXPECT_EQ(CellsOfPixels(Pixels::OfCells(cells), 0, dither).cells, cells.cells);
  }
}

}  // namespace
}  // namespace glyphcast
