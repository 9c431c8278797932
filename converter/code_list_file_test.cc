#include "code_list_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "failure.h"
#include "faulty_file_system.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::ScratchDir;
using Operation = FaultyFileSystem::Operation;

class CodeListFileTest : public ::testing::Test {
 protected:
  // Writes `content` as the output aConv.txt of the scratch folder.
  void Write(std::string_view content, FileSystem& fileSystem = HostFileSystem()) {
    WriteCodeListFile(fileSystem, Directory(), output_, content);
  }
  std::string Directory() const { return (dir_.path() / "").string(); }

  // The failure of writing through `fileSystem`, or a failure of the test.
  Failure Fails(FileSystem& fileSystem) {
    try {
      Write("[1,3]\n", fileSystem);
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return Failure(0, "");
  }

  ScratchDir dir_;
  const std::string output_ = dir_ / "aConv.txt";
};

TEST_F(CodeListFileTest, NewAndReplacedOutputs) {
  Write("[1,3]\n");
  EXPECT_EQ(dir_.Read("aConv.txt"), "[1,3]\n");
  Write("[0,1,3]\n");
  EXPECT_EQ(dir_.Read("aConv.txt"), "[0,1,3]\n");
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"aConv.txt"});
}

// A failure on the way to replacing a plain file leaves it as it was and nothing beside it.
TEST_F(CodeListFileTest, FailuresLeaveTheOutputAlone) {
  const struct {
    Operation operation;
    const char* step;
  } cases[] = {
      {Operation::kCheckWritable, "Cannot replace"}, {Operation::kInspect, "Cannot replace"},
      {Operation::kCreateNew, "Cannot create"},      {Operation::kWrite, "Cannot write"},
      {Operation::kCarryOver, "Cannot replace"},     {Operation::kCloseWritten, "Cannot write"},
      {Operation::kReplace, "Cannot create"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    dir_.Write("aConv.txt", "earlier");
    FaultyFileSystem fileSystem(c.operation, testing::kSomeError);
    const Failure failure = Fails(fileSystem);
    EXPECT_EQ(failure.number(), testing::kSomeError);
    EXPECT_EQ(failure.description(), std::string(c.step) + " code list file '" + output_ +
                                         "': " + testing::Describe(testing::kSomeError));
    EXPECT_EQ(dir_.Read("aConv.txt"), "earlier");
    EXPECT_EQ(dir_.Entries(), std::set<std::string>{"aConv.txt"});
  }
}

#ifndef _WIN32
mode_t Mode(const std::string& name) {
  struct stat status {};
  EXPECT_EQ(::lstat(name.c_str(), &status), 0) << name;
  return status.st_mode & 07777;
}

// The earlier output's permission bits survive: a private output stays private.
TEST_F(CodeListFileTest, ReplacingKeepsThePermissions) {
  for (const mode_t mode : {0600, 0640, 0604, 0660}) {
    SCOPED_TRACE(mode);
    dir_.Write("aConv.txt", "earlier");
    ASSERT_EQ(::chmod(output_.c_str(), mode), 0);
    Write("[1,3]\n");
    EXPECT_EQ(dir_.Read("aConv.txt"), "[1,3]\n");
    EXPECT_EQ(Mode(output_), mode);
  }
}

// A new output gets the mode that the umask leaves, as any file the user creates.
TEST_F(CodeListFileTest, NewOutputFollowsTheUmask) {
  const mode_t previous = ::umask(027);
  Write("[1,3]\n");
  ::umask(previous);
  EXPECT_EQ(Mode(output_), 0640);
}

// Owner and group are carried where the process may set them (as root here; as an unprivileged
// user the permission tests show the group carried and the owner left).
TEST_F(CodeListFileTest, ReplacingKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  dir_.Write("aConv.txt", "earlier");
  ASSERT_EQ(::chown(output_.c_str(), 65534, 65534), 0);
  Write("[1,3]\n");
  struct stat status {};
  ASSERT_EQ(::stat(output_.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
}

// A link is written through, so that what it leads to gets the new codes, and stays a link.
TEST_F(CodeListFileTest, SymbolicLinksAreWrittenThrough) {
  fs::create_directory(dir_.path() / "firmware");
  dir_.Write("firmware/glyph.txt", "earlier codes, longer than the new ones");
  ASSERT_EQ(::chmod((dir_ / "firmware/glyph.txt").c_str(), 0640), 0);
  fs::create_symlink("firmware/glyph.txt", output_);
  Write("[1,3]\n");
  EXPECT_TRUE(fs::is_symlink(output_));
  EXPECT_EQ(dir_.Read("firmware/glyph.txt"), "[1,3]\n");
  EXPECT_EQ(Mode(dir_ / "firmware/glyph.txt"), 0640);

  // A link whose target does not exist yet creates it.
  fs::remove(output_);
  fs::create_symlink("firmware/new.txt", output_);
  Write("[0,3]\n");
  EXPECT_TRUE(fs::is_symlink(output_));
  EXPECT_EQ(dir_.Read("firmware/new.txt"), "[0,3]\n");
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"aConv.txt", "firmware"}));
}

TEST_F(CodeListFileTest, HardLinksKeepSharingTheContent) {
  dir_.Write("aConv.txt", "earlier");
  fs::create_hard_link(output_, dir_ / "other.txt");
  Write("[1,3]\n");
  EXPECT_EQ(dir_.Read("other.txt"), "[1,3]\n");
  EXPECT_EQ(fs::hard_link_count(output_), 2u);
}

// Writing in place can fail only while writing; the failure names the output and leaves nothing
// beside it.
TEST_F(CodeListFileTest, FailuresWritingThrough) {
  dir_.Write("target.txt", "earlier");
  fs::create_symlink("target.txt", output_);
  for (const Operation operation :
       {Operation::kOpenInPlace, Operation::kWrite, Operation::kCloseWritten}) {
    FaultyFileSystem fileSystem(operation, testing::kSomeError);
    const Failure failure = Fails(fileSystem);
    EXPECT_EQ(failure.number(), testing::kSomeError);
    EXPECT_EQ(failure.description(), "Cannot write code list file '" + output_ +
                                         "': " + testing::Describe(testing::kSomeError));
    EXPECT_TRUE(fs::is_symlink(output_));
    EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"aConv.txt", "target.txt"}));
  }
}
#endif

}  // namespace
}  // namespace glyphcast
