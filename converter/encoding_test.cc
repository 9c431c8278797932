#include "encoding.h"

#include <gtest/gtest.h>

#include "failure.h"

namespace glyphcast {
namespace {

int FailureNumber(auto&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

TEST(EncodingTest, TauscheZeichenEncodesTheFourKnownCharacters) {
  const struct {
    std::u32string stream;
    std::string digits;
  } cases[] = {
      {U"X", "3"},
      {U" *<X", "0123"},
      {U" *< **<X", "01201123"},
      {U"<<X<X", "22323"},  // cells "<" and "X" are indistinguishable from marks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::get<std::string>(TauscheZeichen(c.stream)), c.digits);
  }
}

TEST(EncodingTest, TauscheZeichenStopsAtTheFirstIllegalCharacter) {
  const struct {
    std::u32string stream;
    char32_t character;
    std::size_t position;
  } cases[] = {
      {U"x", U'x', 0},
      {U" *\t<X", U'\t', 2},
      {U"**1x<X", U'1', 2},
      {U"*\u00e9X", U'\u00e9', 1},
      {U"*\U0001F600", U'\U0001F600', 1},
      {U"*Xx\tX", U'x', 2},
      {std::u32string(1, U'\0'), U'\0', 0},
  };
  for (const auto& c : cases) {
    const auto encoding = TauscheZeichen(c.stream);
    ASSERT_TRUE(std::holds_alternative<IllegalCharacter>(encoding));
    const auto& illegal = std::get<IllegalCharacter>(encoding);
    EXPECT_EQ(illegal.character, c.character);
    EXPECT_EQ(illegal.position, c.position);
  }
}

// Long streams are encoded many characters at a time: every position of a long stream must come
// out right, and an illegal character anywhere must be the one reported.
TEST(EncodingTest, LongStreamsEveryPosition) {
  const std::u32string cells = U" *<X";
  std::u32string stream;
  std::string digits;
  for (int i = 0; i < 101; ++i) {
    stream += cells[(i * 7 + i / 3) % 4];
    digits += "0123"[(i * 7 + i / 3) % 4];
  }
  EXPECT_EQ(std::get<std::string>(TauscheZeichen(stream)), digits);
  for (std::size_t at = 0; at < stream.size(); ++at) {
    for (const char32_t bad : {U'x', U'\0', U'\U00010020', U'\u202a'}) {
      std::u32string broken = stream;
      broken[at] = bad;
      if (at + 20 < broken.size()) broken[at + 20] = U'y';  // a later one is never reported
      const auto encoding = TauscheZeichen(broken);
      ASSERT_TRUE(std::holds_alternative<IllegalCharacter>(encoding)) << at;
      EXPECT_EQ(std::get<IllegalCharacter>(encoding).position, at);
      EXPECT_EQ(std::get<IllegalCharacter>(encoding).character, bad);
    }
  }
}

TEST(EncodingTest, TauscheZeichenLimit) {
  EXPECT_EQ(std::get<std::string>(TauscheZeichen(std::u32string(32767, U'*'))),
            std::string(32767, '1'));
  // The length is checked before any character, so an illegal one does not win.
  EXPECT_EQ(FailureNumber([] { TauscheZeichen(std::u32string(32768, U'x')); }), OverflowNumber());
}

TEST(EncodingTest, MitKommas) {
  EXPECT_EQ(MitKommas("3"), "3");
  EXPECT_EQ(MitKommas("01211123"), "0,1,2,1,1,1,2,3");
  const std::string list = MitKommas(std::string(32767, '1'));
  EXPECT_EQ(list.size(), 2u * 32767 - 1);
  EXPECT_EQ(list.substr(list.size() - 3), "1,1");
  EXPECT_EQ(FailureNumber([] { MitKommas(""); }), InvalidArgumentNumber());
  EXPECT_EQ(FailureNumber([] { MitKommas(std::string(32768, '1')); }), OverflowNumber());
}

}  // namespace
}  // namespace glyphcast
