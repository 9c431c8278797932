/*
 * Pins down how numbers in netpbm and X bitmap text are read, both when they break a limit and
 * when leading zeros make them long. The first test sends small malformed pictures through
 * ReadPicture and compares the whole failure text, position included; the second calls ReadPnm
 * directly and checks the resulting cells.
 */
#include "bitmap_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "expected_value.h"
#include "grid_of.h"
#include "picture_reader.h"

namespace glyphcast {
namespace {

// Every number of a netpbm file or an X bitmap that is out of range is named as the file writes
// it, or said plainly to be too large: never a part of it.
TEST(BitmapReaderTest, NamesANumberOutOfRangeAsWritten) {
  // A maxval above 255 makes each raw sample two bytes, high byte first, so 0x01 0x2d is 1 * 256 +
  // 45 = 301, over its limit of 300.
  const struct {
    std::string name;
    std::string content;
    // Lines and columns count from 1. A number past 32 bits is placed at its first digit (column 4
    // for 4294967296), but 4294967295 still fits, so it fails only the later size check, placed
    // after the height at column 16.
    std::string description;
  } cases[] = {
      {"w.ppm", "P3 1 1 255\n999999999999999999999 0 0\n",
       "PPM file 'w.ppm' is malformed at line 2, column 1: 999999999999999999999 is larger than "
       "255"},
      {"w.pgm", "P2 2 1 255\n0 256\n",
       "PGM file 'w.pgm' is malformed at line 2, column 3: 256 is larger than 255"},
      {"w.pgm", "P2 1 1 65535\n65536\n",
       "PGM file 'w.pgm' is malformed at line 2, column 1: 65536 is larger than 65535"},
      {"w.pgm", "P2 1 1 9\n" + std::string(100, '9') + "\n",
       "PGM file 'w.pgm' is malformed at line 2, column 1: a number of 100 digits is larger than "
       "9"},
      {"w.pgm", std::string("P5 1 1 100\n\xc8", 12),
       "PGM file 'w.pgm' is malformed at line 2, column 1: 200 is larger than 100"},
      {"w.pgm", std::string("P5 1 1 300\n\x01\x2d", 13),
       "PGM file 'w.pgm' is malformed at line 2, column 1: 301 is larger than 300"},
      {"w.pgm", "P2 1 1 70000\n0\n",
       "PGM file 'w.pgm' is malformed at line 1, column 13: the largest value must be from 1 to "
       "65535, not 70000"},
      {"w.pgm", "P2 1 1 99999999999999999999\n0\n",
       "PGM file 'w.pgm' is malformed at line 1, column 8: a number past 4294967295"},
      {"w.pbm", "P1 4294967296 1\n0\n",
       "PBM file 'w.pbm' is malformed at line 1, column 4: a number past 4294967295"},
      {"w.pbm", "P4 4294967295 1\n",
       "PBM file 'w.pbm' is malformed at line 1, column 16: the width 4294967295 is not 0 to "
       "32767"},
      {"w.xbm", "#define w_width 9\n#define w_height 1\nstatic char w_bits[] = {0x1ff, 0};\n",
       "X bitmap file 'w.xbm' is malformed at line 3, column 25: 0x1ff is larger than 255"},
      {"w.xbm", "#define w_width 9\n#define w_height 1\nstatic short w_bits[] = {65536};\n",
       "X bitmap file 'w.xbm' is malformed at line 3, column 26: 65536 is larger than 65535"},
      {"w.xbm", "#define w_width 0x100000000\n#define w_height 1\n",
       "X bitmap file 'w.xbm' is malformed at line 1, column 17: a number past 4294967295"},
  };
  for (const auto& c : cases) {
    // Several cases share a file name, so the content tells which one failed.
    SCOPED_TRACE(c.content);
    const Failure failure =
        test_support::FailureOf(ReadPicture(c.content, c.name, PictureReading{}));
    EXPECT_EQ(failure.description(), c.description);
  }
}

// A sample is its whole number, however many zeros lead it.
TEST(BitmapReaderTest, ReadsEveryDigitOfASample) {
  // Both samples run to 30 digits or more yet stay within 255, so length alone must not reject
  // them.
  const std::string content =
      "P2 2 1 255\n" + std::string(30, '0') + "255 " + std::string(30, '0') + "\n";
  // At threshold 128, 255 is light and leaves '.', while 0 is darker and sets '*'.
  EXPECT_EQ(test_support::RowsOf(test_support::Value(ReadPnm(content, "z.pgm", 128))),
            std::vector<std::string>{".*"});
}

}  // namespace
}  // namespace glyphcast
