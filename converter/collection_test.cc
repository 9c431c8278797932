#include "collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "grid_of.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using test_support::GridOf;
using test_support::RowsOf;

// A font's pictures are measured before they are made: the measure is the picture's size, for a
// glyph left of its pen, one whose ink reaches past its advance and a blank one.
TEST(NameReadTest, MeasuresEachGlyphsPictureAsItIsMade) {
  Font font;
  font.ascent = 3;
  font.descent = 1;
  font.glyphs = {
      {U' ', {}, 2, 0}, {U'A', GridOf({".*", "**"}), 3, -1}, {U'B', GridOf({"****"}), 2, 0}};
  NameRead read;
  read.shown = "f.bdf";
  read.font = font;
  ASSERT_EQ(read.PictureCount(), 3u);
  const std::vector<std::vector<std::string>> drawn = {
      {"..", "..", "..", ".."}, {".*..", "**..", "....", "...."}, {"****", "....", "....", "...."}};
  for (std::size_t index = 0; index < read.PictureCount(); ++index) {
    const GridSize size = read.PictureSize(index);
    const Picture picture = read.TakePicture(index);
    EXPECT_EQ(picture.grid.width, size.width) << index;
    EXPECT_EQ(picture.grid.height, size.height) << index;
    EXPECT_EQ(RowsOf(picture.grid), drawn[index]) << index;
    EXPECT_EQ(picture.label, CodePointName(font.glyphs[index].codePoint));
  }
  EXPECT_TRUE(CheckPreviewSize(read));
}

// A preview is refused, naming the limit, by what its pictures would take, before one is made:
// a single picture past a grid's cells, and blank glyphs on a tall line box together.
TEST(NameReadTest, RefusesAPreviewLargerThanItsLimits) {
  const auto fontOf = [](int height, int advance, std::size_t glyphs) {
    Font font;
    font.ascent = height;
    for (std::size_t at = 0; at < glyphs; ++at)
      font.glyphs.push_back({static_cast<char32_t>(0x20 + at), {}, advance, 0});
    return font;
  };
  const struct {
    Font font;
    const char* refusal;  // null for none
  } cases[] = {
      {fontOf(4096, 4096, 2), nullptr},
      {fontOf(4096, 4097, 1),
       "The picture of U+0020 of 'f.bdf' spans 4097x4096 cells, more than the 16,777,216 a grid "
       "holds"},
      {fontOf(4096, 4096, 3),
       "The drawings of 'f.bdf' would hold more than the 33,554,432 cells that a preview, a "
       "listing or a folder of drawings holds of one font"},
      // GNU Unifont's size: 57,000 glyphs of 16 x 16 are far within it.
      {fontOf(16, 16, 57000), nullptr},
  };
  for (const auto& test : cases) {
    NameRead read;
    read.shown = "f.bdf";
    read.font = test.font;
    const auto checked = CheckPreviewSize(read);
    if (test.refusal == nullptr) {
      EXPECT_TRUE(checked) << checked.error().description();
      continue;
    }
    ASSERT_FALSE(checked) << test.refusal;
    EXPECT_EQ(checked.error().description(), test.refusal);
  }
  // An advance and an offset at the ends of an int: the picture's width in 64 bits, not wrapped.
  NameRead far;
  far.shown = "f.bdf";
  far.font.emplace();
  far.font->glyphs.push_back(
      {U'A', GridOf({"*"}), std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
  const auto wide = CheckPreviewSize(far);
  ASSERT_FALSE(wide);
  EXPECT_EQ(wide.error().description(),
            "The picture of U+0041 of 'f.bdf' spans 4294967295x1 cells, more than the 16,777,216 a "
            "grid holds");
  NameRead picture;
  picture.shown = "p.pbm";
  picture.pictures.push_back({GridOf({"*"}), "p.pbm", "p.pbm", std::nullopt});
  picture.pictures.back().grid.width = 4097;
  picture.pictures.back().grid.height = 4096;
  const auto refused = CheckPreviewSize(picture);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().description(),
            "The picture of 'p.pbm' spans 4097x4096 cells, more than the 16,777,216 a grid holds");
}

// A folder of three drawings of a grid's most cells each is a font, too large to list or to
// preview whole: both are refused before the listing or a picture is made.
TEST(NameReadTest, RefusesAListingLargerThanItsLimit) {
  test_support::ScratchDir dir(/*enter=*/true);
  std::filesystem::create_directory("big");
  // A set cell at column 4096, then 4095 empty rows: 8 KB of drawing, 16 Mi cells.
  const std::string largest = std::string(4095, ' ') + '*' + std::string(4096, '\n');
  for (const char* glyph : {"U+0041.txt", "U+0042.txt", "U+0043.txt"})
    dir.Write(std::string("big/") + glyph, largest);
  FileSystem& fileSystem = HostFileSystem();
  const auto listed = ReadName(fileSystem, "big", {}, {Source::kNamedFile, true, {}});
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().description(),
            "The drawings of 'big' would hold more than the 33,554,432 cells that a preview, a "
            "listing or a folder of drawings holds of one font");
  auto pictures = ReadName(fileSystem, "big", {});
  ASSERT_TRUE(pictures) << pictures.error().description();
  EXPECT_FALSE(CheckPreviewSize(*pictures));
  std::filesystem::remove(dir / "big/U+0043.txt");
  const auto two = ReadName(fileSystem, "big", {}, {Source::kNamedFile, true, {}});
  ASSERT_TRUE(two) << two.error().description();
  // Each glyph's caption, then its drawing, a row a line (the empty ones after its set cell).
  const std::string last = "U+0042 'B': advance 4097, baseline under row 1\n" +
                           std::string(4095, ' ') + "*\n" + std::string(4096, '\n');
  EXPECT_EQ(two->listing.substr(two->listing.size() - last.size()), last);
}

}  // namespace
}  // namespace glyphcast
