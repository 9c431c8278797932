// Reading BDF section by section: what FreeType takes is read as it takes it, a glyph that runs
// into the next or past its box is refused by line, and every number is held to its limits.
#include "bdf_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_fixtures.h"
#include "grid_of.h"

namespace glyphcast {
namespace {

// The lines before the glyphs: 9 of them without `properties`.
std::string Head(const std::string& properties = "") {
  return "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 -1\n"
         "STARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\n" +
         properties + "ENDPROPERTIES\nCHARS 2\n";
}
const std::string kHead = Head();

// A glyph of one set cell at the pen, on the baseline.
std::string Glyph(const std::string& name, const std::string& encoding) {
  return "STARTCHAR " + name + "\nENCODING " + encoding +
         "\nDWIDTH 2 0\nBBX 1 1 0 0\nBITMAP\n80\n" + "ENDCHAR\n";
}

TEST(BdfReaderTest, RefusesAGlyphThatRunsIntoTheNextOrPastItsBox) {
  const struct {
    std::string content;
    const char* expected;
  } refused[] = {
      // Without ENDCHAR the first glyph took the second's code point, and was lost.
      {kHead + "STARTCHAR A\nENCODING 65\nDWIDTH 2 0\nBBX 1 1 0 0\nBITMAP\n80\n" +
           Glyph("B", "66") + "ENDFONT\n",
       "bad.bdf:16: error: expected ENDCHAR: the glyph 'A' of line 10 is not ended before this "
       "STARTCHAR"},
      {kHead + "STARTCHAR A\nENCODING 65\nENDFONT\n",
       "bad.bdf:12: error: expected ENDCHAR: the glyph 'A' of line 10 is not ended before this "
       "ENDFONT"},
      {kHead + "STARTCHAR A\nENCODING 65\nBBX 1 2 0 0\nBITMAP\n80\n80\n80\nENDCHAR\nENDFONT\n",
       "bad.bdf:16: error: the BITMAP has more rows than the 2 of its glyph's BBX"},
      {kHead + "STARTCHAR A\nENCODING 65\nBBX 0 0 0 0\nBITMAP\n00\nENDCHAR\nENDFONT\n",
       "bad.bdf:14: error: the BITMAP has more rows than the 0 of its glyph's BBX"},
      {kHead + "STARTCHAR A\nENCODING 65\nBBX 1 2 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n",
       "bad.bdf:15: error: a BITMAP row holds two hex digits"},
      {kHead + "STARTCHAR A\nENCODING 65\nBBX 1 1 0 0\nBITMAP\n80\n",
       "bad.bdf:14: error: expected ENDCHAR"},
  };
  for (const auto& test : refused) {
    const auto bad = ReadBdf(test.content, "bad.bdf");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_EQ(bad.error().place().substr(0, std::string(test.expected).size()), test.expected);
  }
  // Comments and lines FreeType passes over stay between the rows.
  const auto read = ReadBdf(kHead +
                                "STARTCHAR A\nENCODING 65\nBBX 1 2 0 0\nBITMAP\n80\n"
                                "COMMENT the second row\n# and a line FreeType passes over\n"
                                "80\nENDCHAR\nENDFONT\n",
                            "ok.bdf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 1u);
  const std::vector<std::string> rows = {".", ".", ".", ".", ".", "*", "*"};
  EXPECT_EQ(test_support::RowsOf(read->font.glyphs[0].grid), rows);
}

TEST(BdfReaderTest, HoldsEveryNumberToItsLimitsBeforeUsingIt) {
  // Read: the last code points of Unicode, and sides and offsets at their limits.
  const std::string last = Head("DEFAULT_CHAR 1114109\n") + Glyph("pua", "1114109") +
                           Glyph("past", "1114112") +
                           "STARTCHAR wide\nENCODING 65\nDWIDTH 4096 0\nBBX 4096 1 -4096 0\n"
                           "BITMAP\n" +
                           std::string(1024, '8') + "\nENDCHAR\nENDFONT\n";
  const auto read = ReadBdf(last, "last.bdf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 2u);
  EXPECT_EQ(read->font.glyphs[1].codePoint, char32_t{0x10FFFD});
  EXPECT_EQ(read->font.defaultChar, char32_t{0x10FFFD});
  EXPECT_EQ(read->font.glyphs[0].advance, 4096);
  EXPECT_EQ(read->font.glyphs[0].xOffset, -4096);
  ASSERT_EQ(read->notes.size(), 1u);
  EXPECT_EQ(read->notes[0],
            "last.bdf: note: the glyph 'past' has ENCODING 1114112, past Unicode's last code "
            "point (1114111), and is left out");
  // What Glyphcast writes of the last code point it reads back.
  const auto again = ReadBdf(BdfOf(read->font, "last"), "again.bdf");
  ASSERT_TRUE(again) << again.error().description();
  EXPECT_EQ(again->font.glyphs[1].codePoint, char32_t{0x10FFFD});
  EXPECT_EQ(again->font.defaultChar, char32_t{0x10FFFD});

  // Refused: a number past its limit, however far, never wrapped into one within it.
  const struct {
    std::string line;
    const char* expected;
  } refused[] = {
      {"BBX 4097 1 0 0", "BBX 4097 1 0 0: Glyphcast reads sides of 0 to 4096"},
      {"BBX 4294967297 1 0 0", "BBX 4294967297 1 0 0: Glyphcast reads"},
      {"BBX 1 18446744073709551617 0 0", "expected BBX width height x y"},
      {"BBX 1 1 -4097 0", "BBX 1 1 -4097 0: Glyphcast reads"},
      {"BBX 1 1 0 -9223372036854775808", "BBX 1 1 0 -9223372036854775808: Glyphcast reads"},
      {"BBX -1 1 0 0", "BBX -1 1 0 0: Glyphcast reads"},
      {"DWIDTH 4294967298 0", "expected DWIDTH 0 to 4096"},
      {"DWIDTH -1 0", "expected DWIDTH 0 to 4096"},
      {"ENCODING 9223372036854775808", "expected ENCODING code"},
      {"ENCODING 0x41", "expected ENCODING code"},
  };
  for (const auto& test : refused) {
    const auto bad = ReadBdf(kHead + "STARTCHAR a\nENCODING 97\n" + test.line +
                                 "\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n",
                             "bad.bdf");
    ASSERT_FALSE(bad) << test.line;
    const std::string expected = "bad.bdf:12: error: " + std::string(test.expected);
    EXPECT_EQ(bad.error().place().substr(0, expected.size()), expected) << test.line;
  }
  for (const char* header : {"FONTBOUNDINGBOX 8 8 0 -4294967297", "FONTBOUNDINGBOX 8193 8 0 0",
                             "STARTPROPERTIES 1\nFONT_ASCENT 4294967303\nENDPROPERTIES"}) {
    EXPECT_FALSE(ReadBdf("STARTFONT 2.1\n" + std::string(header) + "\nENDFONT\n", "bad.bdf"))
        << header;
  }
}

TEST(BdfReaderTest, TakesPropertiesAsFreeTypeDoes) {
  const std::string properties =
      "DATE 2020-01-01\n"
      "BIG 99999999999\n"
      "SMALL -2147483648\n"
      "NOTE \"a\x01"
      "b\"\n"
      "FOO-BAR=1 \"x\"\n"
      "#FOO 1\n"
      "QUOTE \"say \"hi\" now\"\n"
      "WEIGHT 10\r"
      "FAMILY_NAME \"One\"\n"
      "WEIGHT 20\n";
  const auto read = ReadBdf(Head(properties) + Glyph("A", "65") + "ENDFONT\n", "p.bdf");
  ASSERT_TRUE(read) << read.error().description();
  // A value that is neither a 32-bit number nor a string in quotes is the text FreeType takes of
  // it; a line starting with '#' is none; a lone CR ends a line; a property given again keeps its
  // place and takes the later value.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DATE", "\"2020-01-01\""}, {"BIG", "\"99999999999\""}, {"SMALL", "-2147483648"},
      {"NOTE", "\"a?b\""},        {"FOO-BAR=1", "\"x\""},     {"QUOTE", "\"say \"\"hi\"\" now\""},
      {"WEIGHT", "20"},           {"FAMILY_NAME", "\"One\""},
  };
  EXPECT_EQ(read->font.properties, expected);
  const std::vector<std::string> notes = {
      "p.bdf:11: note: NOTE holds control characters, read as '?'",
      "p.bdf:17: note: WEIGHT is given again; this value replaces the earlier one",
  };
  EXPECT_EQ(read->notes, notes);
  // As they are kept, they are written and read back alike.
  const auto again = ReadBdf(BdfOf(read->font, "p"), "again.bdf");
  ASSERT_TRUE(again) << again.error().description();
  EXPECT_EQ(again->font.properties, expected);
  EXPECT_TRUE(again->notes.empty());
}

TEST(BdfReaderTest, AGlyphWithoutDwidthAdvancesItsBoxWidth) {
  // As FreeType takes it, whatever the box's offset: never a negative advance.
  const auto read = ReadBdf(kHead +
                                "STARTCHAR A\nENCODING 65\nBBX 2 2 -4 0\nBITMAP\nC0\nC0\nENDCHAR\n"
                                "ENDFONT\n",
                            "a.bdf");
  ASSERT_TRUE(read) << read.error().description();
  ASSERT_EQ(read->font.glyphs.size(), 1u);
  EXPECT_EQ(read->font.glyphs[0].advance, 2);
  EXPECT_EQ(read->font.glyphs[0].xOffset, -4);
  const std::vector<std::string> rows = {"..", "..", "..", "..", "..", "**", "**"};
  EXPECT_EQ(test_support::RowsOf(read->font.glyphs[0].grid), rows);
}

using test_support::ExpectSameGlyphs;
using test_support::SmallFont;

TEST(BdfFontTest, WritesAndReadsBackEveryGlyphAndMetric) {
  const Font font = SmallFont();
  const std::string bdf = BdfOf(font, "ignored");
  // What a BDF reader needs to place a glyph, checked by hand for 'g': its set cells are 3
  // columns by 5 rows, from the pen's column, 2 rows below the baseline.
  EXPECT_NE(bdf.find("STARTCHAR U+0067\nENCODING 103\nSWIDTH 667 0\nDWIDTH 4 0\nBBX 3 5 0 -2\n"
                     "BITMAP\n60\nA0\n60\n20\nC0\nENDCHAR\n"),
            std::string::npos)
      << bdf;
  EXPECT_NE(bdf.find("BBX 3 5 -1 -2\n"), std::string::npos) << "j stands left of the pen";
  EXPECT_NE(bdf.find("BBX 0 0 0 0\nBITMAP\nENDCHAR"), std::string::npos) << "the space";
  EXPECT_NE(bdf.find("CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"), std::string::npos);
  EXPECT_NE(bdf.find("DEFAULT_CHAR 65\n"), std::string::npos);
  EXPECT_NE(bdf.find("FONT -Glyphcast-Small-Medium-R-Normal--6-60-72-72-P-30-ISO10646-1\n"),
            std::string::npos);
  const auto read = ReadBdf(bdf, "small.bdf");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_TRUE(read->notes.empty());
  EXPECT_EQ(read->font.ascent, 4);
  EXPECT_EQ(read->font.descent, 2);
  EXPECT_EQ(read->font.defaultChar, U'A');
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

}  // namespace
}  // namespace glyphcast
