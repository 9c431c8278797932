#include "output_files.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "expected_value.h"
#include "faulty_file_system.h"
#include "forwarding_file_system.h"
#include "memory_file_system.h"
#include "platform.h"
#include "platform_messages.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

// What the outputs of these tests are, as messages call them.
constexpr std::string_view kNoun = "code list file";

namespace fs = std::filesystem;
using test_support::FaultyFileSystem;
using test_support::ScratchDir;
using Operation = FaultyFileSystem::Operation;

std::string ReadFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

class OutputFilesTest : public ::testing::Test {
 protected:
  // Writes `content` as the output aConv.txt of the scratch folder.
  void Write(std::string_view content) {
    const auto written = WriteOutputFile(HostFileSystem(), Directory(), output_, content, kNoun);
    EXPECT_TRUE(written) << written.error().description();
  }
  std::string Directory() const { return (dir_.path() / "").string(); }

  // The failure of writing through `fileSystem`, or a failure of the test.
  Failure Fails(FileSystem& fileSystem) {
    return test_support::FailureOf(
        WriteOutputFile(fileSystem, Directory(), output_, "[1,3]\n", kNoun));
  }

  ScratchDir dir_;
  const std::string output_ = dir_ / "aConv.txt";
};

TEST_F(OutputFilesTest, NewAndReplacedOutputs) {
  Write("[1,3]\n");
  EXPECT_EQ(dir_.Read("aConv.txt"), "[1,3]\n");
  Write("[0,1,3]\n");
  EXPECT_EQ(dir_.Read("aConv.txt"), "[0,1,3]\n");
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"aConv.txt"});
}

// Each file of a group is flushed before it replaces its output, and each directory once after
// the renames; a file whose flush fails is reported and replaces nothing, the others go through.
TEST_F(OutputFilesTest, GroupsFlushEachFileAndEachDirectoryOnce) {
  fs::create_directory(dir_.path() / "sub");
  const std::string names[] = {dir_ / "aConv.txt", dir_ / "bConv.txt",
                               (dir_.path() / "sub" / "cConv.txt").string(), dir_ / "dConv.txt"};
  for (const std::string& name : names) {
    std::ofstream(name, std::ios::binary) << "earlier";
  }
  for (int failing = 1; failing <= 4; ++failing) {
    SCOPED_TRACE(failing);
    FaultyFileSystem fileSystem(Operation::kFlush, test_support::kSomeError, failing);
    OutputFiles files(fileSystem);
    for (const std::string& name : names) {
      ASSERT_TRUE(files.Add((fs::path(name).parent_path() / "").string(), name, "[" + name + "]",
                            {}, kNoun));
    }
    // Nothing is in place before the commit.
    for (const std::string& name : names) EXPECT_EQ(ReadFile(name), "earlier");
    const auto committed = files.Commit();
    ASSERT_EQ(committed.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      if (i + 1 == failing) {
        ASSERT_FALSE(committed[i]);
        EXPECT_EQ(committed[i].error().description(),
                  "Cannot write code list file '" + names[i] +
                      "': " + test_support::Describe(test_support::kSomeError));
        EXPECT_EQ(ReadFile(names[i]), "earlier");
      } else {
        EXPECT_TRUE(committed[i]) << committed[i].error().description();
        EXPECT_EQ(ReadFile(names[i]), "[" + names[i] + "]");
      }
    }
    EXPECT_EQ(fileSystem.flushes, 4);
    // The scratch folder and sub/, unless the one file of sub/ failed.
    EXPECT_EQ(fileSystem.directoryFlushes, failing == 3 ? 1 : 2);
    EXPECT_EQ(dir_.Entries(),
              (std::set<std::string>{"aConv.txt", "bConv.txt", "dConv.txt", "sub"}));
    for (const std::string& name : names) std::ofstream(name, std::ios::binary) << "earlier";
  }
}

// A directory that cannot be flushed: its renames may not survive, so its files are reported
// in place but not durable; the files of other directories are fine.
TEST_F(OutputFilesTest, AFailedDirectoryFlushFailsItsFiles) {
  fs::create_directory(dir_.path() / "sub");
  FaultyFileSystem fileSystem(Operation::kFlushDirectory, test_support::kSomeError, 1);
  OutputFiles files(fileSystem);
  ASSERT_TRUE(files.Add(Directory(), output_, "[1,3]\n", {}, kNoun));
  ASSERT_TRUE(files.Add((dir_.path() / "sub" / "").string(),
                        (dir_.path() / "sub" / "bConv.txt").string(), "[0,3]\n", {}, kNoun));
  ASSERT_TRUE(files.Add(Directory(), dir_ / "cConv.txt", "[3]\n", {}, kNoun));
  const auto committed = files.Commit();
  ASSERT_FALSE(committed[0]);
  EXPECT_EQ(committed[0].error().description(),
            "Code list file '" + output_ + "' is in place but may not survive a power cut: " +
                test_support::Describe(test_support::kSomeError));
  EXPECT_TRUE(committed[1]);
  EXPECT_FALSE(committed[2]);
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"aConv.txt", "cConv.txt", "sub"}));
}

