#include "bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dithering.h"
#include "expected_value.h"
#include "grid_of.h"

namespace glyphcast {
namespace {

void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Bmp {
  std::int64_t width = 2;
  std::int64_t height = 2;
  unsigned bits = 1;
  std::uint32_t compression = 0;
  std::uint32_t colours = 0;
  // Blue, green, red, 0 each.
  std::string palette = std::string("\0\0\0\0\xff\xff\xff\0", 8);
  std::string masks;
  std::string pixels;
  // bfOffBits where it is not right after the palette.
  std::int64_t offset = -1;
  std::uint32_t headerSize = 40;

  std::string Text() const {
    std::string info;
    Put(info, headerSize, 4);
    Put(info, static_cast<std::uint32_t>(width), 4);
    Put(info, static_cast<std::uint32_t>(height), 4);
    Put(info, 1, 2);
    Put(info, bits, 2);
    Put(info, compression, 4);
    Put(info, 0, 4);
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, colours, 4);
    Put(info, 0, 4);
    info.resize(headerSize, '\0');
    const std::size_t start = 14 + info.size() + masks.size() + palette.size();
    std::string file = "BM";
    // bfSize says nothing true: the pixels are where the header places them.
    Put(file, 5662, 4);
    Put(file, 0, 4);
    Put(file, offset < 0 ? start : static_cast<std::uint64_t>(offset), 4);
    return file + info + masks + palette + pixels;
  }
};

std::vector<std::string> Rows(const Bmp& bmp, unsigned threshold = 128) {
  PicturePixels read = test_support::Value(ReadBmpPixels(bmp.Text(), "b.bmp"));
  return test_support::RowsOf(CellsOfPixels(read.pixels, threshold, Dither::kNone));
}

// Rows padded to 4 bytes, from the bottom up unless the height is below 0.
TEST(BmpReaderTest, ReadsEachDepthWhereItsHeaderPlacesThePixels) {
  // Index 0 black, 1 white; the bottom row first: indexes 0 1, then 1 0.
  Bmp one;
  one.pixels = std::string("\x40\0\0\0\x80\0\0\0", 8);
  EXPECT_EQ(Rows(one), (std::vector<std::string>{".*", "*."}));
  Bmp top = one;
  top.height = -2;
  EXPECT_EQ(Rows(top), (std::vector<std::string>{"*.", ".*"}));
  // 24 bits: blue, green, red; a row of 2 pixels is 6 bytes and 2 of padding.
  Bmp colour;
  colour.bits = 24;
  colour.palette.clear();
  colour.height = 1;
  colour.pixels = std::string("\x10\x10\x10\xf0\xf0\xf0\0\0", 8);
  EXPECT_EQ(Rows(colour), (std::vector<std::string>{"*."}));
  // 16 bits of 5-6-5 fields: the largest of each is exactly white (its bits repeated), one less
  // of green is not, at the highest threshold.
  Bmp fields;
  fields.bits = 16;
  fields.compression = 3;
  fields.palette.clear();
  fields.height = 1;
  fields.masks = std::string("\0\xf8\0\0\xe0\x07\0\0\x1f\0\0\0", 12);
  fields.pixels = std::string("\xff\xff\xdf\xff", 4);
  EXPECT_EQ(Rows(fields, 255), (std::vector<std::string>{".*"}));
  // Zero masks read as 0: black.
  fields.masks = std::string(12, '\0');
  EXPECT_EQ(Rows(fields, 1), (std::vector<std::string>{"**"}));
  // The file holds more than bfSize says (GxEPD2's LOGO.BMP): the pixels are read.
  Bmp logo = one;
  logo.pixels += std::string(20000, '\x55');
  EXPECT_EQ(Rows(logo), (std::vector<std::string>{".*", "*."}));
}

TEST(BmpReaderTest, RunLengthsWithMovesAndPadding) {
  // RLE4, 5 wide: the bottom row a run of 5 alternating 0 and 1, the top row an absolute run of
  // 3 (in 2 bytes, padded to a word), then a move right of 1 over a pixel left at index 0
  // (black), a run of 1 of the pair 0 and 1 (black); then the end.
  Bmp four;
  four.width = 5;
  four.bits = 4;
  four.compression = 2;
  four.colours = 2;
  four.pixels = std::string("\x05\x01\0\0\0\x03\x10\x10\0\x02\x01\0\x01\x01\0\x01", 16);
  EXPECT_EQ(Rows(four), (std::vector<std::string>{".*.**", "*.*.*"}));
  // RLE8 of a row of 3 in a run of 4, as ImageMagick writes them: the padding's pixel dropped.
  Bmp eight;
  eight.width = 3;
  eight.height = 1;
  eight.bits = 8;
  eight.compression = 1;
  eight.colours = 2;
  eight.pixels = std::string("\x04\x00\x00\x01", 4);
  EXPECT_EQ(Rows(eight), (std::vector<std::string>{"***"}));
}

TEST(BmpReaderTest, IndexesPastThePaletteAreBlackWithANote) {
  Bmp small;
  small.bits = 4;
  small.colours = 1;
  small.palette = std::string("\xff\xff\xff\0", 4);
  // The bottom row's indexes 0 and 1, the top row's 0 and 0.
  small.pixels = std::string("\x01\0\0\0\x00\0\0\0", 8);
  PicturePixels read = test_support::Value(ReadBmpPixels(small.Text(), "b.bmp"));
  EXPECT_EQ(test_support::RowsOf(CellsOfPixels(read.pixels, 128, Dither::kNone)),
            (std::vector<std::string>{"..", ".*"}));
  EXPECT_EQ(read.notes, (std::vector<std::string>{
                            "b.bmp: note: 1 pixel gives a colour index past its palette of 1 "
                            "colour, taken as black"}));
}

TEST(BmpReaderTest, HostileHeadersAreRefusedNamingTheFault) {
  const auto with = [](auto change) {
    Bmp bmp;
    bmp.pixels = std::string(8, '\0');
    bmp.colours = 2;
    change(bmp);
    return bmp.Text();
  };
  const std::string broken = "BMP file 'b.bmp' is broken: ";
  const struct {
    std::string content;
    std::string what;
  } cases[] = {
      {"BM", "its headers end early"},
      {"BA" + std::string(60, '\0'), "it does not start with 'BM'"},
      {with([](Bmp& b) { b.headerSize = 17; }),
       "its header of 17 bytes is of no kind of BMP (12, 40, 52, 56, 64, 108 or 124)"},
      {with([](Bmp& b) { b.width = -2; }), "its width is -2"},
      {with([](Bmp& b) { b.height = 0; }), "its height is 0"},
      {with([](Bmp& b) { b.width = 0x7FFFFFFF; }), "the width 2147483647 is not 0 to 32767"},
      {with([](Bmp& b) { b.height = -0x80000000LL; }), "the height 2147483648 is not 0 to 32767"},
      {with([](Bmp& b) {
         b.width = 4097;
         b.height = 4096;
       }),
       "4097x4096 is more cells than a drawing to print may have (16,777,216)"},
      {with([](Bmp& b) { b.bits = 7; }),
       "7 bits a pixel in compression 0 is not read (1, 4, 8, 16, 24 and 32 bits uncompressed, "
       "0; RLE8 at 8 bits, 1; RLE4 at 4, 2; bit fields at 16 and 32, 3 and 6)"},
      {with([](Bmp& b) { b.compression = 1; }),
       "1 bits a pixel in compression 1 is not read (1, 4, 8, 16, 24 and 32 bits uncompressed, "
       "0; RLE8 at 8 bits, 1; RLE4 at 4, 2; bit fields at 16 and 32, 3 and 6)"},
      {with([](Bmp& b) {
         b.bits = 8;
         b.compression = 1;
         b.height = -2;
       }),
       "its runs are from the top down, which RLE never is"},
      {with([](Bmp& b) { b.colours = 0xFFFFFFFF; }),
       "its palette of 4294967295 colours runs past the end of the file"},
      // A header that places the pixels past the file, or rows the file does not hold.
      {with([](Bmp& b) { b.offset = 0x7FFFFFFF; }),
       "the file holds 0 of its 2 rows of pixels where its header places them"},
      {with([](Bmp& b) { b.pixels.resize(7); }),
       "the file holds 1 of its 2 rows of pixels where its header places them"},
      {with([](Bmp& b) {
         b.bits = 16;
         b.compression = 3;
         b.palette.clear();
         b.pixels.clear();
       }),
       "its headers end early"},
      // Runs: past the row's padding, past the picture, a move past it, a stream cut short.
      {with([](Bmp& b) {
         b.bits = 8;
         b.compression = 1;
         b.pixels = std::string("\x05\x00", 2);
       }),
       "a run passes the end of row 1 from the bottom"},
      {with([](Bmp& b) {
         b.bits = 8;
         b.compression = 1;
         b.pixels = std::string("\0\0\0\0\x01\x00\0\x01", 8);
       }),
       "a run or a move passes the end of the picture"},
      {with([](Bmp& b) {
         b.bits = 8;
         b.compression = 1;
         b.pixels = std::string("\0\x02\x01\x02\0\x01", 6);
       }),
       "a run or a move passes the end of the picture"},
      {with([](Bmp& b) {
         b.bits = 4;
         b.compression = 2;
         b.pixels = std::string("\x02\x11", 2);
       }),
       "its runs end before the mark of the picture's end"},
      {with([](Bmp& b) {
         b.bits = 8;
         b.compression = 1;
         b.pixels = std::string("\0\x05\x01", 3);
       }),
       "its runs end before the mark of the picture's end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test_support::FailureOf(ReadBmpPixels(c.content, "b.bmp")).description(),
              broken + c.what);
  }
}

}  // namespace
}  // namespace glyphcast
