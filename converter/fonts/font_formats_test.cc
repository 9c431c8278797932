// The font formats, each written and read back, and each format's limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "bdf_font.h"
#include "bitmap_reader.h"
#include "decoder.h"
#include "font_header_reader.h"
#include "font_job.h"
#include "font_kinds.h"
#include "gfx_font.h"
#include "grid_of.h"
#include "hex_font.h"
#include "platform.h"
#include "platform_messages.h"
#include "psf_font.h"
#include "u8g2_font.h"

namespace glyphcast {
namespace {

using test_support::GridOf;

// A proportional font with a descender, a glyph left of the pen, a blank one and a property.
Font SmallFont() {
  Font font;
  font.ascent = 4;
  font.descent = 2;
  font.defaultChar = U'A';
  // Values are in BDF's quoting, so the doubled quotes stand for single ones: the text is none "at
  // all".
  font.properties = {{"FAMILY_NAME", "\"Small\""}, {"COPYRIGHT", "\"none \"\"at all\"\"\""}};
  // Rows count from the top of the line box: 'A' ends at the baseline with its fourth, 'g' and 'j'
  // reach the descent with their sixth. The last glyph is 9 columns wide, so a row of it takes
  // more than one byte, and it must stay last because FontKindsTest pops it off.
  font.glyphs = {
      {U' ', {}, 3, 0},
      {U'A', GridOf({" *", "* *", "***", "* *"}), 4, 0},
      {U'g', GridOf({"", " **", "* *", " **", "  *", "**"}), 4, 0},
      {U'j', GridOf({"", "  *", "", "  *", "* *", " *"}), 3, -1},
      {char32_t{0x1F600}, GridOf({"*********", "", "*       *"}), 10, 1},
  };
  return font;
}

// The drawing of `grid`'s set cells alone, cropped to them.
std::string InkCells(const Grid& grid) {
  const InkBox ink = InkOf(grid);
  std::string cells;
  // A box of height 0 gives an empty string, so two blank glyphs compare as equal.
  for (std::size_t row = ink.top; row < ink.top + ink.height; ++row) {
    for (std::size_t column = ink.left; column < ink.left + ink.width; ++column)
      cells += grid.At(row, column) ? '*' : ' ';
    // Each line is as long as the box is wide, blanks at its end included, so a difference in
    // width shows as well.
    cells += '\n';
  }
  return cells;
}

void ExpectSameGlyphs(const Font& read, const Font& written) {
  // The loop indexes both lists by one index, so the counts must match first. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(read.glyphs.size(), written.glyphs.size());
  for (std::size_t index = 0; index < read.glyphs.size(); ++index) {
    const FontGlyph& a = read.glyphs[index];
    const FontGlyph& b = written.glyphs[index];
    SCOPED_TRACE(CodePointName(b.codePoint));
    EXPECT_EQ(a.codePoint, b.codePoint);
    EXPECT_EQ(a.advance, b.advance);
    // Where the set cells stand from the pen: the offset and the drawing's blank columns are
    // one to the reader.
    const InkBox inkA = InkOf(a.grid), inkB = InkOf(b.grid);
    // For example, 'B' of ConsoleFont has offset 6 and ink from column 0; read back with offset 0
    // and ink from column 6 it is the same glyph, as both sums are 6.
    EXPECT_EQ(a.xOffset + static_cast<int>(inkA.left), b.xOffset + static_cast<int>(inkB.left));
    // A glyph has no vertical offset, so the blank rows above its ink are what places it and must
    // match exactly.
    EXPECT_EQ(inkA.top, inkB.top);
    EXPECT_EQ(InkCells(a.grid), InkCells(b.grid));
  }
}

TEST(BdfFontTest, WritesAndReadsBackEveryGlyphAndMetric) {
  const Font font = SmallFont();
  // The family in the FONT line comes from the FAMILY_NAME property, not from the name passed
  // here. In the lines for 'g' below, SWIDTH is the advance in thousandths of the line's height: 4
  // * 1000 / 6, rounded to 667. The blank top row is cut off, and each row is padded to a byte: "
  // **" is 011, so 60, and "* *" is 101, so A0.
  const std::string bdf = BdfOf(font, "ignored");
  // What a BDF reader needs to place a glyph, checked by hand for 'g': its set cells are 3
  // columns by 5 rows, from the pen's column, 2 rows below the baseline.
  EXPECT_NE(bdf.find("STARTCHAR U+0067\nENCODING 103\nSWIDTH 667 0\nDWIDTH 4 0\nBBX 3 5 0 -2\n"
                     "BITMAP\n60\nA0\n60\n20\nC0\nENDCHAR\n"),
            std::string::npos)
      << bdf;
  EXPECT_NE(bdf.find("BBX 3 5 -1 -2\n"), std::string::npos) << "j stands left of the pen";
  // A blank glyph has an empty box and no bitmap rows; its advance alone is kept.
  EXPECT_NE(bdf.find("BBX 0 0 0 0\nBITMAP\nENDCHAR"), std::string::npos) << "the space";
  EXPECT_NE(bdf.find("CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"), std::string::npos);
  EXPECT_NE(bdf.find("DEFAULT_CHAR 65\n"), std::string::npos);
  // The 6 is the pixel size, ascent 4 plus descent 2, and the 60 is the same size in tenths of a
  // point at 72 dots an inch.
  EXPECT_NE(bdf.find("FONT -Glyphcast-Small-Medium-R-Normal--6-60-72-72-P-30-ISO10646-1\n"),
            std::string::npos);
  const auto read = ReadBdf(bdf, "small.bdf");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_TRUE(read->notes.empty());
  EXPECT_EQ(read->font.ascent, 4);
  EXPECT_EQ(read->font.descent, 2);
  EXPECT_EQ(read->font.defaultChar, U'A');
  // The charset lines that the writer added must not come back as properties of the font, or this
  // comparison would fail.
  EXPECT_EQ(read->font.properties, font.properties);
  ExpectSameGlyphs(read->font, font);
  // And once more: what was read writes the same file.
  EXPECT_EQ(BdfOf(read->font, "ignored"), bdf);
}

TEST(BdfFontTest, ReadsOtherFontsAndRefusesWhatItCannot) {
  const std::string head =
      "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 -1\n"
      "STARTPROPERTIES 4\nFONT_ASCENT 3\nFONT_DESCENT 1\n";
  const std::string latin = "CHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n";
  const std::string glyphs =
      "CHARS 2\nSTARTCHAR none\nENCODING -1\nDWIDTH 4 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
      "STARTCHAR eacute\nENCODING 233\nDWIDTH 4 0\nBBX 2 6 0 -1\nBITMAP\n40\n80\nC0\nC0\nC0\n"
      "80\nENDCHAR\nENDFONT\n";
  const auto read = ReadBdf(head + latin + glyphs, "latin.bdf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 1u);
  EXPECT_EQ(read->font.glyphs[0].codePoint, char32_t{0xE9});
  // The glyph reaches two rows above FONT_ASCENT: the line box grows so that it is drawn whole.
  EXPECT_EQ(read->font.ascent, 5);
  ASSERT_EQ(read->notes.size(), 2u);
  EXPECT_NE(read->notes[0].find("'none' has no code point (ENCODING -1)"), std::string::npos);
  EXPECT_NE(read->notes[1].find("FONT_ASCENT 5 and FONT_DESCENT 1"), std::string::npos);

  const struct {
    std::string content;
    const char* expected;
  } refused[] = {
      {"STARTFONT 2.1\n" + std::string("CHARSET_REGISTRY"), "bad.bdf:2: error: expected ENDFONT"},
      {head + "CHARSET_REGISTRY \"KOI8\"\nCHARSET_ENCODING \"R\"\nENDPROPERTIES\n" + glyphs,
       "bad.bdf:10: error: the font's characters are in KOI8-R"},
      {head + latin + "STARTCHAR a\nENCODING 97\nBBX 9 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
       "bad.bdf:15: error: a BITMAP row holds two hex digits"},
      {head + latin + "STARTCHAR a\nENCODING 97\nBBX 1 1 0 0\nBITMAP\nZ0\nENDCHAR\nENDFONT\n",
       "bad.bdf:15: error: a BITMAP row"},
      {head + latin + "STARTCHAR a\nENCODING 97\nBBX 5000 1 0 0\n",
       "BBX 5000 1 0 0: Glyphcast reads sides"},
      {head + latin + "STARTCHAR a\nENCODING 97\nBBX 1\n", "expected BBX width height x y"},
      {"[0,1,3]\n", "bad.bdf:1: error: expected STARTFONT"},
  };
  for (const auto& test : refused) {
    const auto bad = ReadBdf(test.content, "bad.bdf");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().place().find(test.expected), std::string::npos) << bad.error().place();
  }
}

// A monospace font of 8 x 16 cells, as the Linux console and GNU Unifont have them.
Font ConsoleFont(int width) {
  Font font;
  // Together 16 rows, the only line height that a hex font takes.
  font.ascent = 14;
  font.descent = 2;
  // 'A' has just two corners set, top left and, in the eighth column, bottom right, which shows
  // both the bit order and the row order. 'B' is placed by its offset: 6 and two set cells fill
  // columns 7 and 8 exactly.
  font.glyphs = {
      {U' ', {}, width, 0},
      {U'A', GridOf({"*", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "       *"}),
       width, 0},
      {U'B', GridOf({"", "**"}), width, 6},
  };
  return font;
}

TEST(HexFontTest, WritesUnifontLinesAndReadsThemBack) {
  // At 8 columns a glyph is 16 rows of two digits, 32 in all. The second row of 'B' has its last
  // two columns set, so it is 03: the offset has become part of the bitmap.
  const auto hex = HexOf(ConsoleFont(8), "console.hex");
  ASSERT_TRUE(hex) << hex.error().description();
  // A line a glyph, two hex digits a row of 8, the row's left pixel the high bit.
  EXPECT_EQ(*hex,
            "0020:00000000000000000000000000000000\n"
            "0041:80000000000000000000000000000001\n"
            "0042:00030000000000000000000000000000\n");
  const auto read = ReadHex(*hex, "console.hex");
  ASSERT_TRUE(read) << read.error().description();
  // The lines hold no metrics, so the reader supplies this baseline itself; ConsoleFont uses the
  // same one to make the round trip exact.
  EXPECT_EQ(read->font.ascent, 14);
  EXPECT_EQ(read->font.descent, 2);
  ExpectSameGlyphs(read->font, ConsoleFont(8));
  const auto wide = HexOf(ConsoleFont(16), "wide.hex");
  ASSERT_TRUE(wide);
  // At 16 columns a row takes four digits: 8000 for the first, 14 blank rows of 4 zeros, which are
  // the 56, and 0100 for the eighth column of the last.
  EXPECT_NE(wide->find("0041:8000" + std::string(56, '0') + "0100\n"), std::string::npos) << *wide;

  Font tall = ConsoleFont(8);
  // 14 + 3 = 17 rows, one too many.
  tall.descent = 3;
  Font odd = ConsoleFont(8);
  odd.glyphs[1].advance = 12;
  Font outside = ConsoleFont(8);
  // Offset 7 and two set cells reach column 9 of a cell of 8.
  outside.glyphs[2].xOffset = 7;
  const struct {
    Font font;
    const char* expected;
  } refused[] = {
      {tall,
       "Cannot write 'x.hex' as a hex font: a hex glyph is 16 rows high, and the font's "
       "line box is 17"},
      {odd,
       "as a hex font: U+0041: a hex glyph is 8, 16, 24 or 32 columns wide, and its "
       "advance is 12"},
      {outside, "U+0042: its set cells reach outside its cell of 8 columns"},
  };
  for (const auto& test : refused) {
    const auto bad = HexOf(test.font, "x.hex");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().description().find(test.expected), std::string::npos)
        << bad.error().description();
  }
  // Half of a UTF-16 pair is no character: its glyph is left out, with a note.
  std::string pair = "D800:";
  // 32 digits are a complete glyph, so only the code point can be the reason to leave it out.
  pair.append(32, '0');
  pair += "\n0041:";
  pair.append(32, '0');
  const auto surrogate = ReadHex(pair, "s.hex");
  ASSERT_TRUE(surrogate) << surrogate.error().description();
  ASSERT_EQ(surrogate->font.glyphs.size(), 1u);
  ASSERT_EQ(surrogate->notes.size(), 1u);
  EXPECT_NE(surrogate->notes[0].find("U+D800 is half of a UTF-16 pair"), std::string::npos);
  // In turn: a digit count that fits no width, no colon, a digit that is not hex, and one code
  // point on two lines.
  for (const char* line : {"0041:8000", "0041", "00G1:80000000000000000000000000000000",
                           "0041:80000000000000000000000000000000\n0041:8000000000000000000000"
                           "0000000000"}) {
    EXPECT_FALSE(ReadHex(line, "bad.hex")) << line;
  }
}

// Every glyph is counted before its grid is made, blank or not: 262,144 glyphs of 32 columns are
// the most cells a font holds, and one more is refused by its line.
TEST(HexFontTest, HoldsAtMostAFontsCells) {
  const std::size_t most = kMostFontCells / (32 * 16);
  std::string hex;
  hex.reserve((most + 1) * 136);
  char code[16];
  for (std::size_t glyph = 0; glyph <= most; ++glyph) {
    // Past the surrogates, which are left out without being counted.
    std::snprintf(code, sizeof code, "%05X:", static_cast<unsigned>(0x10000 + glyph));
    hex += code;
    hex.append(128, '0');
    hex += '\n';
  }
  const auto refused = ReadHex(hex, "all.hex");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().place(),
            "all.hex:262145: error: with this glyph the font holds more than the 134,217,728 "
            "cells a font may hold in all");
  hex.resize(most * 135);
  const auto read = ReadHex(hex, "all.hex");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->font.glyphs.size(), most);
}