// Abandoning a group, as when a batch stops, removes its temporary files and touches no output.
TEST_F(OutputFilesTest, AnAbandonedGroupLeavesNothing) {
  dir_.Write("aConv.txt", "earlier");
  {
    OutputFiles files(HostFileSystem());
    ASSERT_TRUE(files.Add(Directory(), output_, "[1,3]\n", {}, kNoun));
    ASSERT_TRUE(files.Add(Directory(), dir_ / "bConv.txt", "[1,3]\n", {}, kNoun));
  }
  EXPECT_EQ(dir_.Read("aConv.txt"), "earlier");
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"aConv.txt"});
}

// What a power cut leaves, in the memory model: every reported file holds its new content, and
// without flushes a replaced output would come back empty.
TEST(OutputFilesModel, ReportedFilesSurviveAPowerCut) {
  for (const Durability durability : {Durability::kDurable, Durability::kNotDurable}) {
    test_support::MemoryFileSystem fileSystem;
    OutputFiles files(fileSystem, durability);
    for (const char* name : {"/w/aConv.txt", "/w/bConv.txt"}) {
      fileSystem.files[name] = "earlier";
      fileSystem.durable[name] = "earlier";
      ASSERT_TRUE(files.Add("/w/", name, std::string("[") + name + "]", {}, kNoun));
    }
    for (const auto& committed : files.Commit()) EXPECT_TRUE(committed);
    for (const char* name : {"/w/aConv.txt", "/w/bConv.txt"}) {
      EXPECT_EQ(fileSystem.files[name], std::string("[") + name + "]");
      if (durability == Durability::kDurable) {
        EXPECT_EQ(fileSystem.durable[name], fileSystem.files[name]);
      } else {
        EXPECT_EQ(fileSystem.durable[name], "earlier");  // at best
      }
    }
  }
}

#ifndef _WIN32
mode_t Mode(const std::string& name) {
  struct stat status {};
  EXPECT_EQ(::lstat(name.c_str(), &status), 0) << name;
  return status.st_mode & 07777;
}

