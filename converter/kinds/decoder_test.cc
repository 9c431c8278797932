#include "decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "convert.h"
#include "expected_value.h"
#include "memory_file_system.h"
#include "output_kinds.h"

namespace glyphcast {
namespace {

// The codes ("0,1,2,...") of the drawing `drawing`, as the converter makes them.
std::string CodesOf(const std::string& drawing) {
  test_support::MemoryFileSystem fileSystem;
  fileSystem.files["/w/c.txt"] = drawing;
  const Outcome outcome = Convert("/w/c.txt", fileSystem, kPosixRules);
  EXPECT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
  const std::string& list = fileSystem.files["/w/cConv.txt"];
  return list.size() < 3 ? "" : list.substr(1, list.find(']') - 1);
}

// For every kind the converter writes, decoding its output gives back what it was made from: the
// same grid of cells for a bitmap, on a canvas or not, and the same code list for the codes.
TEST(DecoderTest, DecodingEveryKindGivesBackTheDrawing) {
  std::mt19937 random(20261217);
  for (const OutputKindInfo& kind : OutputKinds()) {
    SCOPED_TRACE(kind.name);
    for (int number = 0; number < 300; ++number) {
      // Bitmaps take blanks and '*' only; the codes every cell.
      const std::string cells = kind.bitmap ? "  *" : "  **<X";
      std::string drawing;
      const std::size_t rows = 1 + random() % 20;
      for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t width = random() % 19;
        for (std::size_t cell = 0; cell < width; ++cell) drawing += cells[random() % cells.size()];
        drawing += '\n';
      }
      OutputRule rule;
      rule.format = kind.format;
      if (kind.bitmap && random() % 2) rule.size = GridSize{18 + random() % 10, 20 + random() % 10};
      SCOPED_TRACE(::testing::PrintToString(drawing));

      test_support::MemoryFileSystem fileSystem;
      fileSystem.files["/w/d.txt"] = drawing;
      const Outcome outcome = Convert("/w/d.txt", fileSystem, kPosixRules, rule);
      // Blank rows alone have no width of their own: a bitmap of them needs a canvas.
      if (kind.bitmap && !rule.size && drawing.find('*') == std::string::npos) {
        ASSERT_TRUE(std::holds_alternative<Failure>(outcome));
        EXPECT_EQ(std::get<Failure>(outcome).description(),
                  "Drawing file '/w/d.txt' has no set cell, so no width of its own: give the size "
                  "with --size WxH");
        EXPECT_EQ(fileSystem.files.size(), 1u);
        continue;
      }
      ASSERT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
      const std::string& name = std::get<Converted>(outcome).outputName;
      const std::string codes = CodesOf(drawing);
      const Grid grid =
          kind.bitmap ? test_support::Value(GridOfCodes(codes, "d.txt", rule.size)) : Grid();
      const std::string decoded = test_support::Value(DecodeContent(
          fileSystem.files.at(name), name, {GridSize{grid.width, grid.height}, kind.layout}));
      if (!kind.bitmap) {
        EXPECT_EQ(CodesOf(decoded), codes);
        continue;
      }
      const Grid back = test_support::Value(
          GridOfCodes(CodesOf(decoded), "e.txt", GridSize{grid.width, grid.height}));
      EXPECT_EQ(back.cells, grid.cells) << decoded;
    }
  }
}

// A header with Windows' line ends and a directive continued by a splice reads as the same
// header with LF line ends.
TEST(DecoderTest, HeadersWithCrLfAndSplices) {
  test_support::MemoryFileSystem fileSystem;
  fileSystem.files["/w/d.txt"] = " *\n**\n";
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.extension != "h" && kind.format != OutputRule::Format::kXbm) continue;
    SCOPED_TRACE(kind.name);
    OutputRule rule;
    rule.format = kind.format;
    const Outcome outcome = Convert("/w/d.txt", fileSystem, kPosixRules, rule);
    ASSERT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
    const std::string& name = std::get<Converted>(outcome).outputName;
    // The header with LF line ends, whichever the host writes.
    std::string lf;
    for (const char c : fileSystem.files.at(name)) {
      if (c != '\r') lf += c;
    }
    // After the first line, which tells the kind.
    std::string crlf;
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf.insert(crlf.find('\n') + 1, "#define GLYPHCAST_NOTE \\\r\n  1\r\n");
    const DecodeOptions options{std::nullopt, kind.layout};
    EXPECT_EQ(test_support::Value(DecodeContent(crlf, name, options)),
              test_support::Value(DecodeContent(lf, name, options)));
  }
}

