/*
 * Checks the reader against headers that ColorHeader produces, rather than against stored text.
 * One small picture is written in three layouts, with and without a mask, and must come back as
 * its cells. Copies of that text with a piece altered must then be refused with a message that
 * gives a position.
 */
#include "color_header_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "color_bitmap.h"
#include "expected_value.h"

namespace glyphcast {
namespace {

// A header of 3x2 pixels in `layout`, the middle column set, its first row transparent where
// `masked`.
std::string Header(ColorLayout layout, bool masked) {
  // Cells run row by row, so both rows are 0 1 0.
  const Grid grid{3, 2, {0, 1, 0, 0, 1, 0}};
  ColorPicture picture = ColorPictureOfGrid(grid, Colors{{200, 0, 0}, {0, 0, 90}});
  if (masked) {
    picture.transparent = true;
    // The fourth byte of a pixel is its alpha, and pixels 0 to 2 are the first row.
    for (std::size_t at = 0; at < 3; ++at) picture.rgba[at * 4 + 3] = 0;
  }
  return ColorHeader(picture, layout, Colors{{200, 0, 0}, {0, 0, 90}}, "x", "x.txt", "\n");
}

// Every layout reads back to its cells, a pixel the mask leaves out blank; nearer the set colour
// is set, whatever the two are.
TEST(ColorHeaderReaderTest, ReadsBackItsCells) {
  for (const ColorLayout layout :
       {ColorLayout::kRgb565, ColorLayout::kRgb565BigEndian, ColorLayout::kGray4}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const Grid plain = test_support::Value(ReadColorHeader(Header(layout, false), "x.h"));
    EXPECT_EQ(plain.cells, (std::vector<std::uint8_t>{0, 1, 0, 0, 1, 0}));
    const Grid masked = test_support::Value(ReadColorHeader(Header(layout, true), "x.h"));
    // The first row's set pixel is masked out, so only the one at index 4 remains.
    EXPECT_EQ(masked.cells, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0}));
  }
}

// A header whose parts disagree is refused at the part, never read past its arrays.
TEST(ColorHeaderReaderTest, RefusesHeadersThatDisagree) {
  const std::string words = Header(ColorLayout::kRgb565, false);
  const std::string masked = Header(ColorLayout::kRgb565, true);
  const std::string grey = Header(ColorLayout::kGray4, false);
  // Changes the first occurrence only, in a copy. If `from` is absent, the expectation records it
  // before replace throws on npos.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Some edits get past the early checks on purpose. A height of 3 leaves stride and size
  // consistent and fails only when 6 values meet the 9 that 3x3 needs. A grey background of 0x10
  // is one above the largest 4-bit value.
  const struct {
    std::string header;
    std::string what;
  } cases[] = {
      {replaced(words, "x_width = 3", "x_width = 4"), "x_stride is 3, the picture's rows take 4"},
      {replaced(words, "x_size = 6", "x_size = 7"), "x_size"},
      {replaced(words, "x_stride = 3, x_size = 6", "x_stride = 3, x_size = 6, x_height = 3"),
       "x_height is defined again"},
      {replaced(words, "x_height = 2", "x_height = 3"), "6 values"},
      {replaced(words, "x_fg = 0xc800", "x_fg = 0x10000"), "x_fg"},
      {replaced(grey, "x_bg = 0x0", "x_bg = 0x10"), "x_bg"},
      {replaced(words, "uint16_t", "uint8_t"), "expected 'uint16_t'"},
      {replaced(words, "0xc800", "0x1c800"), "0x1c800"},
      {replaced(masked, "x_mask[]", "y_mask[]"), "expected 'x_mask'"},
      {replaced(masked, "  0x00,\n  0xe0,", "  0x00,"), "1 values"},
      {replaced(words, ", x_bg = 0x000b", ""), "expected 'x_bg'"},
      {replaced(words, "x_width = 3", "x_width = 99999999"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto read = ReadColorHeader(c.header, "x.h");
    // Ends the test if a header is accepted, since the lines below read its error.
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().description().find("C header 'x.h' is malformed at line "),
              std::string::npos)
        << read.error().description();
    EXPECT_NE(read.error().description().find(c.what), std::string::npos)
        << read.error().description();
  }
}

}  // namespace
}  // namespace glyphcast
