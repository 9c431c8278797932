#include "encoding.h"

#include <gtest/gtest.h>

#include "expected_value.h"

namespace glyphcast {
namespace {

using test_support::FailureNumber;
using test_support::Value;

TEST(EncodingTest, TauscheZeichenEncodesTheFourKnownCharacters) {
  const struct {
    std::string stream;
    std::string digits;
  } cases[] = {
      {"X", "3"},
      {" *<X", "0123"},
      {" *< **<X", "01201123"},
      {"<<X<X", "22323"},  // cells "<" and "X" are indistinguishable from marks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::get<std::string>(Value(TauscheZeichen(c.stream))), c.digits);
  }
}

TEST(EncodingTest, TauscheZeichenStopsAtTheFirstIllegalCharacter) {
  const struct {
    std::string stream;
    char32_t character;
    std::size_t position;
  } cases[] = {
      {"x", U'x', 0},
      {" *\t<X", U'\t', 2},
      {"**1x<X", U'1', 2},
      {"*\x80X", U'\x80', 1},  // a character beyond ASCII, which the reader's caller resolves
      {"*Xx\tX", U'x', 2},
      {std::string(1, '\0'), U'\0', 0},
      {"*\xFF", U'\xFF', 1},
  };
  for (const auto& c : cases) {
    const auto encoding = Value(TauscheZeichen(c.stream));
    ASSERT_TRUE(std::holds_alternative<IllegalCharacter>(encoding));
    const auto& illegal = std::get<IllegalCharacter>(encoding);
    EXPECT_EQ(illegal.character, c.character);
    EXPECT_EQ(illegal.position, c.position);
  }
}

// Long streams are encoded many characters at a time: every position of a long stream must come
// out right, and an illegal character anywhere must be the one reported.
TEST(EncodingTest, LongStreamsEveryPosition) {
  const std::string cells = " *<X";
  std::string stream;
  std::string digits;
  for (int i = 0; i < 101; ++i) {
    stream += cells[(i * 7 + i / 3) % 4];
    digits += "0123"[(i * 7 + i / 3) % 4];
  }
  EXPECT_EQ(std::get<std::string>(Value(TauscheZeichen(stream))), digits);
  for (std::size_t at = 0; at < stream.size(); ++at) {
    for (const char bad : {'x', '\0', kWideMark, '\x7f'}) {
      std::string broken = stream;
      broken[at] = bad;
      if (at + 20 < broken.size()) broken[at + 20] = 'y';  // a later one is never reported
      const auto encoding = Value(TauscheZeichen(broken));
      ASSERT_TRUE(std::holds_alternative<IllegalCharacter>(encoding)) << at;
      EXPECT_EQ(std::get<IllegalCharacter>(encoding).position, at);
      EXPECT_EQ(std::get<IllegalCharacter>(encoding).character, static_cast<unsigned char>(bad));
    }
  }
}

TEST(EncodingTest, TauscheZeichenLimit) {
  EXPECT_EQ(std::get<std::string>(Value(TauscheZeichen(std::string(32767, '*')))),
            std::string(32767, '1'));
  // The length is checked before any character, so an illegal one does not win.
  EXPECT_EQ(FailureNumber(TauscheZeichen(std::string(32768, 'x'))), OverflowNumber());
}

TEST(EncodingTest, MitKommas) {
  EXPECT_EQ(Value(MitKommas("3")), "3");
  EXPECT_EQ(Value(MitKommas("01211123")), "0,1,2,1,1,1,2,3");
  // Sixteen digits at a time: every length around the blocks, every digit in its place.
  for (std::size_t n = 1; n <= 50; ++n) {
    std::string digits, expected;
    for (std::size_t i = 0; i < n; ++i) {
      digits += "0123"[(i * 5 + i / 4) % 4];
      expected += digits.back();
      if (i + 1 < n) expected += ',';
    }
    EXPECT_EQ(Value(MitKommas(digits)), expected) << n;
  }
  const std::string list = Value(MitKommas(std::string(32767, '1')));
  EXPECT_EQ(list.size(), 2u * 32767 - 1);
  EXPECT_EQ(list.substr(list.size() - 3), "1,1");
  EXPECT_EQ(FailureNumber(MitKommas("")), InvalidArgumentNumber());
  EXPECT_EQ(FailureNumber(MitKommas(std::string(32768, '1'))), OverflowNumber());
}

}  // namespace
}  // namespace glyphcast
