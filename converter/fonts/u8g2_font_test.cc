// The u8g2 font, read as u8g2's renderer reads it: its lookup of a glyph by code point and its
// decoding of a glyph, from the format's public description, not from the writer.
#include "u8g2_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bdf_font.h"
#include "bitmap_reader.h"
#include "font_kinds.h"
#include "grid_of.h"

namespace glyphcast {
namespace {

using Bytes = std::vector<std::uint8_t>;

unsigned Word(const std::uint8_t* at) { return static_cast<unsigned>(at[0] << 8 | at[1]); }

// The glyph data of `encoding` (past its code point and size), or null: the renderer's search.
const std::uint8_t* FindGlyph(const Bytes& font, unsigned encoding) {
  const std::uint8_t* at = font.data() + 23;
  if (encoding <= 255) {
    if (encoding >= 'a') {
      at += Word(font.data() + 19);
    } else if (encoding >= 'A') {
      at += Word(font.data() + 17);
    }
    for (;;) {
      if (at[1] == 0) return nullptr;
      if (at[0] == encoding) return at + 2;
      at += at[1];
    }
  }
  at += Word(font.data() + 21);
  const std::uint8_t* table = at;
  unsigned last;
  do {
    at += Word(table);
    last = Word(table + 2);
    table += 4;
  } while (last < encoding);
  for (;;) {
    const unsigned found = Word(at);
    if (found == 0) return nullptr;
    if (found == encoding) return at + 3;
    at += at[2];
  }
}

// Bits from the low bit of each byte up.
struct Bits {
  const std::uint8_t* at;
  unsigned position = 0;
  unsigned Get(unsigned count) {
    unsigned value = 0;
    for (unsigned bit = 0; bit < count; ++bit) {
      value |= ((*at >> position) & 1u) << bit;
      if (++position == 8) position = 0, ++at;
    }
    return value;
  }
  int Signed(unsigned count) { return static_cast<int>(Get(count)) - (1 << (count - 1)); }
};

struct DecodedGlyph {
  int width, height, x, y, advance;
  std::vector<bool> cells;
};

DecodedGlyph Decode(const Bytes& font, const std::uint8_t* data) {
  Bits bits{data};
  DecodedGlyph glyph;
  glyph.width = static_cast<int>(bits.Get(font[4]));
  glyph.height = static_cast<int>(bits.Get(font[5]));
  glyph.x = bits.Signed(font[6]);
  glyph.y = bits.Signed(font[7]);
  glyph.advance = bits.Signed(font[8]);
  if (glyph.width == 0) return glyph;
  const std::size_t total = static_cast<std::size_t>(glyph.width * glyph.height);
  for (;;) {
    const unsigned zeros = bits.Get(font[2]);
    const unsigned ones = bits.Get(font[3]);
    do {
      glyph.cells.insert(glyph.cells.end(), zeros, false);
      glyph.cells.insert(glyph.cells.end(), ones, true);
    } while (bits.Get(1) != 0);
    if (glyph.cells.size() >= total) break;
  }
  EXPECT_EQ(glyph.cells.size(), total) << "runs past the glyph's box";
  return glyph;
}

// Every glyph of the font, in the order of its lists: the glyphs below U+0100, then those the
// lookup table leads to, each its code point and its data.
std::vector<std::pair<unsigned, const std::uint8_t*>> AllGlyphs(const Bytes& font) {
  std::vector<std::pair<unsigned, const std::uint8_t*>> glyphs;
  const std::uint8_t* at = font.data() + 23;
  for (; at[1] != 0; at += at[1]) glyphs.emplace_back(at[0], at + 2);
  const std::uint8_t* table = font.data() + 23 + Word(font.data() + 21);
  for (at = table + Word(table); Word(at) != 0; at += at[2]) glyphs.emplace_back(Word(at), at + 3);
  return glyphs;
}

// The 23-byte header holds what the format says of the glyphs the renderer finds: their count
// (its low byte), the box that covers every glyph's box (its width and height at bytes 9 and 10,
// its corner at 11 and 12: the renderer draws lines max_char_height apart and takes
// max_char_height + y_offset for the font's ascent), the top of 'A' and of '(' and the bottom of
// 'g' and of ')'. The bit widths are checked by decoding.
void ExpectHeaderOfGlyphs(const Bytes& font) {
  const auto glyphs = AllGlyphs(font);
  ASSERT_FALSE(glyphs.empty());
  EXPECT_EQ(font[0], glyphs.size() & 0xFF) << "the count of glyphs";
  int left = 0, right = 0, bottom = 0, top = 0;
  bool first = true;
  for (const auto& [encoding, data] : glyphs) {
    const DecodedGlyph glyph = Decode(font, data);
    if (first)
      left = glyph.x, right = glyph.x + glyph.width, bottom = glyph.y, top = glyph.y + glyph.height,
      first = false;
    left = std::min(left, glyph.x), right = std::max(right, glyph.x + glyph.width);
    bottom = std::min(bottom, glyph.y), top = std::max(top, glyph.y + glyph.height);
    const auto byte = [&](std::size_t at) { return static_cast<std::int8_t>(font[at]); };
    if (encoding == 'A') {
      EXPECT_EQ(byte(13), glyph.height + glyph.y) << "the top of 'A'";
    }
    if (encoding == 'g') {
      EXPECT_EQ(byte(14), glyph.y) << "the bottom of 'g'";
    }
    if (encoding == '(') {
      EXPECT_EQ(byte(15), glyph.height + glyph.y) << "the top of '('";
    }
    if (encoding == ')') {
      EXPECT_EQ(byte(16), glyph.y) << "the bottom of ')'";
    }
  }
  EXPECT_EQ(font[9], right - left) << "max_char_width";
  EXPECT_EQ(font[10], top - bottom) << "max_char_height";
  EXPECT_EQ(static_cast<std::int8_t>(font[11]), left) << "x_offset";
  EXPECT_EQ(static_cast<std::int8_t>(font[12]), bottom) << "y_offset";
}

using test_support::GridOf;

// Every glyph of `font`, found and drawn by the renderer's rules, stands where its drawing says.
void ExpectDrawnAsDrawn(const Font& font, const Bytes& bytes) {
  for (const FontGlyph& glyph : font.glyphs) {
    SCOPED_TRACE(CodePointName(glyph.codePoint));
    const std::uint8_t* data = FindGlyph(bytes, static_cast<unsigned>(glyph.codePoint));
    ASSERT_NE(data, nullptr);
    const DecodedGlyph drawn = Decode(bytes, data);
    EXPECT_EQ(drawn.advance, glyph.advance);
    // Each set cell of the drawing, from the pen on the baseline: the renderer draws the box's top
    // row h + y rows above the baseline.
    std::vector<std::pair<int, int>> expected, got;
    for (std::size_t row = 0; row < glyph.grid.height; ++row) {
      for (std::size_t column = 0; column < glyph.grid.width; ++column) {
        if (glyph.grid.At(row, column))
          expected.emplace_back(static_cast<int>(row) - font.ascent,
                                static_cast<int>(column) + glyph.xOffset);
      }
    }
    for (int row = 0; row < drawn.height; ++row) {
      for (int column = 0; column < drawn.width; ++column) {
        if (drawn.cells[static_cast<std::size_t>(row * drawn.width + column)])
          got.emplace_back(row - (drawn.height + drawn.y), column + drawn.x);
      }
    }
    EXPECT_EQ(got, expected);
  }
  // A code point the font lacks is not found, below U+0100 and past it.
  for (unsigned missing : {0x7Fu, 0x2000u, 0xFFFEu}) EXPECT_EQ(FindGlyph(bytes, missing), nullptr);
  ExpectHeaderOfGlyphs(bytes);
}

TEST(U8g2FontTest, TheRendererFindsAndDrawsEveryGlyph) {
  Font font;
  font.ascent = 6;
  font.descent = 2;
  font.glyphs = {
      {U' ', {}, 3, 0},
      {U'A', GridOf({"", " **", "*  *", "****", "*  *", "*  *"}), 5, 0},
      {U'a', GridOf({"", "", " **", "* *", "* *", " ***"}), 5, 0},
      {U'j', GridOf({"", "  *", "", "  *", "  *", "  *", "* *", " *"}), 4, -1},
      {char32_t{0xE9}, GridOf({"  *", " *", " **", "* *", "**", " **"}), 4, 0},
  };
  // Many glyphs past U+00FF, in several blocks of the lookup table; long runs of both kinds.
  for (char32_t codePoint = 0x2500; codePoint < 0x2500 + 350; ++codePoint) {
    const std::size_t width = 1 + codePoint % 23;
    Grid grid;
    grid.width = width;
    grid.height = 1 + codePoint % 8;
    for (std::size_t cell = 0; cell < width * grid.height; ++cell)
      grid.cells.push_back((cell * 7 + codePoint) % 5 < 3 || cell > 40);
    font.glyphs.push_back({codePoint, grid, static_cast<int>(width) + 1, 0});
  }
  const auto bytes = U8g2FontOf(font, "test.h");
  ASSERT_TRUE(bytes) << bytes.error().description();
  ExpectDrawnAsDrawn(font, *bytes);
  // The reference heights: 'A' reaches 5 above the baseline, nothing names 'g' or '('.
  EXPECT_EQ(static_cast<std::int8_t>((*bytes)[13]), 5);
  EXPECT_EQ(static_cast<std::int8_t>((*bytes)[14]), -2);
}

// Two lines drawn max_char_height apart do not overlap: the box is that of all glyphs, not the
// tallest glyph's; a space stands for its cell in a font of cells.
TEST(U8g2FontTest, TheHeaderBoxCoversEveryGlyph) {
  Font font;
  font.ascent = 3;
  font.descent = 2;
  font.glyphs = {{U'A', GridOf({"*", "*", "*"}), 2, 0},
                 {U'g', GridOf({"", "", "*", "*", "*"}), 2, 0}};
  const auto bytes = U8g2FontOf(font, "t.h");
  ASSERT_TRUE(bytes) << bytes.error().description();
  ExpectDrawnAsDrawn(font, *bytes);
  EXPECT_EQ((*bytes)[10], 5);
  EXPECT_EQ(static_cast<std::int8_t>((*bytes)[12]), -2);

  // Glyphs apart in both directions: the box spans from the leftmost to the rightmost.
  font.glyphs = {{U'(', GridOf({"*", "*"}), 2, -2}, {U')', GridOf({"", "", "", "**"}), 4, 3}};
  const auto apart = U8g2FontOf(font, "t.h");
  ASSERT_TRUE(apart) << apart.error().description();
  ExpectDrawnAsDrawn(font, *apart);
  EXPECT_EQ((*apart)[9], 7);
  EXPECT_EQ((*apart)[10], 4);

  // In a font of cells a space reaches the cells' top, though no glyph's ink does.
  Font cells;
  cells.ascent = 4;
  cells.descent = 1;
  cells.properties = {{"SPACING", "\"C\""}};
  cells.glyphs = {{U' ', {}, 3, 0}, {U'.', GridOf({"", "", "", "*"}), 3, 0}};
  const auto cellBytes = U8g2FontOf(cells, "t.h");
  ASSERT_TRUE(cellBytes) << cellBytes.error().description();
  ExpectDrawnAsDrawn(cells, *cellBytes);
  EXPECT_EQ((*cellBytes)[10], 4);
  // A line box taller than the format's offsets reach: the space stands as high as they do.
  Font tall = cells;
  tall.ascent = 200;
  tall.glyphs[1].grid.width = 1;
  tall.glyphs[1].grid.height = 200;
  tall.glyphs[1].grid.cells.assign(200, 0);
  tall.glyphs[1].grid.cells.back() = 1;  // on the baseline
  const auto tallBytes = U8g2FontOf(tall, "t.h");
  ASSERT_TRUE(tallBytes) << tallBytes.error().description();
  EXPECT_EQ(static_cast<std::int8_t>((*tallBytes)[12]) + (*tallBytes)[10], 127);
  cells.properties.clear();
  cells.glyphs[1].advance = 2;
  const auto proportional = U8g2FontOf(cells, "t.h");
  ASSERT_TRUE(proportional) << proportional.error().description();
  EXPECT_EQ((*proportional)[10], 1);
}

TEST(U8g2FontTest, FontsOfOneKindOfGlyphAlone) {
  Font ascii;
  ascii.ascent = 2;
  ascii.glyphs = {{U'B', GridOf({"**", "*"}), 3, 0}};
  Font wide;
  wide.ascent = 2;
  wide.glyphs = {{char32_t{0x263A}, GridOf({"*", "**"}), 3, 0}};
  for (const Font* font : {&ascii, &wide}) {
    const auto bytes = U8g2FontOf(*font, "one.h");
    ASSERT_TRUE(bytes) << bytes.error().description();
    ExpectDrawnAsDrawn(*font, *bytes);
  }
}

TEST(U8g2FontTest, GlyphsThatU8g2CannotDrawAreLeftOutWithANote) {
  // U+0000 ends the renderer's lists; drawUTF8's decoder returns U+FFFE for a character not yet
  // whole and U+FFFF for the end of the string, so neither is ever drawn.
  Font font;
  font.ascent = 1;
  font.glyphs = {{char32_t{0}, GridOf({"**"}), 3, 0},
                 {U'x', GridOf({"*"}), 2, 0},
                 {char32_t{0xFFFD}, GridOf({"*"}), 2, 0},
                 {char32_t{0xFFFE}, GridOf({"*"}), 2, 0},
                 {char32_t{0xFFFF}, GridOf({"*"}), 2, 0}};
  const auto bytes = U8g2FontOf(font, "null.h");
  ASSERT_TRUE(bytes) << bytes.error().description();
  EXPECT_EQ((*bytes)[0], 2u) << "the glyphs the font counts";
  EXPECT_EQ(FindGlyph(*bytes, 0), nullptr);
  ASSERT_NE(FindGlyph(*bytes, U'x'), nullptr);
  ASSERT_NE(FindGlyph(*bytes, 0xFFFD), nullptr);
  EXPECT_EQ(FindGlyph(*bytes, 0xFFFE), nullptr);
  EXPECT_EQ(U8g2LeftOutGlyphsNote(font, "null.h"),
            "null.h: note: the glyphs of U+0000, U+FFFE-U+FFFF are left out: u8g2 takes U+0000 "
            "for the end of its glyph lists and of every string it draws, and its drawUTF8 takes "
            "U+FFFE and U+FFFF for a character not yet whole and for the end of the string");
  font.glyphs.erase(font.glyphs.begin() + 2, font.glyphs.end());
  EXPECT_NE(U8g2LeftOutGlyphsNote(font, "null.h").find("the glyph of U+0000 is left out"),
            std::string::npos);
  font.glyphs.erase(font.glyphs.begin());
  EXPECT_EQ(U8g2LeftOutGlyphsNote(font, "null.h"), "");
}

// A font of only glyphs that u8g2 leaves out would be a header of no glyph, which no reader takes
// for a font (found by the font fuzzer: a console font whose one glyph was U+0000).
TEST(U8g2FontTest, RefusesAFontOfOnlyGlyphsItLeavesOut) {
  for (const char32_t only : {char32_t{0}, char32_t{0xFFFE}, char32_t{0xFFFF}}) {
    Font font;
    font.ascent = 1;
    font.glyphs = {{only, GridOf({"*"}), 2, 0}};
    const auto header = U8g2HeaderOf(font, "null", "null", "nullConv.h");
    ASSERT_FALSE(header) << CodePointName(only);
    EXPECT_EQ(header.error().description(),
              "Cannot write 'nullConv.h' as a u8g2 font: it has no glyph but U+0000, U+FFFE and "
              "U+FFFF, which u8g2 cannot draw");
  }
}

TEST(U8g2FontTest, RefusesWhatTheFormatCannotHold) {
  Font checkered;
  checkered.ascent = 64;
  Grid board;
  board.width = board.height = 64;
  for (std::size_t cell = 0; cell < 64 * 64; ++cell)
    board.cells.push_back(static_cast<std::uint8_t>((cell + cell / 64) % 2));
  checkered.glyphs = {{U'#', board, 65, 0}};
  Font astral;
  astral.ascent = 1;
  astral.glyphs = {{char32_t{0x1F600}, GridOf({"*"}), 2, 0},
                   {char32_t{0x1F601}, GridOf({"*"}), 2, 0}};
  Font far;
  far.ascent = 1;
  far.glyphs = {{U'x', GridOf({"*"}), 2, 130}};
  // Each glyph fits, but the box of both is 256 wide.
  Font wide;
  wide.ascent = 1;
  wide.glyphs = {{U'l', GridOf({"*"}), 2, -128}, {U'r', GridOf({std::string(128, '*')}), 2, 0}};
  const struct {
    Font font;
    const char* expected;
  } cases[] = {
      {checkered, "Cannot write 'x.h' as a u8g2 font: U+0023: its size in bytes is"},
      {astral, "U+1F600: the format has no code point past U+FFFF"},
      {far, "U+0078: its x offset is 130, where the format takes -128 to 127"},
      {wide,
       "as a u8g2 font: the width of the box of all its glyphs is 256, where the format takes 0 "
       "to 255"},
  };
  for (const auto& test : cases) {
    const auto bad = U8g2FontOf(test.font, "x.h");
    ASSERT_FALSE(bad) << test.expected;
    EXPECT_NE(bad.error().description().find(test.expected), std::string::npos)
        << bad.error().description();
  }
}

#ifdef GLYPHCAST_TESTDATA_DIR
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The bytes of a u8g2 font as u8g2 ships it, a C string: "const uint8_t NAME[N]
// U8G2_FONT_SECTION("NAME") = "..." "...";", with octal escapes; the string's closing 0 is the
// font's last byte, which the array's N counts.
struct ShippedFont {
  Bytes bytes;
  std::size_t declared = 0;
};

ShippedFont ShippedFontOf(const std::string& text) {
  ShippedFont font;
  const std::size_t size = text.find('[');
  font.declared = std::stoul(text.substr(size + 1));
  std::size_t at = text.find('=', text.find("U8G2_FONT_SECTION")) + 1;
  while (at < text.size() && text[at] != ';') {
    if (text[at++] != '"') continue;
    while (text[at] != '"') {
      char c = text[at++];
      if (c != '\\') {
        font.bytes.push_back(static_cast<std::uint8_t>(c));
        continue;
      }
      c = text[at];
      if (c >= '0' && c <= '7') {
        unsigned value = 0;
        for (int digits = 0; digits < 3 && text[at] >= '0' && text[at] <= '7'; ++digits)
          value = value * 8 + static_cast<unsigned>(text[at++] - '0');
        font.bytes.push_back(static_cast<std::uint8_t>(value));
        continue;
      }
      ++at;
      font.bytes.push_back(static_cast<std::uint8_t>(c == 'n'   ? '\n'
                                                     : c == 't' ? '\t'
                                                     : c == 'r' ? '\r'
                                                                : c));
    }
    ++at;
  }
  font.bytes.push_back(0);  // the string's end, the last byte of the font's lookup
  return font;
}

// The fonts u8g2 ships, made by its own converter from the BDF files beside them: the font made
// here of the same glyphs has the same header, field by field (so the same glyphs below U+0100,
// byte for byte, where the offsets of 'A', 'a' and U+0100 agree), and every glyph drawn alike.
TEST(U8g2FontTest, HeadersAsTheFontsU8g2Ships) {
  const std::string data = GLYPHCAST_TESTDATA_DIR;
  const struct {
    const char* bdf;
    const char* shipped;
    const char* ranges;
  } cases[] = {
      {"5x7.bdf", "u8g2_font_5x7_tr.c", "32-127"},
      {"6x13.bdf", "u8g2_font_6x13_tf.c", "32-255"},
      {"6x13.bdf", "u8g2_font_6x13_t_cyrillic.c", "32-127,0x400-0x52F"},
      {"helvR08.bdf", "u8g2_font_helvR08_tf.c", "32-255"},
      {"ncenB14.bdf", "u8g2_font_ncenB14_tr.c", "32-127"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.shipped);
    const ShippedFont shipped = ShippedFontOf(FileText(data + "/u8g2/" + test.shipped));
    ASSERT_EQ(shipped.bytes.size(), shipped.declared);
    ExpectHeaderOfGlyphs(shipped.bytes);
    auto read = ReadBdf(FileText(data + "/bdf/" + test.bdf), test.bdf);
    ASSERT_TRUE(read) << read.error().description();
    const auto ranges = ParseRanges(test.ranges);
    ASSERT_TRUE(ranges);
    Font& font = read->font;
    font.glyphs.erase(
        std::remove_if(font.glyphs.begin(), font.glyphs.end(),
                       [&](const FontGlyph& glyph) { return !InRanges(*ranges, glyph.codePoint); }),
        font.glyphs.end());
    const auto made = U8g2FontOf(font, test.shipped);
    ASSERT_TRUE(made) << made.error().description();
    ExpectDrawnAsDrawn(font, *made);
    for (std::size_t at = 0; at < 23; ++at)
      EXPECT_EQ((*made)[at], shipped.bytes[at]) << "byte " << at;
    const auto theirs = AllGlyphs(shipped.bytes);
    EXPECT_EQ(theirs.size(), AllGlyphs(*made).size());
    for (const auto& [encoding, glyph] : theirs) {
      SCOPED_TRACE(CodePointName(encoding));
      const std::uint8_t* ours = FindGlyph(*made, encoding);
      ASSERT_NE(ours, nullptr);
      const DecodedGlyph expected = Decode(shipped.bytes, glyph), got = Decode(*made, ours);
      EXPECT_EQ(got.advance, expected.advance);
      // The glyph's ink; the place of a glyph without any is no pixel.
      if (expected.width == 0) {
        EXPECT_EQ(got.width, 0);
        continue;
      }
      EXPECT_EQ(std::vector<int>({got.width, got.height, got.x, got.y}),
                std::vector<int>({expected.width, expected.height, expected.x, expected.y}));
      EXPECT_EQ(got.cells, expected.cells);
    }
  }
}
#endif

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

}  // namespace
}  // namespace glyphcast
