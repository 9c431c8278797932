// What the readers say of a file they cannot read: where, in the noun of its kind, and what.
#include "reader_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace glyphcast {
namespace {

TEST(ReaderMessagesTest, AFaultIsPlacedAndNamedByItsKind) {
  EXPECT_EQ(
      MalformedFileDescription(kXbmFileNoun, "a.xbm", 3, 14, ExpectedText(Expectation::kName)),
      "X bitmap file 'a.xbm' is malformed at line 3, column 14: expected a name");
  EXPECT_EQ(BrokenFileDescription(kPngFileNoun, "a.png", PngSignatureText()),
            "PNG file 'a.png' is broken: it does not start with the PNG signature");
  EXPECT_EQ(MalformedCodeListDescription("aConv.txt", 4, CodeListFault::kSeparator)
                .rfind("Code list file 'aConv.txt' is malformed at character 4: ", 0),
            0u);
  // A byte no C text holds, in two lower-case hex digits whatever its value.
  EXPECT_EQ(ExpectedCTextText(0x01), "expected C text, not the byte 0x01");
  EXPECT_EQ(ExpectedCTextText(0xFF), "expected C text, not the byte 0xff");
  EXPECT_EQ(SideOutOfRangeText(Side::kHeight, 32768), "the height 32768 is not 0 to 32767");
  // An LVGL image's side of 0 is named against the 1 pixel it takes at least, not the 0 that a
  // drawing of blank rows may have.
  EXPECT_EQ(NoSideText(Side::kWidth), "the width 0 is not 1 to 32767");
}

// Each fault of a code list has a text of its own: a user can tell them apart.
TEST(ReaderMessagesTest, EveryCodeListFaultHasItsOwnText) {
  std::set<std::string> texts;
  for (const CodeListFault fault :
       {CodeListFault::kOpeningBracket, CodeListFault::kCode, CodeListFault::kTooManyCodes,
        CodeListFault::kLastCodeNotThree, CodeListFault::kSeparator, CodeListFault::kLineEnd,
        CodeListFault::kTextAfterLineEnd}) {
    const std::string text = CodeListFaultText(fault);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(texts.insert(text).second) << text;
  }
}

}  // namespace
}  // namespace glyphcast