// Reads four bytes from `at` as a little-endian number: 20 00 00 00 gives 32. It goes from the
// last byte to the first, so that the byte at `at` ends up lowest, and the cast keeps bytes from
// 0x80 up from turning negative. The caller must make sure that four bytes are there.
std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int index = 3; index >= 0; --index)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(index)]);
  return value;
}

TEST(PsfFontTest, WritesPsf2WithItsUnicodeTableAndReadsBoth) {
  const auto psf = PsfOf(ConsoleFont(8), "console.psf");
  ASSERT_TRUE(psf) << psf.error().description();
  // The header and three glyphs of 16 bytes: this must hold before the checks below index into
  // them.
  ASSERT_GE(psf->size(), 32u + 3 * 16);
  EXPECT_EQ(psf->substr(0, 4), "\x72\xB5\x4A\x86");
  EXPECT_EQ(Word(*psf, 4), 0u);    // version
  EXPECT_EQ(Word(*psf, 8), 32u);   // header size
  EXPECT_EQ(Word(*psf, 12), 1u);   // a Unicode table follows the glyphs
  EXPECT_EQ(Word(*psf, 16), 3u);   // glyphs
  EXPECT_EQ(Word(*psf, 20), 16u);  // bytes a glyph
  EXPECT_EQ(Word(*psf, 24), 16u);  // height
  EXPECT_EQ(Word(*psf, 28), 8u);   // width
  // Glyph n starts at 32 + 16 * n, and a row is one byte: 'A' is glyph 1 and starts at 48, 'B' is
  // glyph 2, so its second row is at 65.
  EXPECT_EQ(static_cast<unsigned char>((*psf)[32 + 16]), 0x80u) << "A's top left pixel";
  EXPECT_EQ(static_cast<unsigned char>((*psf)[32 + 32 + 1]), 0x03u) << "B's second row";
  // The table starts after the last glyph, with one entry a glyph in the same order: its code
  // points in UTF-8, ended by 0xFF, a byte that UTF-8 never uses.
  EXPECT_EQ(psf->substr(32 + 48),
            " \xFF"
            "A\xFF"
            "B\xFF");
  const auto read = ReadPsf(*psf, "console.psf");
  ASSERT_TRUE(read) << read.error().description();
  ExpectSameGlyphs(read->font, ConsoleFont(8));

  Font mixed = ConsoleFont(8);
  // PSF has one width for the whole font, so a single glyph with another advance is enough for a
  // refusal.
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

TEST(GfxFontTest, PacksBitsAcrossRowsAndRefusesPastItsFields) {
  Font font;
  font.ascent = 3;
  font.descent = 1;
  font.glyphs = {{U'!', GridOf({" *", " *", "", " *"}), 3, 0},
                 {U'#', GridOf({"* *", " * ", "* *"}), 4, 0}};
  const auto header = GfxFontOf(font, "tiny", "tiny", "tinyConv.h");
  ASSERT_TRUE(header) << header.error().description();
  // '!' is 1 x 4 with bits 1101 -> 0xD0; '#' is 3 x 3, 101 010 101 -> 0xAA 0x80.
  EXPECT_NE(header->find("0xD0, 0xAA, 0x80\n"), std::string::npos) << *header;
  // The cursor's row is the last above the baseline: '!' starts 2 rows above it.
  EXPECT_NE(header->find("{     0,   1,   4,   3,    1,   -2 }, /* U+0021 */"), std::string::npos)
      << *header;
  EXPECT_NE(header->find("{     0,   0,   0,   0,    0,    0 }, /* U+0022 (none) */"),
            std::string::npos);
  EXPECT_NE(header->find("{     1,   3,   3,   4,    0,   -2 }  /* U+0023 */"), std::string::npos);
  EXPECT_NE(header->find(
                "_glyphs, 0x0021, 0x0023, 4 /* line box: 3 rows above the baseline, 1 below */ };"),
            std::string::npos);

  Font wide = font;
  wide.glyphs[1].grid = GridOf({"*" + std::string(298, ' ') + "*"});
  Font left = font;
  left.glyphs[1].xOffset = -200;
  // The first glyph past what the format holds is named, as u8g2's writer names it.
  Font astral = font;
  astral.glyphs[1].codePoint = 0x10000;
  astral.glyphs.push_back({0x1F600, GridOf({"*"}), 2, 0});
  // 600 glyphs of 64 x 16 pixels, 128 bytes each: the 513th starts past 65,535.
  Font large;
  large.ascent = 16;
  for (char32_t codePoint = 0x100; codePoint < 0x100 + 600; ++codePoint) {
    large.glyphs.push_back({codePoint, GridOf({std::string(64, '*')}), 65, 0});
    large.glyphs.back().grid.height = 16;
    large.glyphs.back().grid.cells.resize(64 * 16, 1);
  }
  const struct {
    Font font;
    const char* expected;
  } refused[] = {
      {wide,
       "Cannot write 'tinyConv.h' as an Adafruit GFX font: U+0023: its width is 300, where "
       "the format takes 0 to 255"},
      {left, "U+0023: its x offset is -200, where the format takes -128 to 127"},
      {astral, "U+10000: the format has no code point past U+FFFF"},
      {large,
       "U+0300: its bitmap offset is 65536, where the format takes 0 to 65535; --range "
       "0x0100-0x02FF would fit"},
  };
  for (const auto& test : refused) {
    const auto bad = GfxFontOf(test.font, "tiny", "tiny", "tinyConv.h");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().description().find(test.expected), std::string::npos)
        << bad.error().description();
  }
}

