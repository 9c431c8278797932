#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "failure.h"
#include "file_system.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

// A stop asked for before a wait for a FIFO's writer starts ends the wait too: a signal handled
// just before it must not be lost, or the program would wait for ever. In a child process, for
// the stop lasts as long as the process does.
TEST(PosixFileSystemTest, AStopAskedBeforeAWaitEndsIt) {
  test_support::ScratchDir dir{/*enter=*/true};
  ASSERT_EQ(::mkfifo("waiting.txt", 0600), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StopWaiting();
    FileSystem::Handle file{};
    const int error = HostFileSystem().OpenForReading("waiting.txt", file);
    ::_exit(error == InterruptedNumber() ? 0 : 1);
  }
  // Were the stop lost, the child would wait for a writer: one comes after a while, so that the
  // child ends (with 1) rather than hang the test.
  int status = 0;
  pid_t ended = 0;
  for (int tries = 0; tries < 100 && ended == 0; ++tries) {
    ended = ::waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (ended == 0) {
    const int writer = ::open("waiting.txt", O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      EXPECT_EQ(::write(writer, "*", 1), 1);
      ::close(writer);
    }
    ended = ::waitpid(child, &status, 0);
  }
  ASSERT_EQ(ended, child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the wait did not end at the stop";
}

// Whether the process `child` waits in the open of a FIFO for its other end, by where it waits in
// the kernel (its wchan; "0" while it runs, or where the kernel does not tell).
bool WaitsForPartner(pid_t child) {
  char name[64];
  std::snprintf(name, sizeof name, "/proc/%d/wchan", static_cast<int>(child));
  std::string seen;
  std::getline(std::ifstream(name), seen);
  return seen == "wait_for_partner" || seen == "fifo_open";
}

// A regular file is what a reader that must never wait takes; at a FIFO it opens neither end,
// so that a writer waiting there goes on waiting, for the reader that comes in its turn, rather
// than write into a pipe closed at once.
TEST(PosixFileSystemTest, OpeningOnlyRegularFilesLeavesAFifosWriterWaiting) {
  test_support::ScratchDir dir{/*enter=*/true};
  ASSERT_EQ(::mkfifo("busy.txt", 0600), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = ::open("busy.txt", O_WRONLY);
    ::_exit(fd >= 0 && ::write(fd, "*", 1) == 1 ? 0 : 1);
  }
  bool waiting = false;
  for (int tries = 0; tries < 400 && !(waiting = WaitsForPartner(writer)); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (!waiting) {
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    GTEST_SKIP() << "the kernel does not show where the writer waits";
  }

  FileSystem::Handle file{};
  bool regular = true;
  EXPECT_EQ(HostFileSystem().OpenRegularForReading("busy.txt", file, regular), 0);
  EXPECT_FALSE(regular);
  // Nothing can end its wait but a reader's open: one would have ended it already.
  EXPECT_TRUE(WaitsForPartner(writer)) << "the writer was let go";

  // The reader in its turn gets what the writer wrote.
  const int reader = ::open("busy.txt", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pollfd wanted{reader, POLLIN, 0};
  char got = 0;
  EXPECT_EQ(::poll(&wanted, 1, 10000), 1);
  EXPECT_EQ(::read(reader, &got, 1), 1);
  EXPECT_EQ(got, '*');
  ::close(reader);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer's write failed";
}

// A regular file, and a link to one, are opened for reading as usual.
TEST(PosixFileSystemTest, OpeningOnlyRegularFilesReadsAFile) {
  test_support::ScratchDir dir{/*enter=*/true};
  dir.Write("a.txt", "*\n");
  ASSERT_EQ(::symlink("a.txt", "link.txt"), 0);
  for (const char* name : {"a.txt", "link.txt"}) {
    SCOPED_TRACE(name);
    FileSystem::Handle file{};
    bool regular = false;
    ASSERT_EQ(HostFileSystem().OpenRegularForReading(name, file, regular), 0);
    ASSERT_TRUE(regular);
    char buffer[8];
    std::size_t got = 0;
    EXPECT_EQ(HostFileSystem().Read(file, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "*\n");
    EXPECT_EQ(HostFileSystem().Close(file), 0);
  }
  FileSystem::Handle file{};
  bool regular = false;
  EXPECT_NE(HostFileSystem().OpenRegularForReading("missing.txt", file, regular), 0);
}

}  // namespace
}  // namespace glyphcast
