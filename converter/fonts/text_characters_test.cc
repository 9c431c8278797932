#include "text_characters.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace glyphcast {
namespace {

using test_support::ScratchDir;

// Every character of a text once, ascending, in any script; its line ends, tabs, other controls
// and byte order mark left out.
TEST(TextCharactersTest, TakesEachCharacterOnce) {
  ScratchDir dir;
  dir.Write("strings.txt",
            "\xEF\xBB\xBF"
            "Abba\tK\xC3\xB6ln\r\n\xCE\xA9 \xE6\x97\xA5\x7F\xC2\x85\n"
            "\xF0\x9F\x98\x80 A\n");
  const auto characters = CharactersOfText(HostFileSystem(), dir / "strings.txt");
  ASSERT_TRUE(characters) << characters.error().description();
  EXPECT_EQ(*characters, (std::vector<char32_t>{U' ', U'A', U'K', U'a', U'b', U'l', U'n', U'\u00F6',
                                                U'\u03A9', U'\u65E5', U'\U0001F600'}));
  CodePointRanges ranges{{0x30, 0x39}};
  AddCharacters(ranges, *characters);
  EXPECT_EQ(ranges, (CodePointRanges{{0x30, 0x39},
                                     {U' ', U' '},
                                     {U'A', U'A'},
                                     {U'K', U'K'},
                                     {U'a', U'b'},
                                     {U'l', U'l'},
                                     {U'n', U'n'},
                                     {0xF6, 0xF6},
                                     {0x3A9, 0x3A9},
                                     {0x65E5, 0x65E5},
                                     {0x1F600, 0x1F600}}));
}

// Bytes that are no UTF-8 (Latin-1, a lone continuation, a surrogate, a sequence cut short) are
// refused where they are, as a compiler places a fault.
TEST(TextCharactersTest, RefusesWhatIsNoUtf8) {
  ScratchDir dir;
  const struct {
    std::string text;
    std::string place;
  } cases[] = {
      {"caf\xE9\n", ":1:4: error: the byte 0xE9 is no UTF-8: --range-from takes UTF-8 text"},
      {"ok\n\x80", ":2:1: error: the byte 0x80"},
      {"\xED\xA0\x80", ":1:1: error: the byte 0xED"},
      {"ab\xE6\x97", ":1:3: error: the byte 0xE6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    dir.Write("t.txt", c.text);
    const auto characters = CharactersOfText(HostFileSystem(), dir / "t.txt");
    ASSERT_FALSE(characters);
    EXPECT_EQ(characters.error().place().substr(0, (dir / "t.txt").size() + c.place.size()),
              (dir / "t.txt") + c.place);
  }
  const auto missing = CharactersOfText(HostFileSystem(), dir / "none.txt");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().description().find("Cannot open text file"), std::string::npos);
}

}  // namespace
}  // namespace glyphcast