// The default character of a GFX header is only a comment's word: one that names no glyph of the
// table is dropped with a note, as a BDF's is, so that the font's folder of drawings keeps it.
// The format keeps no ascent: a font written here records its line box, and reads back to the
// same drawings, blank rows above its tallest glyph and all; a font without the record (another
// converter's, or one whose record is no number) has its top at its tallest glyph's.
TEST(GfxFontTest, ReadsBackToTheSameDrawings) {
  Font font;
  font.ascent = 5;
  font.descent = 2;
  font.glyphs = {{U'A', GridOf({"", "", " *", "* *", "***"}), 4, 0},
                 {U'g', GridOf({"", "", "", " **", "* *", " **", "**"}), 4, 0}};
  const auto header = GfxFontOf(font, "low", "low", "lowConv.h");
  ASSERT_TRUE(header) << header.error().description();
  const std::string record = "5 rows above the baseline, 2 below";
  ASSERT_NE(header->find(record), std::string::npos) << *header;
  const auto edited = [&](const std::string& with) {
    std::string text = *header;
    return text.replace(text.find(record), record.size(), with);
  };
  const struct {
    std::string header;
    int ascent, descent;
  } cases[] = {
      {*header, 5, 2},
      {edited("8 rows above the baseline, 2 below"), 8, 2},  // 3 blank rows more above
      {edited("1 rows above the baseline, 2 below"), 3, 4},  // the tallest glyph's top
      {edited("x rows above the baseline, 2 below"), 3, 4},
      {edited("99999999999999999999 rows above the baseline, 2 below"), 3, 4},
      {edited("-3 rows above the baseline, 2 below"), 3, 4},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.ascent);
    const auto read = ReadFontFile(test.header, "lowConv.h");
    ASSERT_TRUE(read) << read.error().description();
    EXPECT_EQ(read->font.ascent, test.ascent);
    EXPECT_EQ(read->font.descent, test.descent);
    ASSERT_EQ(read->font.glyphs.size(), 2u);
    for (std::size_t at = 0; at < 2; ++at) {
      // Each drawing as written, with as many blank rows more (or fewer) above its ink as the
      // line box reaches higher (or lower).
      const std::string written = DrawingOfGrid(font.glyphs[at].grid);
      const std::string expected =
          test.ascent >= font.ascent
              ? std::string(static_cast<std::size_t>(test.ascent - font.ascent), '\n') + written
              : written.substr(static_cast<std::size_t>(font.ascent - test.ascent));
      EXPECT_EQ(DrawingOfGrid(read->font.glyphs[at].grid), expected);
    }
  }
}

