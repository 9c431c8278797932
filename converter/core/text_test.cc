#include "text.h"

#include <gtest/gtest.h>

namespace glyphcast {
namespace {

TEST(TextTest, DecodesUtf8AndTakesInvalidBytesAsWindows1252) {
  const struct {
    std::string bytes;
    char32_t character;
    std::size_t length;
  } cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA9", U'\u00e9', 2},
      {"\xE2\x82\xAC", U'\u20ac', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\x80", U'\u20ac', 1},              // a lone continuation byte
      {"\x81", U'\u0081', 1},              // a byte Windows-1252 leaves open
      {"\xC0\x80", U'\u00c0', 1},          // overlong
      {"\xE0\x80\x80", U'\u00e0', 1},      // overlong
      {"\xED\xA0\x80", U'\u00ed', 1},      // surrogate
      {"\xF4\x90\x80\x80", U'\u00f4', 1},  // above U+10FFFF
      {"\xE2\x82", U'\u00e2', 1},          // cut short by the end of the file
      {"\xC3(", U'\u00c3', 1},
      {"\xFF", U'\u00ff', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    char32_t character = 0;
    std::size_t length = 0;
    ASSERT_TRUE(Utf8Decoder::Next(c.bytes, true, character, length));
    EXPECT_EQ(character, c.character);
    EXPECT_EQ(length, c.length);
  }
}

TEST(TextTest, AsksForMoreBytesInsideASequence) {
  char32_t character;
  std::size_t length;
  EXPECT_FALSE(Utf8Decoder::Next("\xE2\x82", false, character, length));
  // A sequence that is already broken needs no more bytes.
  EXPECT_TRUE(Utf8Decoder::Next("\xE2(", false, character, length));
  EXPECT_EQ(length, 1u);
}

TEST(TextTest, EncodesAndCounts) {
  for (char32_t c : {U'a', U'\u00e9', U'\u20ac', U'\U0001F600'}) {
    const std::string bytes = EncodeUtf8(c);
    char32_t back;
    std::size_t length;
    Utf8Decoder::Next(bytes, true, back, length);
    EXPECT_EQ(back, c);
    EXPECT_EQ(length, bytes.size());
  }
  EXPECT_EQ(CharacterCount("a\xC3\xA9\x80\xF0\x9F\x98\x80"), 4u);
}

}  // namespace
}  // namespace glyphcast