// The earlier output's permission bits survive: a private output stays private.
TEST_F(OutputFilesTest, ReplacingKeepsThePermissions) {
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
TEST_F(OutputFilesTest, NewOutputFollowsTheUmask) {
  const mode_t previous = ::umask(027);
  Write("[1,3]\n");
  ::umask(previous);
  EXPECT_EQ(Mode(output_), 0640);
}

// Owner and group are carried where the process may set them (as root here; as an unprivileged
// user the permission tests show the group carried and the owner left).
TEST_F(OutputFilesTest, ReplacingKeepsOwnerAndGroup) {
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
TEST_F(OutputFilesTest, SymbolicLinksAreWrittenThrough) {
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

TEST_F(OutputFilesTest, HardLinksKeepSharingTheContent) {
  dir_.Write("aConv.txt", "earlier");
  fs::create_hard_link(output_, dir_ / "other.txt");
  Write("[1,3]\n");
  EXPECT_EQ(dir_.Read("other.txt"), "[1,3]\n");
  EXPECT_EQ(fs::hard_link_count(output_), 2u);
}

// Another user's link is followed only to a file of that user: one planted in a shared folder
// cannot make the program write where its planter may not (as root here, who may write anywhere).
TEST_F(OutputFilesTest, OtherUsersLinksAreFollowedOnlyToTheirOwnFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
  constexpr uid_t kOther = 65534;
  const struct {
    const char* what;
    uid_t targetOwner;  // or 0 with no target at all
    bool target;
    bool followed;
  } cases[] = {
      {"to a file of root's", 0, true, false},
      {"to a file of the link's owner", kOther, true, true},
      {"to nothing", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(output_);
    fs::remove(dir_ / "secret");
    if (c.target) {
      dir_.Write("secret", "root's own");
      ASSERT_EQ(::chown((dir_ / "secret").c_str(), c.targetOwner, c.targetOwner), 0);
    }
    fs::create_symlink("secret", output_);
    ASSERT_EQ(::lchown(output_.c_str(), kOther, kOther), 0);
    const auto written = WriteOutputFile(HostFileSystem(), Directory(), output_, "[1,3]\n", kNoun);
    EXPECT_EQ(written.has_value(), c.followed);
    EXPECT_TRUE(fs::is_symlink(output_));
    if (c.followed) {
      EXPECT_EQ(dir_.Read("secret"), "[1,3]\n");
    } else {
      EXPECT_EQ(written.error().description(),
                "Cannot write code list file '" + output_ +
                    "': it is a symbolic link of user 65534, who owns neither this program's "
                    "process nor the file it leads to; not followed");
      EXPECT_EQ(fs::exists(dir_ / "secret"), c.target);
      if (c.target) {
        EXPECT_EQ(dir_.Read("secret"), "root's own");
      }
    }
  }
}

// Writing in place can fail only while writing; the failure names the output and leaves nothing
// beside it.
TEST_F(OutputFilesTest, FailuresWritingThrough) {
  dir_.Write("target.txt", "earlier");
  fs::create_symlink("target.txt", output_);
  for (const Operation operation :
       {Operation::kOpenInPlace, Operation::kTruncate, Operation::kWrite,
        Operation::kStartWriteback, Operation::kFlush, Operation::kCloseWritten}) {
    FaultyFileSystem fileSystem(operation, test_support::kSomeError);
    const Failure failure = Fails(fileSystem);
    EXPECT_EQ(failure.number(), test_support::kSomeError);
    EXPECT_EQ(failure.description(), "Cannot write code list file '" + output_ +
                                         "': " + test_support::Describe(test_support::kSomeError));
    EXPECT_TRUE(fs::is_symlink(output_));
    EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"aConv.txt", "target.txt"}));
  }
}

// A file system that, between the writer's look at the output's name and its open, points the
// link at the name elsewhere: what another user's loop does in a shared folder.
class SwappingFileSystem final : public ForwardingFileSystem {
 public:
  explicit SwappingFileSystem(std::function<void()> swap) : swap_(std::move(swap)) {}
  int OpenInPlace(Handle folder, const std::string& name, Handle& file) override {
    if (swap_) std::exchange(swap_, nullptr)();
    return ForwardingFileSystem::OpenInPlace(folder, name, file);
  }

 private:
  std::function<void()> swap_;
};

// An output is never written into a file it is made from, whichever name leads there: a link to
// the drawing at the output's name, there before the write or swapped in between the look and
// the open, is refused and the drawing left as it was.
TEST_F(OutputFilesTest, NeverIntoTheDrawingItIsMadeFrom) {
  const std::string drawing = dir_ / "a.txt";
  const std::string sources[] = {drawing};
  const auto write = [&](FileSystem& fileSystem) {
    return WriteOutputFile(fileSystem, Directory(), output_, "[1,3]\n", kNoun, Durability::kDurable,
                           MadeFrom{sources});
  };
  const std::string refusal = "Cannot write code list file '" + output_ + "': it is the file '" +
                              drawing + "' that it is made from, which it would replace";
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped in" : "there before");
    fs::remove(output_);
    dir_.Write("a.txt", " *\n**\n");
    dir_.Write("elsewhere.txt", "earlier");
    fs::create_symlink(swapped ? "elsewhere.txt" : "a.txt", output_);
    SwappingFileSystem fileSystem([&] {
      if (!swapped) return;
      fs::create_symlink("a.txt", dir_ / "swap");
      fs::rename(dir_ / "swap", output_);
    });
    const auto written = write(fileSystem);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().description(), refusal);
    EXPECT_EQ(dir_.Read("a.txt"), " *\n**\n");
    EXPECT_EQ(dir_.Read("elsewhere.txt"), "earlier");
  }
  // A second name of the drawing at the output's place.
  fs::remove(output_);
  fs::create_hard_link(drawing, output_);
  const auto written = write(HostFileSystem());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().description(), refusal);
  EXPECT_EQ(dir_.Read("a.txt"), " *\n**\n");
  // The drawing is a link to what stands at the output's name: replacing that would lose it.
  fs::remove(output_);
  fs::rename(drawing, output_);
  fs::create_symlink("aConv.txt", drawing);
  const auto replaced = write(HostFileSystem());
  ASSERT_FALSE(replaced);
  EXPECT_EQ(replaced.error().description(), "Cannot replace code list file '" + output_ +
                                                "': it is the file '" + drawing +
                                                "' that it is made from, which it would replace");
  EXPECT_EQ(dir_.Read("aConv.txt"), " *\n**\n");
}