// u8g2's header keeps the box its glyphs cover, not the line box: a font written here records
// its line box too, so that the blank rows above its tallest glyph read back; without the record
// (bdfconv's fonts, or a record that is no number) the box is the line box.
TEST(U8g2FontTest, ReadsBackToTheSameLineBox) {
  Font font;
  font.ascent = 5;
  font.descent = 2;
  font.glyphs = {{U'A', GridOf({"", "", " *", "* *", "***"}), 4, 0},
                 {U'g', GridOf({"", "", "", " **", "* *", " **", "**"}), 4, 0}};
  const auto header = U8g2HeaderOf(font, "low", "low", "lowConv.u8g2.h");
  ASSERT_TRUE(header) << header.error().description();
  const std::string record = "5 rows above the baseline, 2 below";
  ASSERT_NE(header->find(record), std::string::npos) << *header;
  const auto edited = [&](const std::string& with) {
    std::string text = *header;
    return text.replace(text.find(record), record.size(), with);
  };
  const struct {
    std::string header;
    int ascent, descent;
  } cases[] = {
      {*header, 5, 2},
      {edited("7 rows above the baseline, 3 below"), 7, 3},
      {edited("1 rows above the baseline, 2 below"), 3, 2},  // the glyphs' box
      {edited("x rows above the baseline, 2 below"), 3, 2},
      {edited("99999999999999999999 rows above the baseline, 2 below"), 3, 2},
      {edited("5 rows above the baseline, 99999999999999999999 below"), 5, 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.header.substr(test.header.find("line box")).substr(0, 60));
    const auto read = ReadFontFile(test.header, "lowConv.u8g2.h");
    ASSERT_TRUE(read) << read.error().description();
    EXPECT_EQ(read->font.ascent, test.ascent);
    EXPECT_EQ(read->font.descent, test.descent);
    ASSERT_EQ(read->font.glyphs.size(), 2u);
    const std::string written = DrawingOfGrid(font.glyphs[0].grid);
    const std::string expected =
        test.ascent >= font.ascent
            ? std::string(static_cast<std::size_t>(test.ascent - font.ascent), '\n') + written
            : written.substr(static_cast<std::size_t>(font.ascent - test.ascent));
    EXPECT_EQ(DrawingOfGrid(read->font.glyphs[0].grid), expected);
  }
}

