#include "freetype_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "font_kinds.h"

namespace glyphcast {
namespace {

// Fonts that Debian installs (scripts/install-deps.sh), read where they stand; under Wine, the
// same files through its drive of the whole file system.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFixedPcf = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

std::string Bytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutWord(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t size = 4) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)) & 0xFF);
  }
}

// Where the table `tag` of the sfnt `font` starts, from its table directory.
std::size_t TableAt(const std::string& font, std::string_view tag) {
  const std::size_t tables = Word(font, 4) >> 16;
  for (std::size_t entry = 0; entry < tables; ++entry) {
    const std::size_t record = 12 + 16 * entry;
    if (font.compare(record, 4, tag) == 0) return Word(font, record + 8);
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

FontReadOptions AtPixels(unsigned pixels, std::optional<CodePointRanges> ranges = std::nullopt) {
  FontReadOptions options;
  options.outline.pixels = pixels;
  options.ranges = std::move(ranges);
  return options;
}

class FreeTypeFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dejavu_ = Bytes(kDejaVu);
    ASSERT_GT(dejavu_.size(), 1000u) << kDejaVu << ": run scripts/install-deps.sh test";
  }
  std::string dejavu_;
};

// A glyph stands on the line box from its top: its ink within the box, and the box as FreeType's
// face gives it at least (DejaVu Sans: ascender 0.928 em, descender 0.236 em).
TEST_F(FreeTypeFontTest, GlyphsStandOnTheFacesLineBox) {
  const auto read = ReadFreeTypeFont(dejavu_, "DejaVuSans.ttf", AtPixels(16, {{{0x41, 0x5A}}}));
  ASSERT_TRUE(read) << read.error().description();
  const Font& font = read->font;
  EXPECT_EQ(font.glyphs.size(), 26u);
  EXPECT_GE(font.ascent, 15);
  EXPECT_GE(font.descent, 4);
  int tallest = 0;
  for (const FontGlyph& glyph : font.glyphs) {
    SCOPED_TRACE(CodePointName(glyph.codePoint));
    const InkBox ink = InkOf(glyph.grid);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.top + ink.height, static_cast<std::size_t>(font.height()));
    // Cut to its ink: no blank column at its left, the offset saying where it starts.
    EXPECT_EQ(ink.left, 0u);
    EXPECT_GT(glyph.advance, 0);
    tallest = std::max(tallest, font.ascent - static_cast<int>(ink.top));
  }
  // Capitals reach the cap height, about 0.73 em: 12 of 16 pixels, not the ascender.
  EXPECT_EQ(tallest, 12);
  EXPECT_EQ(font.Property("FAMILY_NAME") != nullptr ? *font.Property("FAMILY_NAME") : "",
            "\"DejaVu Sans\"");
}

// Points are fontconvert's, at 141 dpi: 72 points are 141 pixels per em, glyph for glyph.
TEST_F(FreeTypeFontTest, PointsAreAt141Dpi) {
  FontReadOptions points;
  points.outline.points = 72;
  points.ranges = CodePointRanges{{0x41, 0x48}};
  const auto atPoints = ReadFreeTypeFont(dejavu_, "DejaVuSans.ttf", points);
  const auto atPixels = ReadFreeTypeFont(dejavu_, "DejaVuSans.ttf", AtPixels(141, points.ranges));
  ASSERT_TRUE(atPoints && atPixels);
  ASSERT_EQ(atPoints->font.glyphs.size(), atPixels->font.glyphs.size());
  EXPECT_EQ(atPoints->font.ascent, atPixels->font.ascent);
  for (std::size_t at = 0; at < atPoints->font.glyphs.size(); ++at) {
    const FontGlyph& glyph = atPoints->font.glyphs[at];
    SCOPED_TRACE(CodePointName(glyph.codePoint));
    EXPECT_EQ(glyph.grid.cells, atPixels->font.glyphs[at].grid.cells);
    EXPECT_EQ(glyph.advance, atPixels->font.glyphs[at].advance);
  }
}

// Each hinting is FreeType's own: they draw one glyph differently.
TEST_F(FreeTypeFontTest, EachHintingDrawsItsOwn) {
  std::vector<Grid> grids;
  for (Hinting hinting : {Hinting::kNormal, Hinting::kLight, Hinting::kAuto, Hinting::kNone}) {
    FontReadOptions options = AtPixels(11, {{{0x61, 0x7A}}});
    options.outline.hinting = hinting;
    const auto read = ReadFreeTypeFont(dejavu_, "DejaVuSans.ttf", options);
    ASSERT_TRUE(read) << read.error().description();
    Grid all;
    for (const FontGlyph& glyph : read->font.glyphs) {
      all.cells.insert(all.cells.end(), glyph.grid.cells.begin(), glyph.grid.cells.end());
    }
    for (const Grid& other : grids) EXPECT_NE(all.cells, other.cells);
    grids.push_back(std::move(all));
  }
}

