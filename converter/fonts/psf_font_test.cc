// The Linux console's PSF 1 and PSF 2, written and read back, and the headers that lie.
#include "psf_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap_reader.h"
#include "font_fixtures.h"

namespace glyphcast {
namespace {

using test_support::ConsoleFont;
using test_support::ExpectSameGlyphs;
using test_support::GridOf;

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int index = 3; index >= 0; --index)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(index)]);
  return value;
}

TEST(PsfFontTest, WritesPsf2WithItsUnicodeTableAndReadsBoth) {
  const auto psf = PsfOf(ConsoleFont(8), "console.psf");
  ASSERT_TRUE(psf) << psf.error().description();
  ASSERT_GE(psf->size(), 32u + 3 * 16);
  EXPECT_EQ(psf->substr(0, 4), "\x72\xB5\x4A\x86");
  EXPECT_EQ(Word(*psf, 4), 0u);    // version
  EXPECT_EQ(Word(*psf, 8), 32u);   // header size
  EXPECT_EQ(Word(*psf, 12), 1u);   // a Unicode table follows the glyphs
  EXPECT_EQ(Word(*psf, 16), 3u);   // glyphs
  EXPECT_EQ(Word(*psf, 20), 16u);  // bytes a glyph
  EXPECT_EQ(Word(*psf, 24), 16u);  // height
  EXPECT_EQ(Word(*psf, 28), 8u);   // width
  EXPECT_EQ(static_cast<unsigned char>((*psf)[32 + 16]), 0x80u) << "A's top left pixel";
  EXPECT_EQ(static_cast<unsigned char>((*psf)[32 + 32 + 1]), 0x03u) << "B's second row";
  EXPECT_EQ(psf->substr(32 + 48),
            " \xFF"
            "A\xFF"
            "B\xFF");
  const auto read = ReadPsf(*psf, "console.psf");
  ASSERT_TRUE(read) << read.error().description();
  ExpectSameGlyphs(read->font, ConsoleFont(8));

  Font mixed = ConsoleFont(8);
  mixed.glyphs[2].advance = 9;
  const auto refused = PsfOf(mixed, "mixed.psf");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().description().find(
                "its glyphs must be one size, but U+0020 advances 8 and U+0042 9"),
            std::string::npos)
      << refused.error().description();
}

TEST(PsfFontTest, ReadsPsf1WithSeveralCodePointsToAGlyph) {
  // 256 glyphs of 8 x 4 with a table: glyph 65 is both 'A' and Greek Alpha, glyph 66 has a
  // sequence only, and no other glyph has a code point.
  std::string psf = {'\x36', '\x04', '\x02', '\x04'};
  for (int glyph = 0; glyph < 256; ++glyph)
    psf += std::string(glyph == 65 ? "\x81\0\0\x18" : "\0\0\0\0", 4);
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 65) psf += std::string("\x41\x00\x91\x03", 4);
    if (glyph == 66) psf += std::string("\xFE\xFF\x42\x00\x01\x03", 6);
    psf += "\xFF\xFF";
  }
  const auto read = ReadPsf(psf, "old.psf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 2u);
  EXPECT_EQ(read->font.glyphs[0].codePoint, U'A');
  EXPECT_EQ(read->font.glyphs[1].codePoint, char32_t{0x391});
  EXPECT_EQ(DrawingOfGrid(read->font.glyphs[1].grid), "*      *\n\n\n   **\n");
  // 66 has a sequence alone; one note names all the glyphs left out.
  ASSERT_EQ(read->notes.size(), 1u);
  EXPECT_EQ(read->notes[0],
            "old.psf: note: glyphs 0-64, 66-255 have no code point in the font's Unicode table "
            "and are left out");
  EXPECT_FALSE(ReadPsf(psf.substr(0, 100), "short.psf"));
}