TEST(GfxFontTest, ReadsADefaultCharOnlyWhereItHasAGlyph) {
  Font font;
  font.ascent = 3;
  font.descent = 1;
  font.defaultChar = U'!';
  font.glyphs = {{U'!', GridOf({" *", " *", "", " *"}), 3, 0},
                 {U'#', GridOf({"* *", " * ", "* *"}), 4, 0}};
  const auto header = GfxFontOf(font, "tiny", "tiny", "tinyConv.h");
  ASSERT_TRUE(header) << header.error().description();
  const auto read = ReadFontFile(*header, "tinyConv.h");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->font.defaultChar, U'!');
  EXPECT_TRUE(read->notes.empty());

  std::string edited = *header;
  const std::size_t at = edited.find("(none: U+0021)");
  ASSERT_NE(at, std::string::npos) << edited;
  for (const char* named : {"U+0040", "U+0022", "U+D800"}) {
    edited.replace(at + 7, 6, named);  // U+0022 is a stand-in entry, no glyph
    const auto lying = ReadFontFile(edited, "tinyConv.h");
    ASSERT_TRUE(lying) << lying.error().description();
    EXPECT_FALSE(lying->font.defaultChar) << named;
    ASSERT_EQ(lying->notes.size(), 1u) << named;
    EXPECT_EQ(lying->notes[0],
              "DEFAULT_CHAR " + std::string(named) + " has no glyph; the font names none");
  }
}

