#include "drawing_reader.h"

#include <gtest/gtest.h>

#include "encoding.h"
#include "expected_value.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using test_support::ScratchDir;

// The whole stream of `drawing`, one 32-bit character per character.
std::u32string CharactersOf(const Drawing& drawing) {
  std::u32string characters;
  for (std::size_t i = 0; i < drawing.size; ++i) characters += drawing.At(i);
  return characters;
}

class DrawingReaderTest : public ::testing::Test {
 protected:
  // Reads `bytes` from a file, and checks on the way that parsing them in one piece, without a
  // file, gives the same drawing or the same failure.
  Expected<Drawing> Read(std::string_view bytes) {
    dir_.Write("d.txt", bytes);
    auto read = ReadDrawing(HostFileSystem(), dir_ / "d.txt");
    const auto parsed = ParseDrawing(bytes, "d.txt");
    EXPECT_EQ(test_support::FailureNumber(parsed), test_support::FailureNumber(read));
    if (read && parsed) {
      EXPECT_EQ(parsed->stream(), read->stream());
      EXPECT_EQ(parsed->rowStarts, read->rowStarts);
      EXPECT_EQ(parsed->wide, read->wide);
    }
    return read;
  }

  Drawing ReadBytes(std::string_view bytes) { return test_support::Value(Read(bytes)); }

  int FailureNumber(std::string_view bytes) { return test_support::FailureNumber(Read(bytes)); }

  ScratchDir dir_;
};

TEST_F(DrawingReaderTest, BuildsTheStream) {
  const struct {
    std::string bytes;
    std::u32string stream;
  } cases[] = {
      {"", U""},
      {"\n", U"<"},
      {" *\n**\n", U" *<**<"},
      {" * \n***  \n\n", U" *<***<<"},  // trailing blanks go, an empty row keeps its mark
      {"   \n  * \n", U"<  *<"},        // leading blanks stay
      {"*\n   ", U"*<<"},               // a last line without a line end counts
      {" *\r\n**", U" *<**<"},          // CR LF
      {" *\r**\r", U" *<**<"},          // lone CR
      {"*\r\r\n*", U"*<<*<"},
      {"*\n\r*", U"*<<*<"},
      {"\xEF\xBB\xBF*", U"*<"},  // byte-order mark skipped
      {"\xEF\xBB\xBF", U""},
      {"*\xEF\xBB\xBF", U"*\uFEFF<"},        // only at the start
      {"*\t \n", U"*\t<"},                   // a tab is not trimmed
      {"\x80*\xC3\xA9", U"\u20ac*\u00e9<"},  // invalid bytes are Windows-1252 characters
      {"x\vX", U"x\vX<"},
      // Long rows: read eight bytes at a time, with blanks inside and after the cells.
      {"  ***  ****  ***  *        \n", U"  ***  ****  ***  *<"},
      {"*****************        \r\n**\xC3\xA9**    \n", U"*****************<**\u00e9**<"},
      {std::string(20, ' ') + "\nX", U"<X<"},
      // Runs of blanks after a cell, taken in bulk, ended by each kind of byte.
      {std::string("*").append(33, ' ').append("*"), std::u32string(U"*").append(33, U' ') + U"*<"},
      {std::string("*").append(40, ' ').append("\xC3\xA9"),
       std::u32string(U"*").append(40, U' ') + U"\u00e9<"},
      {std::string("*").append(17, ' ').append("\t"),
       std::u32string(U"*").append(17, U' ') + U"\t<"},
      {std::string("*").append(31, ' ').append("\r\n *"), U"*< *<"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const Drawing drawing = ReadBytes(c.bytes);
    EXPECT_EQ(CharactersOf(drawing), c.stream);
    // One byte per character, a mark for each beyond ASCII.
    ASSERT_EQ(drawing.stream().size(), c.stream.size());
    for (std::size_t i = 0; i < c.stream.size(); ++i) {
      EXPECT_EQ(drawing.stream()[i],
                c.stream[i] < 0x80 ? static_cast<char>(c.stream[i]) : kWideMark);
      EXPECT_EQ(drawing.At(i), c.stream[i]);
    }
  }
}

TEST_F(DrawingReaderTest, RecordsWhereRowsStart) {
  EXPECT_EQ(ReadBytes("  *\n\n*  \n* *").rowStarts, (std::vector<std::size_t>{0, 4, 5, 7}));
}

TEST_F(DrawingReaderTest, SequencesAcrossReadBoundaries) {
  // Reads come in 64 KiB pieces: a UTF-8 character and a CR LF each straddle a boundary here.
  std::string euros;
  for (int i = 0; i < 21846; ++i) euros += "\xE2\x82\xAC";
  EXPECT_EQ(CharactersOf(ReadBytes(euros)), std::u32string(21846, U'\u20ac') + U"<");
  EXPECT_EQ(CharactersOf(ReadBytes(std::string(65535, ' ') + "\r\n*")), U"<*<");
}

TEST_F(DrawingReaderTest, EachDrawingKeepsItsOwnStream) {
  // Streams are built in one buffer per thread; what a drawing keeps must not be that buffer.
  const Drawing first = ReadBytes("* *\n**\n");
  const Drawing longer = ReadBytes(std::string(300, '#') + "\n");
  const Drawing empty = ReadBytes("");
  EXPECT_EQ(first.stream(), "* *<**<");
  EXPECT_EQ(longer.stream(), std::string(300, '#') + "<");
  EXPECT_EQ(empty.stream(), "");
  const auto parsed = ParseDrawing(" *", "e.txt");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(first.stream(), "* *<**<");
  EXPECT_EQ(parsed->stream(), " *<");
}

TEST_F(DrawingReaderTest, StreamLimit) {
  EXPECT_EQ(ReadBytes(std::string(32766, '*')).stream().size(), 32767u);
  EXPECT_EQ(FailureNumber(std::string(32767, '*')), OverflowNumber());
  EXPECT_EQ(FailureNumber(std::string(16384, '\n')), 0);
  EXPECT_EQ(FailureNumber(std::string(32768, '\n')), OverflowNumber());
  // Blanks count once a cell follows them, and never when they trail.
  EXPECT_EQ(FailureNumber(std::string(40000, ' ') + "*"), OverflowNumber());
  EXPECT_EQ(CharactersOf(ReadBytes(std::string("*").append(100000, ' '))), U"*<");
  EXPECT_EQ(ReadBytes(std::string(32766, '*') + "     \n").stream().size(), 32767u);
  EXPECT_EQ(ReadBytes(std::string(32763, '*') + "  *").stream().size(), 32767u);
  EXPECT_EQ(FailureNumber(std::string(32764, '*') + "  *"), OverflowNumber());
}

TEST_F(DrawingReaderTest, ReportsOpenAndReadErrors) {
  const Failure missing =
      test_support::FailureOf(ReadDrawing(HostFileSystem(), dir_ / "missing.txt"));
  EXPECT_EQ(missing.number(), test_support::kNoSuchFile);
  EXPECT_EQ(missing.description(), "Cannot open drawing file '" + (dir_ / "missing.txt") +
                                       "': " + test_support::Describe(test_support::kNoSuchFile));
  const Failure folder =
      test_support::FailureOf(ReadDrawing(HostFileSystem(), dir_.path().string()));
  EXPECT_EQ(folder.number(), test_support::kDirectory);
  EXPECT_EQ(folder.description(), std::string("Cannot ") + test_support::kDirectoryStep +
                                      " drawing file '" + dir_.path().string() +
                                      "': " + test_support::Describe(test_support::kDirectory));
}

}  // namespace
}  // namespace glyphcast
