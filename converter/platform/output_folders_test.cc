// Making the outputs' folder and those on its way, each made durable in its parent.
#include "output_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "faulty_file_system.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using test_support::FaultyFileSystem;
using test_support::ScratchDir;
using Operation = FaultyFileSystem::Operation;

TEST(OutputFoldersTest, MakesEveryMissingFolderOnTheWay) {
  const ScratchDir dir;
  FaultyFileSystem host(Operation::kNone, 0);
  const std::string sep(1, test_support::kSeparator);
  // A doubled separator is no folder of its own; a folder that is there is taken as it is.
  const std::string deep = dir / ("a" + sep + sep + "b" + sep + "c" + sep);
  ASSERT_TRUE(MakeOutputFolders(host, deep));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"a"});
  EXPECT_TRUE(MakeOutputFolders(host, deep));
  EXPECT_TRUE(MakeOutputFolders(host, dir / ("a" + sep)));
  EXPECT_EQ(FlushParentOf(host, dir / "a"), 0);
}

TEST(OutputFoldersTest, FailsNamingTheWholeFolder) {
  const ScratchDir dir;
  const std::string sep(1, test_support::kSeparator);
  dir.Write("file", "x");
  FaultyFileSystem host(Operation::kNone, 0);
  // A file on the way is no folder to make anything in.
  const std::string through = dir / ("file" + sep + "new" + sep);
  const auto blocked = MakeOutputFolders(host, through);
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().description().rfind("Cannot create the folder '" + through + "': ", 0),
            0u)
      << blocked.error().description();

  // The second folder fails: the first stays made, and the failure names the whole folder.
  const ScratchDir entered(true);
  FaultyFileSystem secondFails(Operation::kMakeFolder, test_support::kSomeError, 2);
  const std::string two = "one" + sep + "two" + sep;
  const auto failed = MakeOutputFolders(secondFails, two);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().number(), test_support::kSomeError);
  EXPECT_EQ(failed.error().description(), "Cannot create the folder '" + two + "': " +
                                              test_support::Describe(test_support::kSomeError));
  EXPECT_TRUE(std::filesystem::is_directory("one"));
  EXPECT_FALSE(std::filesystem::exists("one/two"));

  // A folder made but not made durable in its parent is a failure too.
  FaultyFileSystem unflushed(Operation::kFlushDirectory, test_support::kSomeError);
  const auto undurable = MakeOutputFolders(unflushed, "three" + sep);
  ASSERT_FALSE(undurable);
  EXPECT_EQ(undurable.error().number(), test_support::kSomeError);
  EXPECT_TRUE(std::filesystem::is_directory("three"));
  EXPECT_EQ(FlushParentOf(unflushed, "three"), test_support::kSomeError);
}

}  // namespace
}  // namespace glyphcast
