#include "font_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bitmap_reader.h"
#include "grid_of.h"
#include "memory_file_system.h"

namespace glyphcast {
namespace {

// A font folder in memory: "/work/tiny/" with the files given.
class FontFolderTest : public ::testing::Test {
 protected:
  // Putting a name a second time replaces its content.
  void Put(const std::string& name, const std::string& content) {
    fileSystem_.files["/work/tiny/" + name] = content;
  }
  Expected<FontSource> Read(const FontFolderOptions& options = {}) {
    return ReadFontFolder(fileSystem_, "/work/tiny/", options);
  }

  // GoogleTest builds a new fixture for each test, so files never carry over from one test to
  // another, but within a test they stay for each later Read.
  test_support::MemoryFileSystem fileSystem_;
};

// Blanks at the end of a row are dropped, so the middle column of a 3-column glyph compares as "
// *", not " * ".
std::string Drawing(const FontGlyph& glyph) { return DrawingOfGrid(glyph.grid); }

TEST_F(FontFolderTest, PlainDrawingsSitOnALineBoxAsHighAsTheTallest) {
  // Three columns by four rows: its width gives the advance 3 + 1 = 4, its height the ascent 4.
  Put("U+0041.txt", " *\n* *\n***\n* *\n");
  Put("u+0069.txt", "*\n\n*\n*\n");  // either case; a blank row inside
  // The blank rows on top count, as glyphs are top-aligned: three of them put the dot in row 4,
  // right above the baseline.
  Put("U+002E.txt", "\n\n\n*\n");
  // The content would do as a drawing, but the name gives no code point, so the file is left alone
  // with a note.
  Put("notes.txt", "*\n");
  const auto read = Read();
  ASSERT_TRUE(read) << read.error().description();
  const Font& font = read->font;
  EXPECT_EQ(font.ascent, 4);
  EXPECT_EQ(font.descent, 0);
  ASSERT_EQ(font.glyphs.size(), 3u);
  EXPECT_EQ(font.glyphs[0].codePoint, U'.');  // in order of code point, not of name
  EXPECT_EQ(font.glyphs[1].codePoint, U'A');
  EXPECT_EQ(font.glyphs[2].codePoint, U'i');
  // The advance is the drawing's width and one blank column.
  EXPECT_EQ(font.glyphs[0].advance, 2);
  EXPECT_EQ(font.glyphs[1].advance, 4);
  EXPECT_EQ(font.glyphs[2].advance, 2);
  EXPECT_EQ(Drawing(font.glyphs[1]), " *\n* *\n***\n* *\n");
  ASSERT_EQ(read->notes.size(), 1u);
  EXPECT_NE(read->notes[0].find("'/work/tiny/notes.txt'"), std::string::npos) << read->notes[0];
  // Every file of the folder, read or left alone, is one its output must never replace.
  EXPECT_EQ(read->files.size(), 4u);
}

TEST_F(FontFolderTest, TheDescriptionGivesMetricsAndKeepsProperties) {
  // Six rows, as many as FONT_ASCENT 4 and FONT_DESCENT 2 give the line box; one more with a set
  // cell would be refused.
  Put("U+0067.txt", "\n**\n* *\n **\n  *\n**\n");  // 'g' with a descender
  Put("U+0020.txt", "\n");
  Put("U+006A.txt", "  *\n\n  *\n  *\n* *\n *\n");
  Put("font.properties",
      "# a comment\n"
      "COMMENT another\n"
      "FONT_ASCENT 4\r\n"
      "FONT_DESCENT 2\n"
      "DEFAULT_CHAR 0x67\n"
      "FAMILY_NAME \"Tiny \"\"Sans\"\"\"\n"
      "WEIGHT_NAME \"Bold\"\n"
      "PIXEL_SIZE 99\n"
      "U+0020 DWIDTH 3\n"
      "U+006A XOFFSET -1\n"
      "U+006A DWIDTH 3\n");
  const auto read = Read();
  ASSERT_TRUE(read) << read.error().description();
  const Font& font = read->font;
  EXPECT_EQ(font.ascent, 4);
  EXPECT_EQ(font.descent, 2);
  ASSERT_TRUE(font.defaultChar);
  EXPECT_EQ(*font.defaultChar, U'g');
  // The metrics and DEFAULT_CHAR have fields of their own and PIXEL_SIZE is dropped, which leaves
  // the family and the weight.
  ASSERT_EQ(font.properties.size(), 2u);
  // A string keeps its outer quotes and its doubled inner ones, just as the file has them.
  EXPECT_EQ(font.properties[0].second, "\"Tiny \"\"Sans\"\"\"");
  EXPECT_EQ(*font.Property("WEIGHT_NAME"), "\"Bold\"");
  EXPECT_EQ(font.Find(U' ')->advance, 3);
  // The DWIDTH line wins over the drawing's width and spacing, which would give 3 + 1 = 4.
  EXPECT_EQ(font.Find(U'j')->advance, 3);
  EXPECT_EQ(font.Find(U'j')->xOffset, -1);
  EXPECT_EQ(font.Find(U'g')->advance, 4);
  // PIXEL_SIZE follows from the metrics: the line is not used, and the user is told.
  ASSERT_EQ(read->notes.size(), 1u);
  EXPECT_NE(read->notes[0].find("font.properties:8: note: PIXEL_SIZE"), std::string::npos)
      << read->notes[0];
}

TEST_F(FontFolderTest, CellSpacingAndRange) {
  Put("U+0041.txt", "*\n**\n");
  Put("U+0042.txt", "***\n");
  Put("U+0045.txt", "*\n");
  Put("U+0020.txt", " \n");
  Put("font.properties", "DEFAULT_CHAR 0x45\n");
  {
    const auto read = Read({.spacing = 1,
                            .cell = GridSize{6, 9},
                            .ranges = std::nullopt,
                            .stopped = {},
                            .progress = {}});
    ASSERT_TRUE(read) << read.error().description();
    EXPECT_EQ(read->font.ascent, 9);  // the cell's height, the baseline at its bottom
    for (const FontGlyph& glyph : read->font.glyphs) EXPECT_EQ(glyph.advance, 6);
  }
  {
    // A blank glyph has no width of its own, even with spacing.
    FontFolderOptions spaced{.spacing = 0,
                             .cell = std::nullopt,
                             .ranges = CodePointRanges{{0x41, 0x42}},
                             .stopped = {},
                             .progress = {}};
    const auto read = Read(spaced);
    ASSERT_TRUE(read) << read.error().description();
    ASSERT_EQ(read->font.glyphs.size(), 2u);  // not E, the default character
    EXPECT_EQ(read->font.glyphs[0].advance, 2);
    EXPECT_EQ(read->font.glyphs[1].advance, 3);
  }
  // The range is what is made: the default character stands for the range's missing characters
  // where the range holds it, and is left out, no fallback then, where it does not.
  const struct {
    CodePointRanges ranges;
    std::vector<char32_t> glyphs;
    std::optional<char32_t> defaultChar;
    const char* note;
  } ranged[] = {
      {{{0x41, 0x45}},
       {U'A', U'B', U'E'},
       U'E',
       "2 characters of the range have no drawing: U+0043-U+0044; the default character stands "
       "for them where the format has one"},
      {{{0x41, 0x44}},
       {U'A', U'B'},
       std::nullopt,
       "2 characters of the range have no drawing: U+0043-U+0044; they are left out (DEFAULT_CHAR "
       "U+0045 is outside the range; add it to the range to have it stand for them)"},
      {{{0x41, 0x42}, {0x45, 0x45}}, {U'A', U'B', U'E'}, U'E', nullptr},
      {{{0x41, 0x42}}, {U'A', U'B'}, std::nullopt, nullptr},
  };
  for (const auto& test : ranged) {
    SCOPED_TRACE(RangesText({test.ranges.front().first, test.ranges.front().second}));
    const auto read = Read(
        {.spacing = 2, .cell = std::nullopt, .ranges = test.ranges, .stopped = {}, .progress = {}});
    ASSERT_TRUE(read) << read.error().description();
    std::vector<char32_t> glyphs;
    for (const FontGlyph& glyph : read->font.glyphs) glyphs.push_back(glyph.codePoint);
    EXPECT_EQ(glyphs, test.glyphs);
    EXPECT_EQ(read->font.defaultChar, test.defaultChar);
    EXPECT_EQ(read->font.Find(U'A')->advance, 4);
    // C and D have no drawing: named in one note, never left out silently; a default character
    // outside the range is no fault, and says nothing else.
    if (test.note == nullptr) {
      EXPECT_TRUE(read->notes.empty()) << read->notes.front();
      continue;
    }
    ASSERT_EQ(read->notes.size(), 1u);
    EXPECT_NE(read->notes[0].find(test.note), std::string::npos) << read->notes[0];
  }
}

TEST_F(FontFolderTest, RefusesWhatCannotBeAFont) {
  const struct {
    std::map<std::string, std::string> files;
    const char* expected;
  } cases[] = {
      {{}, "holds no glyph"},
      {{{"readme", "x"}}, "holds no glyph"},
      {{{"U+0041.txt", "*\n"}, {"U+00041.txt", "*\n"}},
       "U+0041 is drawn twice, in '/work/tiny/U+00041.txt' and '/work/tiny/U+0041.txt'"},
      {{{"U+0020.txt", "\n"}, {"U+0041.txt", "*\n*\n*\n*\n"}},
       "/work/tiny/U+0020.txt: error: a blank glyph has no width of its own: give its advance in "
       "font.properties, as the line 'U+0020 DWIDTH 2'"},
      {{{"U+0041.txt", "*\n*\n*\n"}, {"font.properties", "FONT_ASCENT 1\nFONT_DESCENT 1\n"}},
       "/work/tiny/U+0041.txt:3: error: row 3 is below the font's line box of 2 rows"},
      {{{"U+0041.txt", "*#\n"}}, "/work/tiny/U+0041.txt:1:2: error: character U+0023"},
      {{{"U+0041.txt", "*\n X\n*\n"}}, "row 2, column 2"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "\nFONT_ASCENT x\n"}},
       "/work/tiny/font.properties:2: error: FONT_ASCENT takes a number, not 'x'"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "FAMILY_NAME Tiny\n"}},
       "font.properties:1: error: the value of FAMILY_NAME is a number or a string"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "FOUNDRY \"a\"\nFOUNDRY \"b\"\n"}},
       "font.properties:2: error: FOUNDRY is given twice"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "U+0041 WIDTH 3\n"}},
       "font.properties:1: error: cannot read 'U+0041 WIDTH 3'"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "U+0042 DWIDTH 3\n"}},
       "font.properties: error: there is no drawing of U+0042"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "-lower case\n"}},
       "the value of -lower is a number or a string"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "U+0041DWIDTH 3\n"}},
       "cannot read 'U+0041DWIDTH 3'"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "BIG 2147483648\n"}},
       "the value of BIG is a number or a string"},
      {{{"U+0041.txt", "*\n"}, {"font.properties", "FAMILY_NAME \"A\rPIXEL_SIZE 7\"\n"}},
       "the value of FAMILY_NAME is a number or a string"},
  };
  for (const auto& test : cases) {
    fileSystem_.files.clear();
    for (const auto& [name, content] : test.files) Put(name, content);
    const auto read = Read();
    ASSERT_FALSE(read) << test.expected;
    // A fault at a place in a file is described in words, and placed on a line of its own in the
    // compiler's form, which an IDE's problem matcher catches and no description looks like.
    const std::string said = read.error().description() + '\n' + read.error().place();
    EXPECT_NE(said.find(test.expected), std::string::npos) << said;
    EXPECT_EQ(read.error().description().find(": error: "), std::string::npos) << said;
  }
}