// Running as root, another user's link that leads to that user's own file passes the look; the
// user then swaps in a link to root's file, or to a file of their choosing that does not exist,
// before the open. What was opened decides: root's file is left exactly as it was, not even
// emptied, and no file is created where the user chose.
TEST_F(OutputFilesTest, ALinkSwappedAfterTheLookIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
  constexpr uid_t kOther = 65534;
  for (const char* swappedTo : {"secret", "planted"}) {
    SCOPED_TRACE(swappedTo);
    fs::remove(output_);
    dir_.Write("theirs", "their own");
    ASSERT_EQ(::chown((dir_ / "theirs").c_str(), kOther, kOther), 0);
    dir_.Write("secret", "root's own");
    fs::create_symlink("theirs", output_);
    ASSERT_EQ(::lchown(output_.c_str(), kOther, kOther), 0);
    SwappingFileSystem fileSystem([&] {
      fs::create_symlink(swappedTo, dir_ / "swap");
      ASSERT_EQ(::lchown((dir_ / "swap").c_str(), kOther, kOther), 0);
      fs::rename(dir_ / "swap", output_);
    });
    const auto written = WriteOutputFile(fileSystem, Directory(), output_, "[1,3]\n", kNoun);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().description(),
              "Cannot write code list file '" + output_ +
                  "': it is a symbolic link of user 65534, who owns neither this program's "
                  "process nor the file it leads to; not followed");
    EXPECT_EQ(dir_.Read("secret"), "root's own");
    EXPECT_EQ(dir_.Read("theirs"), "their own");
    EXPECT_FALSE(fs::exists(dir_ / "planted"));
  }
}

// A link is resolved once, and its target opened without following a further link: a link to a
// link is refused, and what the second leads to is left as it was. A link to what is no file
// (a folder, named or ending in a separator, the root, a FIFO without a reader) is refused with
// the system's reason, and nothing is created anywhere.
TEST_F(OutputFilesTest, LinksToWhatIsNoFileAreRefused) {
  dir_.Write("target.txt", "earlier");
  fs::create_symlink("target.txt", dir_ / "middle");
  fs::create_directory(dir_ / "sub");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    const char* target;
    int error;
  } cases[] = {
      {"middle", ELOOP}, {"sub", EISDIR}, {"sub/", EISDIR}, {"/", EISDIR}, {"fifo", ENXIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    fs::remove(output_);
    fs::create_symlink(c.target, output_);
    const auto written = WriteOutputFile(HostFileSystem(), Directory(), output_, "[1,3]\n", kNoun);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().number(), c.error);
    EXPECT_EQ(dir_.Read("target.txt"), "earlier");
    EXPECT_EQ(dir_.Entries(),
              (std::set<std::string>{"aConv.txt", "fifo", "middle", "sub", "target.txt"}));
    EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
  }
}

// A file system that moves the output's folder away just before the files' flush, then fails it:
// the temporary files are removed from the folder they were made in, wherever it went.
class MovingFolder final : public ForwardingFileSystem {
 public:
  MovingFolder(fs::path from, fs::path to) : from_(std::move(from)), to_(std::move(to)) {}
  int Flush(Handle) override {
    if (!moved_) {
      fs::rename(from_, to_);
      fs::create_directory(from_);
      moved_ = true;
    }
    return EIO;
  }

 private:
  fs::path from_, to_;
  bool moved_ = false;
};

TEST_F(OutputFilesTest, TemporariesAreRemovedFromAFolderMovedAway) {
  const fs::path folder = dir_.path() / "out";
  fs::create_directory(folder);
  dir_.Write("out/aConv.txt", "earlier");
  MovingFolder fileSystem(folder, dir_.path() / "moved");
  OutputFiles files(fileSystem);
  const std::string directory = folder.string() + "/";
  ASSERT_TRUE(files.Add(directory, directory + "aConv.txt", "[1,3]\n", {}, kNoun));
  ASSERT_TRUE(files.Add(directory, directory + "bConv.txt", "[0,3]\n", {}, kNoun));
  for (const auto& outcome : files.Commit()) EXPECT_FALSE(outcome);
  std::set<std::string> moved;
  for (const auto& entry : fs::directory_iterator(dir_.path() / "moved"))
    moved.insert(entry.path().filename().string());
  EXPECT_EQ(moved, (std::set<std::string>{"aConv.txt"}));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(dir_.Read("moved/aConv.txt"), "earlier");
}
#endif

}  // namespace
}  // namespace glyphcast
