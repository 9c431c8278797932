// The font kinds table: every kind written is known by its content and read back, and the C
// names of each are those its headers define.
#include "font_kinds.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>

#include "bdf_font.h"
#include "decoder.h"
#include "font_fixtures.h"
#include "font_job.h"
#include "platform.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

using test_support::ConsoleFont;
using test_support::ExpectSameGlyphs;
using test_support::SmallFont;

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
    EXPECT_EQ(NounByName("x." + std::string(kind.extension)), kFontFileNoun) << kind.name;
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
    // A format of cells of one size takes a monospace font.
    auto header = kind.write(fits, {"f_tiny", "tiny", "tiny", "tinyConv.h"});
    if (!header) header = kind.write(ConsoleFont(8), {"f_tiny", "tiny", "tiny", "tinyConv.h"});
    ASSERT_TRUE(header) << header.error().description();
    std::set<std::string> defined;
    // The names of the unit's own; the data they reach, defined once for the program under
    // GLYPHCAST_ONCE, is named by its hash, which no other font's data shares.
    // A Zephyr font's entry too, and an LVGL font, which its source defines seen outside it (const,
    // not static), beside its static tables.
    const std::regex definitions(
        R"(#define (\w+)|static (?:const )?\w+ (?:\*const )?(\w+)|FONT_ENTRY_DEFINE\((\w+)|\nconst \w+ (\w+) =)");
    for (auto match = std::sregex_iterator(header->begin(), header->end(), definitions);
         match != std::sregex_iterator(); ++match) {
      for (std::size_t group = 1; group <= 4; ++group) {
        if ((*match)[group].matched) defined.insert((*match)[group].str());
      }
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
