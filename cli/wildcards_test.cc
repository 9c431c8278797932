#include "wildcards.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_dir.h"

namespace glyphcast {
namespace {

using Arguments = std::vector<std::string>;

TEST(WildcardsTest, ExpandLikeWindowsTools) {
  test_support::ScratchDir dir(/*enter=*/true);
  std::filesystem::create_directory("sub");
  for (const char* name : {"b.txt", "A.txt", "c.TXT", "ab.txt", "notes.md", "sub/d.txt"}) {
    dir.Write(name, "*");
  }
  const struct {
    Arguments arguments, expanded;
  } cases[] = {
      // Sorted by name, whatever the case; folders are not files.
      {{"*.txt"}, {"A.txt", "ab.txt", "b.txt", "c.TXT"}},
      {{"?.txt"}, {"A.txt", "b.txt", "c.TXT"}},
      {{"--decode", "a*", "notes.md"}, {"--decode", "A.txt", "ab.txt", "notes.md"}},
      // The folder part stays as typed.
      {{"sub\\*.txt"}, {"sub\\d.txt"}},
      {{".\\sub/*"}, {".\\sub/d.txt"}},
      // No match: the argument as typed, to fail as a missing file.
      {{"*.none", "b.txt"}, {"*.none", "b.txt"}},
      {{"missing\\*.txt"}, {"missing\\*.txt"}},
      {{"*"}, {"A.txt", "ab.txt", "b.txt", "c.TXT", "notes.md"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(ExpandWildcards(c.arguments), c.expanded);
  }
}

}  // namespace
}  // namespace glyphcast