TEST(FontDescriptionTextTest, ReadsBackToTheSameFont) {
  Font font;
  font.ascent = 5;
  font.descent = 1;
  font.defaultChar = U'?';
  font.name = "-x-tiny-medium-r-normal--6-60-72-72-p-40-iso10646-1";
  font.properties = {{"FAMILY_NAME", "\"Tiny\""}, {"WEIGHT", "10"}};
  Grid wide{3, 1, {1, 0, 1}};
  // With a spacing of 1, '?' has the advance its width gives, 3 + 1 = 4, and needs no line. 'j'
  // differs with 2 and is shifted, so it needs both a DWIDTH and an XOFFSET line; the blank space
  // needs its DWIDTH in any case.
  font.glyphs = {{U' ', {}, 3, 0}, {U'?', wide, 4, 0}, {U'j', wide, 2, -1}};
  const std::string text = FontDescriptionText(font, "a\nname.bdf");
  EXPECT_EQ(text.find("a\nname"), std::string::npos) << "a name cannot end a comment's line";
  const auto read = ParseFontDescription(text, "font.properties");
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->ascent, 5);
  EXPECT_EQ(read->descent, 1);
  EXPECT_EQ(read->defaultChar, U'?');
  EXPECT_EQ(read->name, font.name);
  EXPECT_EQ(read->properties, font.properties);
  // Only the advances that are not the width and a column are written.
  EXPECT_EQ(read->advances, (std::map<char32_t, int>{{U' ', 3}, {U'j', 2}}));
  EXPECT_EQ(read->xOffsets, (std::map<char32_t, int>{{U'j', -1}}));
}