void PutWord(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A PSF2 header with the Unicode table's flag, its words as given.
std::string Psf2Header(std::uint32_t size, std::uint32_t count, std::uint32_t glyphBytes,
                       std::uint32_t height, std::uint32_t width) {
  std::string header = "\x72\xB5\x4A\x86";
  for (const std::uint32_t word : {0u, size, 1u, count, glyphBytes, height, width})
    PutWord(header, word);
  return header;
}

TEST(PsfFontTest, OfACodePointGivenTwiceTheFirstGlyphKeepsIt) {
  // Four glyphs of 8 x 2: 0 lists 'A' twice, 1 repeats 'A' and adds 'B', 2 is 'A' alone again,
  // 3 is 'C' and half of a UTF-16 pair.
  std::string psf = Psf2Header(32, 4, 2, 2, 8);
  psf += std::string("\x80\x00\x40\x00\x20\x00\x10\x01", 8);
  psf +=
      "AA\xFF"
      "AB\xFF"
      "A\xFF"
      "C\xED\xA0\x80\xFF";
  const auto read = ReadPsf(psf, "twice.psf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 3u);
  const std::string drawings[] = {"*\n", " *\n", "   *\n       *\n"};
  for (std::size_t index = 0; index < 3; ++index) {
    EXPECT_EQ(read->font.glyphs[index].codePoint, U'A' + index);
    EXPECT_EQ(DrawingOfGrid(read->font.glyphs[index].grid), drawings[index]);
  }
  EXPECT_EQ(read->notes, (std::vector<std::string>{
                             "twice.psf: note: U+D800 is half of a UTF-16 pair, no character: its "
                             "glyph is left out",
                             "twice.psf: note: glyphs 1-2 of the Unicode table give code points "
                             "that an earlier glyph has, which keeps them; glyph 2, which has no "
                             "other, is left out"}));
}

TEST(PsfFontTest, RefusesAHeaderThatDoesNotFitItsGlyphs) {
  const std::string glyphs(64, '\0');
  // One glyph of 4,096 x 4,096 with nine code points is nine grids: more cells than a font holds.
  std::string huge = Psf2Header(32, 1, 512 * 4096, 4096, 4096);
  huge.append(512 * 4096, '\xFF');
  huge += "ABCDEFGHI\xFF";
  const struct {
    std::string content;
    const char* expected;
  } refused[] = {
      {Psf2Header(16, 4, 8, 8, 8) + glyphs,
       "bad.psf: error: the header gives its own size as 16 bytes, but a PSF2 header takes 32"},
      {Psf2Header(32, 4, 100, 8, 8) + glyphs,
       "bad.psf: error: the header gives 100 bytes a glyph, but a glyph of 8 x 8 pixels takes 8"},
      {Psf2Header(32, 4, 0, 8, 0) + glyphs,
       "the header gives glyphs of 0 x 8 pixels, where a glyph is at least 1 x 1"},
      {std::string("\x36\x04\x00\x00", 4) + glyphs, "glyphs of 8 x 0 pixels"},
      {Psf2Header(32, 4, 625 * 5000, 5000, 5000) + glyphs,
       "a glyph of 5000 x 5000 pixels is larger than Glyphcast reads (4,096 a side)"},
      {Psf2Header(32, 0xFFFFFFFF, 1, 1, 1) + glyphs, "the font has more than 1114112 glyphs"},
      {Psf2Header(32, 0x100000, 1, 1, 8) + glyphs, "the file ends before the glyphs"},
      {Psf2Header(0xFFFFFFFF, 1, 1, 1, 8) + glyphs, "the file ends before the glyphs"},
      {huge,
       "bad.psf: error: the font's glyphs, each on its line box from its pen, take more than "
       "134217728 cells"},
  };
  for (const auto& test : refused) {
    const auto bad = ReadPsf(test.content, "bad.psf");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().place().find(test.expected), std::string::npos) << bad.error().place();
  }
  // What counts is what is built: a grid reaches to its last set cell, so nine copies of a glyph
  // whose only set cell is its first are nine cells.
  std::string corner = Psf2Header(32, 1, 512 * 4096, 4096, 4096);
  corner += '\x80';
  corner.append(512 * 4096 - 1, '\0');
  corner += "ABCDEFGHI\xFF";
  const auto read = ReadPsf(corner, "corner.psf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 9u);
  EXPECT_EQ(read->font.glyphs[8].grid.cells.size(), 1u);
}

TEST(PsfFontTest, GlyphsOfTheSameCellsShareASlot) {
  // 'A' and Greek Alpha are one glyph; 'B' is drawn alike but stands one column further right.
  Font font = ConsoleFont(8);
  font.glyphs = {{U'A', GridOf({"*", "**"}), 8, 0},
                 {U'B', GridOf({"*", "**"}), 8, 1},
                 {char32_t{0x391}, GridOf({" *", " **"}), 8, -1}};
  const auto psf = PsfOf(font, "shared.psf");
  ASSERT_TRUE(psf) << psf.error().description();
  EXPECT_EQ(Word(*psf, 16), 2u) << "slots";
  EXPECT_EQ(psf->substr(32 + 2 * 16),
            "A\xCE\x91\xFF"
            "B\xFF");
  const auto read = ReadPsf(*psf, "shared.psf");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_TRUE(read->notes.empty());
  ASSERT_EQ(read->font.glyphs.size(), 3u);
  EXPECT_EQ(DrawingOfGrid(read->font.glyphs[2].grid), "*\n**\n");
  EXPECT_EQ(DrawingOfGrid(read->font.glyphs[1].grid), " *\n **\n");
}

}  // namespace
}  // namespace glyphcast