// What other programs write decodes as well: the forms that netpbm, ImageMagick, GIMP and X11's
// bitmap write (checked against the programs themselves in the tests of the command).
TEST(DecoderTest, ReadsTheFormsOfOtherPrograms) {
  const struct {
    const char* name;
    std::string content;
    const char* drawing;
  } cases[] = {
      {"p1.pbm", "P1\n# a comment\n3 2\n1 0 1\n0 1 0\n", "* *\n *\n"},
      {"p1tight.pbm", "P1 3 2 101010", "* *\n *\n"},
      {"p4.pbm", std::string("P4\n# made by hand\n10 2\n\xc0\x40\x00\xc0", 27),
       "**       *\n        **\n"},
      {"x11.xbm",
       "#define g_width 10\n#define g_height 2\n#define g_x_hot 1\n#define g_y_hot 1\n"
       "static const unsigned char g_bits[] = {\n   0x03, 0x02, 0x00, 0x03, };\n",
       "**       *\n        **\n"},
      {"gimp.xbm",
       "#define x_width 3\n#define x_height 1\nstatic unsigned char x_bits[] = {\n0x05};", "* *\n"},
      {"x10.xbm",
       "#define t_width 17\n#define t_height 1\nstatic short t_bits[] = {\n 0x8001, 0x0001};\n",
       "*              **\n"},
      {"blank.pbm", "P1 2 2 0 0 0 0", "\n\n"},
      // ImageMagick's names for a bitmap written to standard output.
      {"magick.xbm",
       "#define -_width 3\n#define -_height 1\nstatic char -_bits[] = {\n  0x05, };\n", "* *\n"},
      // Comments end at a CR as at an LF, and one right after a raw PBM's height stands for the
      // blank before the bytes, as netpbm and ImageMagick read them.
      {"cr.pbm", "P1\n#c\r2 2\n1 0\n0 1\n", "*\n *\n"},
      {"p4comment.pbm", std::string("P4 8 2#hi\n\x80\x01", 12), "*\n       *\n"},
      {"p4commentcr.pbm", std::string("P4 8 2# x\r\x80\x01", 12), "*\n       *\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test_support::Value(DecodeContent(c.content, c.name, {})), c.drawing);
  }
}

// A file that breaks its kind is refused naming where, within bounded memory: its stated size is
// checked before any picture is made.
TEST(DecoderTest, RefusesMalformedFilesNamingThePlace) {
  const std::string header =
      "/* The bitmap (rows, most significant bit leftmost) of the drawing 'a.txt', made by "
      "glyphcast-convert. */\n#ifndef G\n#define G\n#endif\n"
      "static const uint8_t a[] GLYPHCAST_UNUSED = {\n  0x80, 0x40,\n};\n";
  const struct {
    const char* name;
    std::string content;
    std::optional<GridSize> size;
    const char* description;
  } cases[] = {
      {"a.pbm",
       "P4\n32767 32767\n",
       {},
       "PBM file 'a.pbm' is malformed at line 2, column 12: 32767x32767 is more cells than a "
       "drawing to print may have (16,777,216)"},
      {"a.pbm",
       "P4\n40000 1\n",
       {},
       "PBM file 'a.pbm' is malformed at line 2, column 8: the width 40000 is not 0 to 32767"},
      {"a.pbm",
       "P4\n16 2\n\x01\x02\x03",
       {},
       "PBM file 'a.pbm' is malformed at line 3, column 4: the picture ends early"},
      {"a.pbm",
       "P1\n2 1\n1 2\n",
       {},
       "PBM file 'a.pbm' is malformed at line 3, column 3: expected '0' or '1'"},
      {"a.pbm",
       "P1\n2 1\n1 0 1\n",
       {},
       "PBM file 'a.pbm' is malformed at line 3, column 5: text after the picture"},
      {"a.pbm",
       "P7\n2 1\n",
       {},
       "PBM file 'a.pbm' is malformed at line 1, column 1: expected 'P1', 'P2', 'P3', 'P4', 'P5' "
       "or 'P6'"},
      {"a.pgm",
       "P2\n2 1\n",
       {},
       "PGM file 'a.pgm' is malformed at line 3, column 1: expected a number"},
      {"a.pgm",
       "P5 2 1 255\n\x01",
       {},
       "PGM file 'a.pgm' is malformed at line 2, column 2: the picture ends early"},
      {"a.ppm",
       "P3 1 1 65536\n",
       {},
       "PPM file 'a.ppm' is malformed at line 1, column 13: the largest value must be from 1 to "
       "65535, not 65536"},
      {"a.png",
       "\x89PNG\r\n\x1a\n",
       {},
       "PNG file 'a.png' is broken: its first chunk is not the header (IHDR)"},
      {"a.png", "PNG", {}, "PNG file 'a.png' is broken: it does not start with the PNG signature"},
      {"a.png",
       std::string("\x89PNG\r\n\x1a\n\0\0\0\0IHDR", 16),
       {},
       "PNG file 'a.png' is broken: its chunk 'IHDR' runs past the end of the file"},
      {"a.xbm",
       "#define a_width 3\nstatic char a_bits[] = { 0x01 };",
       {},
       "X bitmap file 'a.xbm' is malformed at line 2, column 1: no NAME_height before the bits"},
      {"a.xbm",
       "#define a_width 3\n#define a_height 2\nstatic char a_bits[] = { 0x01 };",
       {},
       "X bitmap file 'a.xbm' is malformed at line 3, column 31: 1 values where 3x2 takes 2"},
      {"a.xbm",
       "#define a_width 3\n#define a_height 1\nstatic char a_bits[] = { 0x100 };",
       {},
       "X bitmap file 'a.xbm' is malformed at line 3, column 26: 0x100 is larger than 255"},
      {"a.xbm",
       "#define a_width 3\n#define a_height 1\n/* open",
       {},
       "X bitmap file 'a.xbm' is malformed at line 3, column 1: a comment that does not end"},
      {"a.xbm",
       "#define a_width 3\n#define a_height 1\nstatic char a_bits[] = { 0x1 0x2 };",
       {},
       "X bitmap file 'a.xbm' is malformed at line 3, column 30: expected ',' or '}'"},
      {"a.xbm",
       "#define a_width 99999999999\n",
       {},
       "X bitmap file 'a.xbm' is malformed at line 1, column 17: a number past 4294967295"},
      {"a.xbm",
       "#define a_width 3\n#define a_height 1\nstatic int a_bits[] = { 1 };",
       {},
       "X bitmap file 'a.xbm' is malformed at line 3, column 8: expected 'char' or 'short'"},
      {"a.h", header, {}, "C header 'a.h' is malformed at line 8, column 1: expected 'enum'"},
      {"a.h",
       header + "enum { a_width = 2, a_height = 2, a_size = 3 };\n",
       {},
       "C header 'a.h' is malformed at line 8, column 35: a_size is 3, the array has 2"},
      {"a.h",
       header + "enum { a_width = 9, a_height = 2, a_size = 2 };\n",
       {},
       "C header 'a.h' is malformed at line 7, column 1: 2 values where 9x2 takes 4"},
      {"a.h",
       header + "enum { a_width = 2, a_height = 2, a_stride = 2, a_size = 2 };\n",
       {},
       "C header 'a.h' is malformed at line 8, column 35: a_stride is 2, the picture's rows take "
       "1"},
      {"a.h",
       header + "enum { a_width = 2, a_size = 2 };\n",
       {},
       "C header 'a.h' is malformed at line 8, column 33: expected 'a_height'"},
      {"a.h",
       header + "enum { a_width = 2, a_height = 2, a_size = 2 };\nint x;\n",
       {},
       "C header 'a.h' is malformed at line 9, column 1: text after the picture"},
      {"a.h",
       "#define a_width 1\n",
       {},
       "X bitmap file 'a.h' is malformed at line 2, column 1: no NAME_height before the bits"},
      {"a.h",
       "static const char x[] = {1};\n",
       {},
       "C header 'a.h' is malformed at line 1, column 1: expected the comment that opens a "
       "header of glyphcast-convert"},
      {"c.h",
       "/* The codes of the drawing 'c.txt', made by glyphcast-convert. */\n"
       "static const uint8_t c[] = {\n  1,4,3\n};\nenum { c_length = 3 };\n",
       {},
       "C header 'c.h' is malformed at line 3, column 5: expected a code 0 to 3"},
      {"c.h",
       "/* The codes of the drawing 'c.txt', made by glyphcast-convert. */\n"
       "static const uint8_t c[] = {\n  1,2\n};\nenum { c_length = 2 };\n",
       {},
       "C header 'c.h' is malformed at line 3, column 5: the last code must be 3"},
      {"g.bin", "\x01", {}, "Bitmap file 'g.bin' has no size of its own: give it with --size WxH"},
      {"g.bin", "\x01\x02", GridSize{8, 3}, "Bitmap file 'g.bin' holds 2 bytes; 8x3 takes 3"},
      {"x.txt", "junk", {}, "Code list file 'x.txt' is malformed at character 1: expected '['"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (": " + c.content));
    const Failure failure = test_support::FailureOf(DecodeContent(c.content, c.name, {c.size}));
    EXPECT_EQ(failure.description(), c.description);
  }
}

// A picture's name on a text drawing: where a drawing is expected (a preview, a sheet) it is one,
// as a conversion reads it; --decode reports the picture broken at its start.
TEST(DecoderTest, APictureNameOnADrawing) {
  for (const std::string name : {"art.png", "art.PGM", "art.ppm"}) {
    SCOPED_TRACE(name);
    const auto drawn = DecodeCells(" *\n**\n", name, {}, OtherFiles::kDrawing);
    ASSERT_TRUE(drawn) << drawn.error().description();
    EXPECT_EQ(std::get<Codes>(drawn->decoded), (Codes{0, 1, 2, 1, 1, 3}));
    EXPECT_FALSE(DecodeCells(" *\n**\n", name, {}));
  }
}

TEST(DecoderTest, ReadsFilesUpToALimit) {
  test_support::MemoryFileSystem fileSystem;
  fileSystem.files["g.xbm"] = "#define g_width 2\n#define g_height 1\nstatic char g_bits[] = {2};";
  EXPECT_EQ(test_support::Value(DecodeFile(fileSystem, "g.xbm", {})), " *\n");
  fileSystem.files["big.pbm"] = "P1 1 1 1" + std::string(kLargestDecodedFile, ' ');
  const Failure failure = test_support::FailureOf(DecodeFile(fileSystem, "big.pbm", {}));
  EXPECT_EQ(failure.number(), OverflowNumber());
  EXPECT_NE(failure.description().find("PBM file 'big.pbm' is larger than"), std::string::npos);
  // A font is called a font, whatever it would hold.
  fileSystem.files["big.bdf"] = "STARTFONT 2.1\n" + std::string(kLargestDecodedFile, '\n');
  EXPECT_EQ(test_support::FailureOf(ReadDecodable(fileSystem, "big.bdf")).description(),
            "Font file 'big.bdf' is larger than " + std::to_string(kLargestDecodedFile) +
                " bytes, more than --decode reads");
  EXPECT_EQ(fileSystem.openCount(), 0u);
  // A failure to open names the file by what its name says it is.
  EXPECT_EQ(test_support::FailureOf(DecodeFile(fileSystem, "gone.h", {})).description(),
            "Cannot open C header 'gone.h': " + fileSystem.Describe(ENOENT));
  for (const char* font : {"gone.bdf", "gone.PSF", "gone.hex"}) {
    EXPECT_EQ(test_support::FailureOf(ReadDecodable(fileSystem, font)).description(),
              "Cannot open font file '" + std::string(font) + "': " + fileSystem.Describe(ENOENT));
  }
}

}  // namespace
}  // namespace glyphcast