// What a font of `bdf` becomes when it is taken apart: its drawings and description, in memory.
Expected<FontSource> TakenApart(const Font& font, test_support::MemoryFileSystem& fileSystem) {
  for (const FontGlyph& glyph : font.glyphs) {
    fileSystem.files["/apart/" + CodePointName(glyph.codePoint) + ".txt"] =
        glyph.grid.height == 0 ? std::string("\n") : DrawingOfGrid(glyph.grid);
  }
  fileSystem.files["/apart/font.properties"] = FontDescriptionText(font, "x.bdf");
  return ReadFontFolder(fileSystem, "/apart/");
}

// A glyph of a monospace font that reaches past its cell (found by the font fuzzer: a BDF whose
// space is drawn 9 columns wide on a cell of 3) is taken apart with its own advance, so that the
// folder reads back rather than refusing it as overlapping the next.
TEST_F(FontFolderTest, AGlyphPastTheCellKeepsItsAdvance) {
  Font font;
  font.ascent = 1;
  font.glyphs = {{U' ', Grid{9, 1, {1, 0, 0, 0, 0, 0, 0, 0, 1}}, 3, 0},
                 {U'A', Grid{2, 1, {1, 1}}, 3, 0},
                 {U'B', Grid{2, 1, {1, 0}}, 3, -2}};
  const std::string description = FontDescriptionText(font, "mono.bdf");
  EXPECT_NE(description.find("\nDWIDTH 3\n"), std::string::npos) << description;
  EXPECT_NE(description.find("U+0020 DWIDTH 3\n"), std::string::npos) << description;
  EXPECT_EQ(description.find("U+0041 DWIDTH"), std::string::npos) << description;
  Put("font.properties", description);
  for (const FontGlyph& glyph : font.glyphs)
    Put(CodePointName(glyph.codePoint) + ".txt", DrawingOfGrid(glyph.grid));
  const auto read = Read();
  ASSERT_TRUE(read) << read.error().description();
  for (std::size_t at = 0; at < font.glyphs.size(); ++at)
    EXPECT_EQ(read->font.glyphs[at].advance, 3);
}

