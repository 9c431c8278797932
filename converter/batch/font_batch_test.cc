#include "font_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "font_kinds.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using Action = FontBatch::Action;

// A source named twice is made once; a second folder of the same name, whose font in the output
// folder is the one just made of the first, is refused and names it; one whose font was not
// made (it failed) takes nothing from it.
TEST(FontBatchTest, EachSourceOnceAndNoFontOverAnother) {
  namespace fs = std::filesystem;
  test_support::ScratchDir dir{/*enter=*/true};
  fs::create_directories(fs::path("x") / "tiny");
  fs::create_directories(fs::path("y") / "tiny");
  fs::create_directories(fs::path("z") / "tiny");
  fs::create_directory("out");
  FontJob job;
  job.kind = FontKindNamed("bdf");
  job.outputDirectory = std::string("out") + test_support::kSeparator;
  const std::string x = (fs::path("x") / "tiny").string();
  const std::string y = (fs::path("y") / "tiny").string();
  const std::string z = (fs::path("z") / "tiny").string();
  const std::string output = job.outputDirectory + "tinyConv.bdf";

  FontBatch batch(HostFileSystem(), job);
  EXPECT_EQ(batch.Next(x).action, Action::kMake);
  // Before the first font is there, the second is made too: it is refused only once it would
  // replace a font of the run.
  EXPECT_EQ(batch.Next(z).action, Action::kMake);
  dir.Write(output, "made of x");
  batch.Made(x, output);
  EXPECT_EQ(batch.Next(x + test_support::kSeparator).action, Action::kSameAsEarlier);
  const FontBatch::Step refused = batch.Next(y);
  ASSERT_EQ(refused.action, Action::kRefuse);
  EXPECT_EQ(refused.refusal->description(), "Not making the font of '" + y +
                                                "': its output is the one just made of '" + x +
                                                "', which it would replace");
}

// What a watch of a font source follows: a folder's glyphs and description, or a font file.
TEST(FontBatchTest, AWatchFollowsAFolderOrAFontFile) {
  test_support::ScratchDir dir{/*enter=*/true};
  std::filesystem::create_directory("tiny");
  dir.Write("tiny.hex", "0041:C0000000000000000000000000000000\n");
  const WatchTarget folder = FontWatchTarget(HostFileSystem(), "tiny");
  ASSERT_TRUE(folder.takes);
  EXPECT_TRUE(folder.takes("U+0041.txt"));
  EXPECT_TRUE(folder.takes("font.properties"));
  EXPECT_FALSE(folder.takes("notes.md"));
  EXPECT_FALSE(folder.takes("U+0041.txt~"));
  EXPECT_FALSE(FontWatchTarget(HostFileSystem(), "tiny.hex").takes);
  // Not there (yet): a folder, which then fails to be watched.
  EXPECT_TRUE(FontWatchTarget(HostFileSystem(), "missing").takes);
}

}  // namespace
}  // namespace glyphcast