TEST(FontKindsTest, KnowsAFontFileByItsContent) {
  const Font font = ConsoleFont(8);
  for (const FontKindInfo& kind : FontKinds()) {
    if (kind.write == nullptr) continue;
    SCOPED_TRACE(std::string(kind.name));
    const auto written = kind.write(font, {"console", "console", "console", "console"});
    ASSERT_TRUE(written) << written.error().description();
    const auto read = ReadFontFile(*written, "console");
    ASSERT_TRUE(read) << read.error().description();
    ExpectSameGlyphs(read->font, font);
  }
  // The headers it wrote itself, as drawings again, give the same headers.
  Font small = SmallFont();
  small.glyphs.pop_back();  // U+1F600, past what either format holds
  for (const char* kind : {"gfx", "u8g2"}) {
    const FontOutput output{"console", "console", "console", "console"};
    const auto header = FontKindNamed(kind)->write(small, output);
    ASSERT_TRUE(header) << header.error().description();
    const auto read = ReadFontFile(*header, "consoleConv.h");
    ASSERT_TRUE(read) << read.error().description();
    ExpectSameGlyphs(read->font, small);
    const auto again = FontKindNamed(kind)->write(read->font, output);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *header) << kind;
    // A header cut short is refused, naming it.
    const auto cut = ReadFontFile(header->substr(0, header->size() / 2), "cut.h");
    ASSERT_FALSE(cut) << kind;
    EXPECT_NE(cut.error().description().find("cut.h"), std::string::npos);
  }
  const auto unknown = ReadFontFile("[0,1,3]\n", "codes.txt");
  ASSERT_FALSE(unknown);
  EXPECT_NE(unknown.error().description().find("Cannot read 'codes.txt' as a font"),
            std::string::npos);
  // Known by its name where its content breaks it: the reader of that kind says where.
  const struct {
    const char* name;
    const char* content;
    const char* expected;
  } named[] = {
      {"bad.HEX", "zz\n0041:00\n", "bad.HEX:1: error: a line is a code point, ':' and 32"},
      {"bad.bdf", "x\n", "bad.bdf:1: error: expected STARTFONT"},
      {"bad.psf", "x", "bad.psf: error: the file ends before the glyphs"},
  };
  for (const FontFileKindInfo& kind : FontFileKinds()) {
    if (kind.extension.empty()) continue;
    // What a failure to open or read such a file calls it.
    EXPECT_EQ(KindByName("x." + std::string(kind.extension)), InputKind::kFont) << kind.name;
    EXPECT_EQ(FontFileKindByName("x." + std::string(kind.extension)), &kind);
  }
  EXPECT_EQ(FontFileKindByName("xbdf"), nullptr);
  for (const auto& test : named) {
    const auto bad = ReadFontFile(test.content, test.name);
    ASSERT_FALSE(bad) << test.name;
    EXPECT_EQ(bad.error().place().rfind(test.expected, 0), 0u) << bad.error().place();
  }
}

