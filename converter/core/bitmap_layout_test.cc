// How many bytes a picture takes in each layout, and from one row or page to the next.
#include "bitmap_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace glyphcast {
namespace {

TEST(BitmapLayoutTest, SizesPadRowsToBytesAndPagesToEightRows) {
  const struct {
    GridSize size;
    std::size_t rowsStride, rowsBytes, pagesStride, pagesBytes;
  } cases[] = {
      {{10, 9}, 2, 18, 10, 20}, {{8, 8}, 1, 8, 8, 8},      {{9, 1}, 2, 2, 9, 9},
      {{1, 17}, 1, 17, 1, 3},   {{16, 16}, 2, 32, 16, 32}, {{0, 0}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
    for (const BitmapLayout rows : {BitmapLayout::kRowsMsbFirst, BitmapLayout::kRowsLsbFirst}) {
      EXPECT_FALSE(InPages(rows));
      EXPECT_EQ(BitmapStride(c.size, rows), c.rowsStride);
      EXPECT_EQ(BitmapByteCount(c.size, rows), c.rowsBytes);
    }
    for (const BitmapLayout pages : {BitmapLayout::kPages, BitmapLayout::kPagesMsbFirst}) {
      EXPECT_TRUE(InPages(pages));
      EXPECT_EQ(BitmapStride(c.size, pages), c.pagesStride);
      EXPECT_EQ(BitmapByteCount(c.size, pages), c.pagesBytes);
    }
  }
}

// The header reader knows a header's layout by its description alone: no two are alike, and
// none is the start of another.
TEST(BitmapLayoutTest, EveryLayoutHasADescriptionOfItsOwn) {
  const BitmapLayout layouts[] = {BitmapLayout::kRowsMsbFirst, BitmapLayout::kRowsLsbFirst,
                                  BitmapLayout::kPages, BitmapLayout::kPagesMsbFirst};
  std::set<std::string> seen;
  for (const BitmapLayout a : layouts) {
    const std::string description = BitmapLayoutDescription(a);
    EXPECT_EQ(description.rfind("The bitmap (", 0), 0u) << description;
    EXPECT_TRUE(seen.insert(description).second) << description;
    for (const BitmapLayout b : layouts) {
      if (a != b) {
        EXPECT_NE(std::string(BitmapLayoutDescription(b)).rfind(description, 0), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace glyphcast
