#include "input_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "decoder.h"
#include "font_kinds.h"
#include "output_kinds.h"

namespace glyphcast {
namespace {

// The reader knows a file's kind by its extension where its content cannot say (what a failure
// to open it calls it, whether a broken one is a picture): every picture of the inputs table,
// every kind of output that is read back and every font file, so that a kind added to a table
// and not to the reader fails here.
TEST(InputKindsTest, TheReaderKnowsEveryKindByItsExtension) {
  for (const InputKindInfo& kind : InputKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    const bool picture = kind.name != "drawing";
    EXPECT_EQ(HasPictureName("logo." + std::string(kind.name)), picture);
    if (picture) {
      EXPECT_NE(KindByName("LOGO." + std::string(kind.name)), InputKind::kCodeList);
    }
    EXPECT_FALSE(kind.noun.empty());
  }
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.extension.empty() || !(kind.decodable || kind.binary)) continue;
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_NE(KindByName("aConv." + std::string(kind.extension)), InputKind::kCodeList);
  }
  // And the fonts' files, by their extensions too.
  for (const FontFileKindInfo& kind : FontFileKinds()) {
    if (kind.extension.empty()) continue;
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_EQ(KindByName("unifont." + std::string(kind.extension)), InputKind::kFont);
  }
  EXPECT_EQ(KindByName("aConv.txt"), InputKind::kCodeList);
  EXPECT_FALSE(HasPictureName("logo.txt"));
}

}  // namespace
}  // namespace glyphcast
