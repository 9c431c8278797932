// The font model: code points as files and fonts name them, ranges, property values, and what a
// font's glyphs say of it.
#include "font.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "grid_of.h"

namespace glyphcast {
namespace {

using test_support::GridOf;

TEST(CodePointsTest, NamesRangesAndFiles) {
  EXPECT_EQ(CodePointOfFileName("U+0041.txt"), U'A');
  EXPECT_EQ(CodePointOfFileName("u+1f600.txt"), char32_t{0x1F600});
  EXPECT_EQ(CodePointOfFileName("U+10FFFF"), char32_t{0x10FFFF});
  for (const char* name :
       {"U+041.txt", "U+0000041.txt", "U+D800.txt", "U+110000.txt", "A.txt", "U+00G1.txt",
        "U-0041.txt", "U+.txt", "U+0041.txt~", "U+0041.txt.orig", "U+0041.swp"}) {
    EXPECT_FALSE(CodePointOfFileName(name)) << name;
  }
  const auto ranges = ParseRanges("0x20-0x7E,$2190-$21FF,65,U+00E9");
  ASSERT_TRUE(ranges);
  EXPECT_EQ(*ranges, (CodePointRanges{{0x20, 0x7E}, {0x2190, 0x21FF}, {65, 65}, {0xE9, 0xE9}}));
  for (const char* bad : {"", "0x7E-0x20", "0x20-", ",", "0x110000", "12a", "0x20-0x7E,"}) {
    EXPECT_FALSE(ParseRanges(bad)) << bad;
  }
  EXPECT_EQ(RangesText({0x41, 0x42, 0x43, 0x45, 0x1F600}), "U+0041-U+0043, U+0045, U+1F600");
}

// Ranges out of order, overlapping and touching are merged into the same code points, which a
// search finds as InRanges finds them in the ranges as given.
TEST(CodePointsTest, MergedRangesHoldTheSameCodePoints) {
  const CodePointRanges given{{0x60, 0x7E},         {0x20, 0x40},     {0x41, 0x41}, {0x30, 0x50},
                              {0x10FFFF, 0x10FFFF}, {0x2190, 0x21FF}, {0x7F, 0x7F}};
  const CodePointRanges merged = MergedRanges(given);
  EXPECT_EQ(merged,
            (CodePointRanges{{0x20, 0x50}, {0x60, 0x7F}, {0x2190, 0x21FF}, {0x10FFFF, 0x10FFFF}}));
  for (char32_t codePoint : {0x0u, 0x1Fu, 0x20u, 0x50u, 0x51u, 0x5Fu, 0x60u, 0x7Fu, 0x80u, 0x218Fu,
                             0x2190u, 0x21FFu, 0x2200u, 0x10FFFEu, 0x10FFFFu}) {
    EXPECT_EQ(InMergedRanges(merged, codePoint), InRanges(given, codePoint))
        << CodePointName(codePoint);
  }
  EXPECT_TRUE(MergedRanges({}).empty());
  EXPECT_FALSE(InMergedRanges({}, 0x41));
}

TEST(CodePointsTest, NumbersInEveryFormFontsWrite) {
  const struct {
    const char* text;
    std::optional<unsigned long> value;
  } cases[] = {
      {"65", 65},
      {"0x41", 0x41},
      {"0X41", 0x41},
      {"U+41", 0x41},
      {"u+1F600", 0x1F600},
      {"$41", 0x41},
      {"0xFFFFFFFF", 0xFFFFFFFF},  // eight digits, the most read: no wrap past 32 bits
      {"99999999", 99999999},
      {"0x100000000", std::nullopt},
      {"999999999", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"U+", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"4a", std::nullopt},
      {"0x4G", std::nullopt},
      {" 65", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCodePoint(c.text), c.value) << c.text;
  // A range past Unicode is refused, though its numbers are read.
  EXPECT_FALSE(ParseRanges("0x10FFFF-0x110000"));
  const auto ranges = ParseRanges("0x41-0x43,0x10FFFF");
  ASSERT_TRUE(ranges);
  for (const char32_t in : {U'A', U'C', char32_t{0x10FFFF}}) EXPECT_TRUE(InRanges(*ranges, in));
  for (const char32_t out : {U'@', U'D', char32_t{0x10FFFE}}) EXPECT_FALSE(InRanges(*ranges, out));
  EXPECT_EQ(CodePointName(U'A'), "U+0041");
  EXPECT_EQ(CodePointName(0x10FFFF), "U+10FFFF");
}

// Values as BDF properties hold them: a 32-bit integer, or a string whose quotes are doubled.
TEST(FontTest, PropertyValues) {
  const struct {
    const char* value;
    bool number;
    bool string;
  } cases[] = {
      {"0", true, false},
      {"-2147483648", true, false},
      {"2147483647", true, false},
      {"2147483648", false, false},
      {"-2147483649", false, false},
      {"99999999999999999999", false, false},
      {"+1", false, false},
      {"1 ", false, false},
      {"", false, false},
      {"\"\"", false, true},
      {"\"Small\"", false, true},
      {"\"none \"\"at all\"\"\"", false, true},
      {"\"a\"b\"", false, false},
      {"\"\"\"", false, false},
      {"\"", false, false},
      {"Small", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPropertyNumber(c.value), c.number) << c.value;
    EXPECT_EQ(IsPropertyString(c.value), c.string) << c.value;
  }
}

TEST(FontTest, MonospaceByItsSpacingOrItsAdvances) {
  Font font;
  EXPECT_FALSE(IsMonospace(font)) << "no glyph";
  font.glyphs = {{U'A', {}, 6, 0}, {U'B', {}, 6, 1}};
  EXPECT_TRUE(IsMonospace(font));
  font.glyphs.push_back({U'C', {}, 7, 0});
  EXPECT_FALSE(IsMonospace(font));
  for (const char* spacing : {"\"C\"", "\"M\"", "\"m\""}) {
    font.properties = {{"SPACING", spacing}};
    EXPECT_TRUE(IsMonospace(font)) << spacing;
  }
  font.properties = {{"SPACING", "\"P\""}};
  EXPECT_FALSE(IsMonospace(font));
  EXPECT_EQ(*font.Property("SPACING"), "\"P\"");
  EXPECT_EQ(font.Property("FOUNDRY"), nullptr);
  // Found among glyphs in order of code point, and only the one asked for.
  ASSERT_NE(font.Find(U'B'), nullptr);
  EXPECT_EQ(font.Find(U'B')->xOffset, 1);
  EXPECT_EQ(font.Find(U'D'), nullptr);
  EXPECT_EQ(font.Find(U'@'), nullptr);
}

TEST(FontTest, TheInkBoxHoldsEverySetCell) {
  const InkBox ink = InkOf(GridOf({"", "   *", " *", "", "  *"}));
  EXPECT_EQ(ink.left, 1u);
  EXPECT_EQ(ink.top, 1u);
  EXPECT_EQ(ink.width, 3u);
  EXPECT_EQ(ink.height, 4u);
  EXPECT_FALSE(ink.empty());
  EXPECT_TRUE(InkOf(GridOf({"  ", ""})).empty());
  EXPECT_TRUE(InkOf(Grid{}).empty());
}

}  // namespace
}  // namespace glyphcast
