/*
 * Pins the exact wording of the texts shown to users, first from the message builders themselves,
 * then through MessageFor for three conversion outcomes.
 */
#include "messages.h"

#include <gtest/gtest.h>

#include "convert.h"

namespace glyphcast {
namespace {

TEST(MessagesTest, Texts) {
  EXPECT_EQ(SuccessMessage(R"(C:\WORK\GlyphcastConv.txt)"),
            R"(Output-File 'C:\WORK\GlyphcastConv.txt' created!)");
  EXPECT_EQ(FailureMessage(2, "Cannot open drawing file 'a': No such file or directory"),
            "Error: (2)/Cannot open drawing file 'a': No such file or directory");
  EXPECT_EQ(FailureMessage(-5, "x"), "Error: (-5)/x");
  EXPECT_EQ(IllegalCharacterMessage(U'x'), "Illegal character: 'x'!");
  EXPECT_EQ(IllegalCharacterMessage(U'\t'), "Illegal character: '\t'!");
  // U+20AC takes three bytes in UTF-8, so this fails if the character is cut to one byte.
  EXPECT_EQ(IllegalCharacterMessage(U'\u20ac'), "Illegal character: '\xE2\x82\xAC'!");
  // The tab is expected as a code point padded to four hex digits.
  EXPECT_EQ(IllegalCharacterExplanation(U'\t'),
            "character U+0009 is not a cell; a drawing may hold only blanks, '*', '<' and 'X'");
}

TEST(MessagesTest, MessageForEachOutcome) {
  EXPECT_EQ(MessageFor(Converted{"/w/aConv.txt"}), "Output-File '/w/aConv.txt' created!");
  EXPECT_EQ(MessageFor(Failure(75, "too long")), "Error: (75)/too long");
  // Only the character reaches the text; 3, 1 and 4 do not.
  EXPECT_EQ(MessageFor(IllegalCharacter{U'x', 3, 1, 4}), "Illegal character: 'x'!");
}

}  // namespace
}  // namespace glyphcast
