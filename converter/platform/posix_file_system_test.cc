#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

}  // namespace
}  // namespace glyphcast
