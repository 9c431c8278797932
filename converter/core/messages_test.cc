// The pieces every message is built of, and the messages of a conversion that both front ends
// show: their forms are what users, scripts and IDEs' problem matchers read.
#include "messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace glyphcast {
namespace {

TEST(MessagesTest, NumbersSizesAndNamesAsEveryMessageWritesThem) {
  const struct {
    std::size_t number;
    const char* grouped;
  } numbers[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {16777216, "16,777,216"},
      {100000, "100,000"},
      {UINT64_C(18446744073709551615), "18,446,744,073,709,551,615"},
  };
  for (const auto& n : numbers) EXPECT_EQ(GroupedNumber(n.number), n.grouped);
  EXPECT_EQ(SizeText(16383, 1), "16383x1");
  EXPECT_EQ(LengthLimitText(), "32767");
  // A name keeps every byte, quotes too.
  EXPECT_EQ(Quoted("it's"), "'it's'");
  EXPECT_EQ(Quoted(""), "''");
  // Only a lower-case ASCII letter is made a capital.
  EXPECT_EQ(Capitalized("code list file"), "Code list file");
  EXPECT_EQ(Capitalized("C header"), "C header");
  EXPECT_EQ(Capitalized("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Capitalized("3d"), "3d");
  EXPECT_EQ(Capitalized(""), "");
}

TEST(MessagesTest, AConversionsMessages) {
  EXPECT_EQ(SuccessMessage("aConv.txt"), "Output-File 'aConv.txt' created!");
  EXPECT_EQ(FailureMessage(2, "Cannot open drawing file 'a.txt': No such file"),
            "Error: (2)/Cannot open drawing file 'a.txt': No such file");
  // The character in UTF-8 in the message, by its code point in the explanation: a tab and a
  // character past the Basic Multilingual Plane alike.
  EXPECT_EQ(IllegalCharacterMessage(U'\xE9'), "Illegal character: '\xC3\xA9'!");
  EXPECT_EQ(IllegalCharacterPlace("d.txt", 3, 7, U'\t'),
            "d.txt:3:7: error: character U+0009 is not a cell; a drawing may hold only blanks, "
            "'*', '<' and 'X'");
  EXPECT_NE(IllegalCharacterExplanation(char32_t{0x1F600}).find("U+1F600 "), std::string::npos);
  EXPECT_EQ(OutsideCanvasPlace("d.txt", 8, 8, 9, 2, true),
            "d.txt:9:2: error: a set cell below the 8x8 canvas (--size)");
}

}  // namespace
}  // namespace glyphcast
