#include "earlier_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "naming.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using Names = std::vector<std::string>;

// Which files of a folder are the code lists of a drawing beside them, and which are the user's.
TEST(CodeListsBesideTest, LeavesOutTheCodeListsOfDrawingsBeside) {
  test_support::ScratchDir dir{/*enter=*/true};
  std::filesystem::create_directory("sub");
  const struct {
    const char* name;
    std::string content;
  } files[] = {
      {"a.txt", "*"},
      {"aConv.txt", test_support::Line("[1,3]")},  // the code list of a.txt
      {"b.txt", "*"},
      {"bConv.txt", "**\n"},                       // a drawing of the user's at b.txt's output
      {"cConv.txt", test_support::Line("[1,3]")},  // a code list whose drawing is not here
      {"d.txt", "*"},
      {"dConv.txt", "[1,"},  // a code list cut short
      {"e.tar.gz", "*"},
      {"eConv.tar.gz", test_support::Line("[0,3]")},  // "Conv." goes before the first dot
      {"readme", "*"},
      {"Conv.", test_support::Line("[1,3]")},  // the output of a drawing without a dot
      {"f.txt", "*"},
      {"fConv.txt", ""},  // empty: a drawing not yet written
  };
  Names entries;
  for (const auto& file : files) {
    dir.Write(file.name, file.content);
    entries.push_back(file.name);
  }
  const Names expected = {"aConv.txt", "dConv.txt", "eConv.tar.gz", "Conv."};
  EXPECT_EQ(CodeListsBeside("", entries), expected);
  // The same from another folder, through the folder's name as typed.
  std::filesystem::current_path("sub");
  std::string folder = "..";
  folder += test_support::kSeparator;
  EXPECT_EQ(CodeListsBeside(folder, entries), expected);
}

// A link at an output's name counts by what it leads to; a dangling one is an output not there,
// as the batch takes it; a folder or a FIFO there is nobody's code list.
TEST(CodeListsBesideTest, LinksAndFolders) {
#ifdef _WIN32
  GTEST_SKIP() << "links need rights that a test cannot count on";
#else
  test_support::ScratchDir dir{/*enter=*/true};
  dir.Write("a.txt", "*");
  dir.Write("list", test_support::Line("[1,3]"));
  std::filesystem::create_symlink("list", "aConv.txt");
  dir.Write("b.txt", "*");
  dir.Write("drawing", "**\n");
  std::filesystem::create_symlink("drawing", "bConv.txt");
  dir.Write("c.txt", "*");
  std::filesystem::create_symlink("nowhere", "cConv.txt");
  dir.Write("d.txt", "*");
  std::filesystem::create_directory("dConv.txt");
  // A FIFO is nobody's code list, and looking at it never waits for a writer.
  dir.Write("e.txt", "*");
  ASSERT_EQ(mkfifo("eConv.txt", 0600), 0);
  const Names entries = {"a.txt", "aConv.txt", "b.txt", "bConv.txt", "c.txt", "cConv.txt",
                         "d.txt", "dConv.txt", "e.txt", "eConv.txt", "list",  "drawing"};
  EXPECT_EQ(CodeListsBeside("", entries), (Names{"aConv.txt", "cConv.txt"}));
#endif
}

// Names compare as the platform compares them.
TEST(CodeListsBesideTest, CaseOfNames) {
  test_support::ScratchDir dir{/*enter=*/true};
  dir.Write("A.txt", "*");
  dir.Write("aConv.TXT", test_support::Line("[1,3]"));
#ifdef _WIN32
  const Names expected = {"aConv.TXT"};
#else
  const Names expected = {};
#endif
  EXPECT_EQ(CodeListsBeside("", {"A.txt", "aConv.TXT"}), expected);
}

// Hostile names: none leaves anything out but its own code list, and none fails.
TEST(CodeListsBesideTest, HostileNames) {
  test_support::ScratchDir dir{/*enter=*/true};
  const Names drawings = {
      "-",        ".hidden", "a b.txt",  "[x].txt",      "..txt",
#ifndef _WIN32
      "a\tb.txt", "*.txt",   "a\\b.txt", "\xff\xfe.txt",
#endif
  };
  Names entries;
  for (const std::string& drawing : drawings) {
    dir.Write(drawing, "*");
    entries.push_back(drawing);
  }
  Names expected;
  for (std::size_t i = 0, n = entries.size(); i < n; ++i) {
    auto output = OutputName("", entries[i]);
    ASSERT_TRUE(output);
    // Two drawings without a dot share one output.
    if (std::find(entries.begin(), entries.end(), *output) != entries.end()) continue;
    dir.Write(*output, test_support::Line("[1,3]"));
    entries.push_back(*output);
    expected.push_back(*output);
  }
  EXPECT_EQ(CodeListsBeside("", entries), expected);
  // A name too long for an output has none.
  EXPECT_EQ(CodeListsBeside("", {std::string(40000, 'a')}), Names{});
}

}  // namespace
}  // namespace glyphcast
