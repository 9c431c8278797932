#include "input_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "decoder.h"
#include "font_kinds.h"
#include "output_kinds.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// A file's extension names the row it is of, where its content cannot say (what a failure to
// open it calls it, whether a broken one is a picture): every picture of the inputs table, every
// kind of output by the extension it writes (so a row whose reader does not take its own files'
// names fails here), and every font file.
TEST(InputKindsTest, TheReaderKnowsEveryKindByItsExtension) {
  for (const InputKindInfo& kind : InputKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    const bool picture = kind.name != "drawing";
    EXPECT_EQ(picture, !kind.readBack.extensions.empty());
    EXPECT_EQ(HasPictureName("logo." + std::string(kind.name)), picture);
    for (const std::string_view extension : kind.readBack.extensions) {
      std::string upper(extension);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(NounByName("LOGO." + upper), kind.readBack.noun) << extension;
    }
    EXPECT_FALSE(kind.noun.empty());
    EXPECT_NE(kind.readBack.read, nullptr);
  }
  for (const OutputKindInfo& kind : OutputKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_NE(kind.readBack.read, nullptr);
    if (kind.extension.empty()) continue;
    const auto& names = kind.readBack.extensions;
    EXPECT_NE(std::find(names.begin(), names.end(), kind.extension), names.end());
    EXPECT_EQ(NounByName("aConv." + std::string(kind.extension)), kind.readBack.noun);
  }
  // And the fonts' files, by their extensions too.
  for (const FontFileKindInfo& kind : FontFileKinds()) {
    if (kind.extension.empty()) continue;
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_EQ(NounByName("unifont." + std::string(kind.extension)), kFontFileNoun);
  }
  EXPECT_EQ(NounByName("aConv.txt"), kCodeListFileNoun);
  EXPECT_EQ(NounByName("png"), kCodeListFileNoun) << "an extension is after a dot";
  EXPECT_FALSE(HasPictureName("logo.txt"));
}

}  // namespace
}  // namespace glyphcast
