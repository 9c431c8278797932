// What the platform layer says of a file not read and an output not written: the noun of the
// file's kind in the middle of a sentence, or made a capital at its start.
#include "platform_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphcast {
namespace {

TEST(PlatformMessagesTest, EveryStepOfAnOutputNamesItsKind) {
  const struct {
    OutputStep step;
    const char* text;
  } steps[] = {
      {OutputStep::kCreate, "Cannot create X bitmap 'aConv.xbm': full"},
      {OutputStep::kWrite, "Cannot write X bitmap 'aConv.xbm': full"},
      {OutputStep::kReplace, "Cannot replace X bitmap 'aConv.xbm': full"},
      {OutputStep::kMakeDurable,
       "X bitmap 'aConv.xbm' is in place but may not survive a power cut: full"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(OutputFailureDescription(s.step, "aConv.xbm", "full", "X bitmap"), s.text);
  }
  EXPECT_EQ(
      OutputFailureDescription(OutputStep::kMakeDurable, "aConv.txt", "full", "code list file"),
      "Code list file 'aConv.txt' is in place but may not survive a power cut: full");
}

TEST(PlatformMessagesTest, AFileNotReadNamesItsKindAndTheStep) {
  EXPECT_EQ(InputFailureDescription(InputStep::kOpen, "font folder", "tiny", "gone"),
            "Cannot open font folder 'tiny': gone");
  EXPECT_EQ(InputFailureDescription(InputStep::kRead, "drawing file", "a.txt", "broken"),
            "Cannot read drawing file 'a.txt': broken");
  EXPECT_EQ(FileTooLargeDescription("PNG file", "big.png", 100),
            "PNG file 'big.png' is larger than 100 bytes, more than --decode reads");
  EXPECT_EQ(FolderFailureDescription("out/", "denied"), "Cannot create the folder 'out/': denied");
}

}  // namespace
}  // namespace glyphcast