// What an outline font needs, and files FreeType cannot take or Glyphcast cannot hold: each a
// failure that says what is wrong, nothing drawn past the limits.
TEST_F(FreeTypeFontTest, RefusesWhatItCannotDraw) {
  std::string tinyUnits = dejavu_;
  PutWord(tinyUnits, TableAt(tinyUnits, "head") + 18, 16, 2);  // unitsPerEm 16, not 2048
  std::string hugeUnits = dejavu_;
  PutWord(hugeUnits, TableAt(hugeUnits, "head") + 18, 0xFFFF, 2);
  const struct {
    const char* what;
    std::string content;
    FontReadOptions options;
    std::string failure;
  } cases[] = {
      {"no size",
       dejavu_,
       {},
       "Cannot read 'f.ttf': an outline font has no size of its own: give one with --pixels N "
       "(pixels per em) or --points N (points at 141 dpi, as fontconvert takes them)"},
      {"the largest size", dejavu_, AtPixels(65535), "Cannot read 'f.ttf': U+0021 would be"},
      {"glyphs of 128 em", tinyUnits, AtPixels(64, {{{0x41, 0x41}}}),
       "Cannot read 'f.ttf': U+0041 would be"},
      {"the largest units per em", hugeUnits, AtPixels(16), "Cannot read 'f.ttf': FreeType reads"},
      {"the first bytes", dejavu_.substr(0, 12), AtPixels(16),
       "Cannot read 'f.ttf': FreeType reads no font in it"},
      {"no font", "OTTO and nothing", AtPixels(16),
       "Cannot read 'f.ttf': FreeType reads no font in it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadFreeTypeFont(c.content, "f.ttf", c.options);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().description().substr(0, c.failure.size()), c.failure)
        << read.error().description();
  }
}

// A file cut short, a face of no glyph and a collection of two are read or refused, never more:
// the glyphs FreeType cannot load are left out and named.
TEST_F(FreeTypeFontTest, TakesBrokenFilesApartSafely) {
  // Cut in its glyphs: FreeType opens it, and some glyphs no longer load.
  const auto cut =
      ReadFreeTypeFont(dejavu_.substr(0, dejavu_.size() * 2 / 3), "cut.ttf", AtPixels(12));
  if (cut) {
    ASSERT_FALSE(cut->notes.empty());
    EXPECT_NE(cut->notes.back().find("FreeType cannot draw"), std::string::npos);
  } else {
    EXPECT_NE(cut.error().description().find("FreeType"), std::string::npos);
  }
  std::string empty = dejavu_;
  PutWord(empty, TableAt(empty, "maxp") + 4, 0, 2);  // numGlyphs 0
  const auto none = ReadFreeTypeFont(empty, "none.ttf", AtPixels(12));
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().description().find("Cannot read 'none.ttf'"), std::string::npos);

  // Two faces of one table directory: the first is read, and a note says so.
  std::string collection = "ttcf";
  collection += std::string("\0\1\0\0\0\0\0\2\0\0\0\24\0\0\0\24", 16);
  std::string font = dejavu_;
  const std::size_t tables = Word(font, 4) >> 16;
  for (std::size_t entry = 0; entry < tables; ++entry) {
    PutWord(font, 12 + 16 * entry + 8, Word(font, 12 + 16 * entry + 8) + 20);
  }
  collection += font;
  const auto two = ReadFontFile(collection, "two.ttc", AtPixels(12, {{{0x41, 0x42}}}));
  ASSERT_TRUE(two) << two.error().description();
  EXPECT_EQ(two->font.glyphs.size(), 2u);
  ASSERT_EQ(two->notes.size(), 1u);
  EXPECT_EQ(two->notes[0],
            "two.ttc: note: a collection of 2 fonts; the first, 'DejaVu Sans Book', is read");
}

// One pixel per em still draws: every glyph within a line box of a few rows.
TEST_F(FreeTypeFontTest, DrawsAtOnePixel) {
  const auto read = ReadFreeTypeFont(dejavu_, "DejaVuSans.ttf", AtPixels(1));
  ASSERT_TRUE(read) << read.error().description();
  EXPECT_GT(read->font.glyphs.size(), 3000u);
  for (const FontGlyph& glyph : read->font.glyphs) {
    EXPECT_LE(glyph.grid.height, static_cast<std::size_t>(read->font.height()));
  }
}

// A bitmap font that FreeType reads (X's PCF, compressed as X ships it) is read at its strike: its
// own size, or the one asked for where it has it.
TEST(FreeTypeBitmapTest, ReadsAPcfAtItsStrike) {
  const std::string pcf = Bytes(kFixedPcf);
  ASSERT_GT(pcf.size(), 100u) << kFixedPcf << ": run scripts/install-deps.sh test";
  const auto own = ReadFontFile(pcf, "6x13.pcf.gz");
  ASSERT_TRUE(own) << own.error().description();
  EXPECT_EQ(own->font.height(), 13);
  ASSERT_NE(own->font.Find(U'A'), nullptr);
  EXPECT_EQ(own->font.Find(U'A')->advance, 6);
  EXPECT_TRUE(ReadFontFile(pcf, "6x13.pcf.gz", AtPixels(13)));
  const auto other = ReadFontFile(pcf, "6x13.pcf.gz", AtPixels(14));
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().description(),
            "Cannot read '6x13.pcf.gz': a bitmap font has no glyphs of that size: its sizes are 13 "
            "pixels (give one with --pixels, or none for the first)");
}

}  // namespace
}  // namespace glyphcast