// The C names of a font kind's forms are those its headers define, no more and no less: the CMake
// package refuses a font and a drawing of one target by them (glyphcast-convert --c-names).
TEST(FontKindsTest, CNamesAreTheNamesEveryHeaderDefines) {
  const Font font = SmallFont();
  for (const FontKindInfo& kind : FontKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    const auto names = FontCNames(
        HostFileSystem(), std::string("fonts") + test_support::kSeparator + "tiny.d", kind, "f_");
    ASSERT_TRUE(names) << names.error().description();
    EXPECT_EQ(names->empty(), !kind.definesCNames);
    if (!kind.definesCNames) continue;
    Font fits = font;
    fits.glyphs.pop_back();  // U+1F600, past what either format holds
    const auto header = kind.write(fits, {"f_tiny", "tiny", "tiny", "tinyConv.h"});
    ASSERT_TRUE(header) << header.error().description();
    std::set<std::string> defined;
    // The names of the unit's own; the data they reach, defined once for the program under
    // GLYPHCAST_ONCE, is named by its hash, which no other font's data shares.
    const std::regex definitions(R"(#define (\w+)|static const \w+ (?:\*const )?(\w+))");
    for (auto match = std::sregex_iterator(header->begin(), header->end(), definitions);
         match != std::sregex_iterator(); ++match) {
      defined.insert((*match)[(*match)[1].matched ? 1 : 2].str());
    }
    // The hooks and the library's own types, under guards of their own in every header.
    for (const char* shared : {"GLYPHCAST_STORAGE", "GLYPHCAST_UNUSED", "GLYPHCAST_ONCE",
                               "GLYPHCAST_ONCE_WEAK", "_GFXFONT_H_"}) {
      defined.erase(shared);
    }
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()), defined) << *header;
  }
}

