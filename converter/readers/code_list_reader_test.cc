#include "code_list_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "convert.h"
#include "expected_value.h"
#include "failure.h"
#include "memory_file_system.h"

namespace glyphcast {
namespace {

TEST(CodeListReaderTest, DecodesWellFormedLists) {
  const struct {
    std::string content;
    std::string drawing;
  } cases[] = {
      {"[3]\n", "\n"},
      {"[0,1,2,1,1,3]\n", " *\n**\n"},
      {"[0,1,2,1,1,1,2,3]\r\n", " *\n***\n\n"},
      {"[2,2,1,3]\n", "\n\n*\n"},
      // 'X' and '<' cells: a 3 before the last code, a 2 after a blank.
      {"[3,0,3,2,0,3,3,3]\n", "X X\n XX\n"},
      {"[1,0,2,2,3]\n", "* <\n\n"},
      {"[0,2,1,2,3]\n", " <*\n\n"},
      // The final line end dropped by an editor.
      {"[0,2,3]", " <\n"},
      {"[1,3]", "*\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(test_support::Value(DecodeCodeList(c.content, "c.txt")), c.drawing);
}

TEST(CodeListReaderTest, NamesTheFirstFault) {
  const struct {
    std::string content;
    std::size_t position;
    std::string what;
  } cases[] = {
      {"", 1, "expected '['"},
      {" [3]\n", 1, "expected '['"},
      {"[]\n", 2, "expected a code 0 to 3"},
      {"[4]\n", 2, "expected a code 0 to 3"},
      {"[1,,3]\n", 4, "expected a code 0 to 3"},
      {"[1, 3]\n", 4, "expected a code 0 to 3"},
      {"[1,3", 5, "expected ',' or ']'"},
      {"[1;3]\n", 3, "expected ',' or ']'"},
      {"[1]\n", 3, "the last code must be 3"},
      {"[3,1,2]\n", 7, "the last code must be 3"},
      {"[13]\n", 3, "expected ',' or ']'"},
      {"[1,3]\r", 6, "expected the line end"},
      {"[1,3] \n", 6, "expected the line end"},
      {"[1,3]\n\n", 7, "text after the line end"},
      {"[1,3]\r\n[3]\r\n", 8, "text after the line end"},
      {"[1,\xC3\xA9]\n", 4, "expected a code 0 to 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.content));
    const Failure failure = test_support::FailureOf(DecodeCodeList(c.content, "c.txt"));
    EXPECT_EQ(failure.number(), InvalidArgumentNumber());
    EXPECT_EQ(failure.description(), "Code list file 'c.txt' is malformed at character " +
                                         std::to_string(c.position) + ": " + c.what);
  }
}

TEST(CodeListReaderTest, CodeLimit) {
  std::string longest = "[";
  for (std::size_t i = 1; i < 32767; ++i) longest += "1,";
  EXPECT_EQ(test_support::Value(DecodeCodeList(longest + "3]\n", "c")).size(), 32767u);
  const Failure failure = test_support::FailureOf(DecodeCodeList(longest + "1,3]\n", "c"));
  EXPECT_EQ(failure.number(), OverflowNumber());
  EXPECT_NE(failure.description().find("at character 65536: more than 32767 codes"),
            std::string::npos);
}

TEST(CodeListReaderTest, ReadsFiles) {
  test_support::MemoryFileSystem fileSystem;
  fileSystem.files["c.txt"] = "[1,2,0,1,3]\n";
  EXPECT_EQ(test_support::Value(DecodeCodeListFile(fileSystem, "c.txt")), "*\n *\n");
  // A huge file is read only as far as its first fault.
  fileSystem.files["big.txt"] = "[1,3]\n" + std::string(1 << 20, 'x');
  EXPECT_FALSE(DecodeCodeListFile(fileSystem, "big.txt"));
  EXPECT_EQ(fileSystem.openCount(), 0u);
  // The memory file system speaks errno.
  EXPECT_EQ(test_support::FailureNumber(DecodeCodeListFile(fileSystem, "missing.txt")), ENOENT);
}

// Decoding the code list of a drawing without "<" or "X" cells gives the drawing back, with
// trailing blanks removed and LF line ends.
TEST(CodeListReaderTest, RoundTripsGeneratedDrawings) {
  std::mt19937 random(20261216);
  const char* const lineEnds[] = {"\n", "\r\n", "\r"};
  for (int drawingNumber = 0; drawingNumber < 500; ++drawingNumber) {
    std::string drawing, expected;
    const int rows = 1 + static_cast<int>(random() % 12);
    const char* lineEnd = lineEnds[random() % 3];
    for (int row = 0; row < rows; ++row) {
      std::string cells;
      const int width = static_cast<int>(random() % 20);
      for (int cell = 0; cell < width; ++cell) cells += random() % 2 ? '*' : ' ';
      std::string trimmed = cells.substr(0, cells.find_last_not_of(' ') + 1);
      if (cells.find('*') == std::string::npos) trimmed.clear();
      const std::string written = cells + std::string(random() % 3, ' ');
      // The last row may go without its line end; then, if it is empty, it is no row at all.
      const bool ended = row + 1 < rows || random() % 2;
      drawing += written;
      if (ended) drawing += lineEnd;
      if (ended || !written.empty()) expected += trimmed + "\n";
    }
    if (drawing.empty()) continue;  // no line: nothing to convert
    SCOPED_TRACE(::testing::PrintToString(drawing));
    test_support::MemoryFileSystem fileSystem;
    fileSystem.files["d.txt"] = drawing;
    const Outcome outcome = Convert("d.txt", fileSystem, kPosixRules);
    ASSERT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
    EXPECT_EQ(test_support::Value(
                  DecodeCodeListFile(fileSystem, std::get<Converted>(outcome).outputName)),
              expected);
  }
}

// Every code list that the converter writes decodes to a drawing that converts to the same code
// list again, whatever cells it holds: blanks, '*', '<' and 'X', trailing blanks and empty rows.
TEST(CodeListReaderTest, ConvertingTheDecodedDrawingGivesTheSameList) {
  std::mt19937 random(20261217);
  const char cellsOf[] = {' ', ' ', '*', '*', '<', 'X'};
  for (int drawingNumber = 0; drawingNumber < 2000; ++drawingNumber) {
    std::string drawing;
    const int rows = 1 + static_cast<int>(random() % 8);
    for (int row = 0; row < rows; ++row) {
      const int width = static_cast<int>(random() % 10);
      for (int cell = 0; cell < width; ++cell) drawing += cellsOf[random() % sizeof cellsOf];
      drawing += '\n';
    }
    SCOPED_TRACE(::testing::PrintToString(drawing));
    test_support::MemoryFileSystem fileSystem;
    fileSystem.files["/w/d.txt"] = drawing;
    const Outcome first = Convert("/w/d.txt", fileSystem, kPosixRules);
    ASSERT_TRUE(std::holds_alternative<Converted>(first)) << MessageFor(first);
    const std::string list = fileSystem.files.at("/w/dConv.txt");
    fileSystem.files["/w/e.txt"] = test_support::Value(DecodeCodeList(list, "dConv.txt"));
    const Outcome again = Convert("/w/e.txt", fileSystem, kPosixRules);
    ASSERT_TRUE(std::holds_alternative<Converted>(again)) << MessageFor(again);
    EXPECT_EQ(fileSystem.files.at("/w/eConv.txt"), list);
  }
}

}  // namespace
}  // namespace glyphcast
