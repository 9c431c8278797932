// Reading a file whole within a limit, and the failures that name the file, its kind and the step.
#include "input_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "faulty_file_system.h"
#include "memory_file_system.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using test_support::FaultyFileSystem;
using test_support::MemoryFileSystem;
using test_support::ScratchDir;

// A file of exactly the limit is read whole; one byte more is refused, however the reads fall.
TEST(InputFileTest, ReadsAWholeFileWithinItsLimit) {
  MemoryFileSystem files;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096},
                                 std::size_t{4097}, std::size_t{100000}}) {
    SCOPED_TRACE(size);
    std::string content(size, 'x');
    if (size > 0) content.back() = 'y';
    files.files["f"] = content;
    const auto whole = ReadWholeFile(files, "f", "font file", size);
    ASSERT_TRUE(whole) << whole.error().description();
    EXPECT_EQ(*whole, content);
    if (size == 0) continue;
    const auto larger = ReadWholeFile(files, "f", "font file", size - 1);
    ASSERT_FALSE(larger);
    EXPECT_EQ(larger.error().number(), OverflowNumber());
    EXPECT_EQ(larger.error().description(), "Font file 'f' is larger than " +
                                                std::to_string(size - 1) +
                                                " bytes, more than --decode reads");
  }
  // What was read before counts toward the limit.
  files.files["f"] = "cdef";
  auto file = InputFile::Open(files, "f", "drawing file");
  ASSERT_TRUE(file);
  const auto rest = file->ReadToEnd("ab", 6);
  ASSERT_TRUE(rest);
  EXPECT_EQ(*rest, "abcdef");
  auto again = InputFile::Open(files, "f", "drawing file");
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->ReadToEnd("abc", 6));
}

TEST(InputFileTest, FailuresNameTheFileItsKindAndTheStep) {
  MemoryFileSystem files;
  const auto missing = ReadWholeFile(files, "gone.txt", "code list file", 100);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().number(), ENOENT);
  EXPECT_EQ(missing.error().description(),
            "Cannot open code list file 'gone.txt': " + files.Describe(ENOENT));

  const ScratchDir dir;
  dir.Write("a.txt", "*\n");
  FaultyFileSystem failingRead(FaultyFileSystem::Operation::kRead, test_support::kSomeError);
  const auto unread = ReadWholeFile(failingRead, dir / "a.txt", "drawing file", 100);
  ASSERT_FALSE(unread);
  EXPECT_EQ(unread.error().number(), test_support::kSomeError);
  EXPECT_EQ(unread.error().description(), "Cannot read drawing file '" + (dir / "a.txt") + "': " +
                                              test_support::Describe(test_support::kSomeError));

  // A folder where a regular file must be is refused by what it is, before it is read.
  FaultyFileSystem host(FaultyFileSystem::Operation::kNone, 0);
  const auto folder =
      ReadWholeFile(host, dir.path().string(), "font file", 100, Source::kRegularFile);
  ASSERT_FALSE(folder);
#ifdef _WIN32
  // Windows opens no folder as a file at all.
  EXPECT_EQ(folder.error().number(), test_support::kDirectory);
#else
  EXPECT_EQ(folder.error().description(),
            "Cannot open font file '" + dir.path().string() + "': not a regular file");
#endif
  EXPECT_TRUE(ReadWholeFile(host, dir / "a.txt", "font file", 100, Source::kRegularFile));
}

}  // namespace
}  // namespace glyphcast