// A monospace font (SPACING "C" or "M", or every advance equal) is taken apart with its one
// advance, so that a glyph redrawn narrower keeps it and one drawn wider is refused, naming the
// glyph and the cell; a proportional font's glyphs keep advancing by their widths.
TEST_F(FontFolderTest, AMonospaceFontStaysMonospace) {
  Grid one{3, 2, {0, 1, 0, 1, 1, 0}};
  Grid full{5, 1, {1, 1, 1, 1, 1}};
  const auto fontOf = [&](std::vector<std::pair<std::string, std::string>> properties,
                          int narrowAdvance) {
    Font font;
    font.ascent = 2;
    font.properties = std::move(properties);
    font.glyphs = {{U' ', {}, 6, 0}, {U'1', one, narrowAdvance, 0}, {U'W', full, 6, 0}};
    return font;
  };
  const struct {
    const char* what;
    Font font;
    bool monospace;
  } cases[] = {
      {"SPACING C", fontOf({{"SPACING", "\"C\""}}, 6), true},
      {"SPACING M", fontOf({{"SPACING", "\"M\""}}, 6), true},
      {"every advance equal", fontOf({}, 6), true},
      {"proportional", fontOf({{"SPACING", "\"P\""}}, 3), false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    fileSystem_.files.clear();
    Put("font.properties", FontDescriptionText(test.font, "mono.bdf"));
    EXPECT_EQ(
        fileSystem_.files["/work/tiny/font.properties"].find("\nDWIDTH 6\n") != std::string::npos,
        test.monospace);
    for (const FontGlyph& glyph : test.font.glyphs)
      Put(CodePointName(glyph.codePoint) + ".txt", DrawingOfGrid(glyph.grid) + "\n");
    const auto same = Read();
    ASSERT_TRUE(same) << same.error().description();
    for (std::size_t at = 0; at < 3; ++at)
      EXPECT_EQ(same->font.glyphs[at].advance, test.font.glyphs[at].advance);
    // '1' redrawn one column wide: the cell's advance, or its own width and a column.
    Put("U+0031.txt", "*\n*\n");
    const auto narrower = Read();
    ASSERT_TRUE(narrower) << narrower.error().description();
    EXPECT_EQ(narrower->font.Find(U'1')->advance, test.monospace ? 6 : 2);
    Put("U+0031.txt", "*******\n");
    const auto wider = Read();
    if (!test.monospace) {
      ASSERT_TRUE(wider) << wider.error().description();
      EXPECT_EQ(wider->font.Find(U'1')->advance, 8);
      continue;
    }
    ASSERT_FALSE(wider);
    EXPECT_EQ(wider.error().place(),
              "/work/tiny/U+0031.txt: error: U+0031 reaches 7 columns from the pen, past the "
              "font's cell of 6 (DWIDTH 6 in font.properties): draw it narrower, or give it its "
              "own advance, as the line 'U+0031 DWIDTH 7'");
    // A glyph of its own advance is no fault.
    Put("font.properties", fileSystem_.files["/work/tiny/font.properties"] + "U+0031 DWIDTH 7\n");
    const auto own = Read();
    ASSERT_TRUE(own) << own.error().description();
    EXPECT_EQ(own->font.Find(U'1')->advance, 7);
  }
  // The font's advance is a number, given once.
  for (const char* bad : {"DWIDTH x\n", "DWIDTH -1\n", "DWIDTH 4\nDWIDTH 4\n"}) {
    EXPECT_FALSE(ParseFontDescription(bad, "font.properties")) << bad;
  }
}

TEST(FontFolderOfTest, WhatIsTakenApartReadsBackOrIsRefusedFirst) {
  // Properties as BDF fonts have them, which FreeType takes: names of any printable
  // characters, numbers of 32 bits and strings in quotes.
  Font font;
  font.ascent = 3;
  font.descent = 1;
  font.name = "-x-y-medium-r-normal--4-40-75-75-p-30-iso10646-1";
  font.properties = {{"FOO-BAR=1", "-2147483648"},
                     {"1ST", "\"a \"\"b\"\" \\ c\""},
                     {"lower", "\"\""},
                     {"DATE", "\"2020-01-01\""}};
  font.glyphs = {{U' ', {}, 2, 0},
                 {U'A', test_support::GridOf({"", " *", "* *", "***"}), 4, -2},
                 {char32_t{0x10FFFD}, test_support::GridOf({"*"}), 0, 4096}};
  ASSERT_TRUE(CheckFontFolderOf(font, "x.bdf"));
  test_support::MemoryFileSystem fileSystem;
  const auto read = TakenApart(font, fileSystem);
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_EQ(read->font.name, font.name);
  EXPECT_EQ(read->font.properties, font.properties);
  EXPECT_EQ(read->font.ascent, font.ascent);
  EXPECT_EQ(read->font.descent, font.descent);
  ASSERT_EQ(read->font.glyphs.size(), font.glyphs.size());
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const FontGlyph &a = read->font.glyphs[index], &b = font.glyphs[index];
    EXPECT_EQ(a.codePoint, b.codePoint);
    EXPECT_EQ(a.advance, b.advance);
    EXPECT_EQ(a.xOffset, b.xOffset);
    // The same set cells at the same places; a blank glyph's drawing is a blank line.
    const InkBox inkA = InkOf(a.grid), inkB = InkOf(b.grid);
    EXPECT_EQ(std::tie(inkA.left, inkA.top, inkA.width, inkA.height),
              std::tie(inkB.left, inkB.top, inkB.width, inkB.height));
    if (!inkB.empty()) {
      EXPECT_EQ(DrawingOfGrid(a.grid), DrawingOfGrid(b.grid));
    }
  }

  // Refused, each naming what could not be written as it is.
  const Grid square{200, 200, std::vector<std::uint8_t>(200 * 200, 1)};
  const Grid within{181, 180, std::vector<std::uint8_t>(181 * 180, 1)};
  const struct {
    std::vector<std::pair<std::string, std::string>> properties;
    FontGlyph glyph;
    const char* expected;
  } refused[] = {
      {{{"FONT", "\"another\""}}, {}, "its property FONT \"another\" would not read back"},
      {{{"U+0041", "5"}}, {}, "its property U+0041 5 would not read back"},
      {{{"FONT_ASCENT", "2"}}, {}, "its property FONT_ASCENT 2"},
      {{{"PIXEL_SIZE", "2"}}, {}, "its property PIXEL_SIZE 2"},
      {{{"#X", "2"}}, {}, "its property #X 2"},
      {{{"X", "\"a\tb\""}}, {}, "its property X \"a\tb\""},
      {{{"X", "2"}, {"X", "3"}}, {}, "its property X 3"},
      {{{"X", "4294967296"}}, {}, "its property X 4294967296"},
      {{}, {U'B', square, 200, 0}, "U+0042: its drawing of 200 x 200 cells would hold more"},
      {{}, {U'B', {}, -1, 0}, "U+0042: its advance -1 or its x offset 0 is past"},
      {{}, {U'B', {}, 2, -4097}, "U+0042: its advance 2 or its x offset -4097 is past"},
  };
  for (const auto& test : refused) {
    Font bad = font;
    bad.properties = test.properties;
    if (test.glyph.codePoint != 0) bad.glyphs.insert(bad.glyphs.begin() + 2, test.glyph);
    const auto checked = CheckFontFolderOf(bad, "x.bdf");
    ASSERT_FALSE(checked) << test.expected;
    EXPECT_NE(checked.error().description().find(test.expected), std::string::npos)
        << checked.error().description();
    EXPECT_EQ(
        checked.error().description().rfind("Cannot write 'x.bdf' as a folder of drawings: ", 0),
        0u);
  }
  Font empty = font;
  empty.glyphs.clear();
  const auto none = CheckFontFolderOf(empty, "x.bdf");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().description(),
            "Cannot write 'x.bdf' as a folder of drawings: it has no glyph, and a folder without a "
            "drawing is no font");
  // The largest drawing that a drawing file holds is taken.
  Font largest = font;
  largest.glyphs[1].grid = within;
  EXPECT_TRUE(CheckFontFolderOf(largest, "x.bdf"));
}

}  // namespace
}  // namespace glyphcast
