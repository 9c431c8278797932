// The bytes of a grid in each layout, worked out by hand from the layouts' rules, and the files
// made of them.
#include "bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "grid_of.h"

namespace glyphcast {
namespace {

using test_support::GridOf;

// 10 x 9: a row of two bytes, the second cell of a byte's row past the first byte, and a ninth
// row alone in a second page.
Grid Corners() { return GridOf({"*        *", " *", "", "", "", "", "", "", "  *"}); }

TEST(BitmapTest, BytesOfEveryLayout) {
  using Bytes = std::vector<std::uint8_t>;
  Bytes rowsMsb(18, 0), rowsLsb(18, 0), pages(20, 0), pagesMsb(20, 0);
  rowsMsb[0] = 0x80, rowsMsb[1] = 0x40, rowsMsb[2] = 0x40, rowsMsb[16] = 0x20;
  rowsLsb[0] = 0x01, rowsLsb[1] = 0x02, rowsLsb[2] = 0x02, rowsLsb[16] = 0x04;
  pages[0] = 0x01, pages[1] = 0x02, pages[9] = 0x01, pages[12] = 0x01;
  pagesMsb[0] = 0x80, pagesMsb[1] = 0x40, pagesMsb[9] = 0x80, pagesMsb[12] = 0x80;
  const Grid grid = Corners();
  EXPECT_EQ(BitmapBytes(grid, BitmapLayout::kRowsMsbFirst), rowsMsb);
  EXPECT_EQ(BitmapBytes(grid, BitmapLayout::kRowsLsbFirst), rowsLsb);
  EXPECT_EQ(BitmapBytes(grid, BitmapLayout::kPages), pages);
  EXPECT_EQ(BitmapBytes(grid, BitmapLayout::kPagesMsbFirst), pagesMsb);
  // The raw file is the rows' bytes, and a P4 bitmap the same after its header.
  const std::string raw(rowsMsb.begin(), rowsMsb.end());
  EXPECT_EQ(BinFile(grid), raw);
  EXPECT_EQ(PbmFile(grid), "P4\n10 9\n" + raw);
  EXPECT_TRUE(BitmapBytes(Grid{}, BitmapLayout::kPages).empty());
}

TEST(BitmapTest, HeadersDrawEachRowBesideItsBytes) {
  const std::string rows = BitmapHeader(Corners(), BitmapLayout::kRowsMsbFirst, "g", "g.txt", "\n");
  EXPECT_NE(rows.find("/* The bitmap (rows, most significant bit leftmost) of the drawing 'g.txt'"),
            std::string::npos);
  EXPECT_NE(rows.find("= {\n  0x80, 0x40, /* #........# */\n  0x40, 0x00, /* .#........ */\n"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("  0x20, 0x00, /* ..#....... */\n};\n"
                      "enum { g_width = 10, g_height = 9, g_stride = 2, g_size = 18 };\n"),
            std::string::npos)
      << rows;
  // A page's rows above its bytes, the last page's rows below the grid drawn empty.
  const std::string pages = BitmapHeader(Corners(), BitmapLayout::kPages, "g", "g.txt", "\r\n");
  EXPECT_NE(pages.find("  /* .......... */\r\n  0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
                       "0x00, 0x01,\r\n  /* ..#....... */\r\n"),
            std::string::npos)
      << pages;
  EXPECT_NE(pages.find("0x00,\r\n};\r\nenum { g_width = 10, g_height = 9, g_stride = 10, "
                       "g_size = 20 };\r\n"),
            std::string::npos)
      << pages;
  for (std::size_t at = pages.find('\n'); at != std::string::npos; at = pages.find('\n', at + 1))
    ASSERT_EQ(pages[at - 1], '\r') << "a bare LF at " << at;
}

TEST(BitmapTest, XbmHasTheLeastSignificantBitLeftmost) {
  EXPECT_EQ(XbmFile(Corners(), "g", "\n"),
            "#define g_width 10\n#define g_height 9\nstatic unsigned char g_bits[] = {\n"
            "  0x01, 0x02, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,\n"
            "  0x00, 0x00, 0x00, 0x00, 0x04, 0x00 };\n");
}

}  // namespace
}  // namespace glyphcast