// A font without a glyph would become a folder of drawings that --font refuses: a font file
// without one is refused on reading, whatever its kind, naming the file.
TEST(FontKindsTest, RefusesAFontWithoutAGlyph) {
  Font empty = ConsoleFont(8);
  empty.glyphs.clear();
  empty.defaultChar.reset();
  // A PSF 1 whose glyphs all lack a code point in its Unicode table.
  std::string psf("\x36\x04\x02\x01", 4);
  psf.append(256, '\x01');      // a glyph a row
  psf.append(256 * 2, '\xFF');  // each glyph's list of code points ends at once
  const std::pair<const char*, std::string> files[] = {
      {"bdf of CHARS 0", BdfOf(empty, "e")},
      {"psf 1 without a code point", psf},
  };
  for (const auto& [kind, content] : files) {
    const auto read = ReadFontFile(content, "empty.font");
    ASSERT_FALSE(read) << kind;
    EXPECT_NE(read.error().description().find("'empty.font' holds no glyph"), std::string::npos)
        << read.error().description();
  }
}

TEST(FontKindsTest, NamesAFileOfNoKnownKind) {
  const auto unknown = ReadFontFile("[0,1,3]\n", "codes.txt");
  ASSERT_FALSE(unknown);
  EXPECT_NE(unknown.error().description().find("Cannot read 'codes.txt' as a font"),
            std::string::npos);
}

}  // namespace
}  // namespace glyphcast
