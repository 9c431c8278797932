#include "read_ahead.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform.h"
#include "scratch_dir.h"
#include "stop_request.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#endif

namespace glyphcast {
namespace {

// The drawing of `n` rows of `n + 1` set cells, with the code list that a conversion writes.
struct Numbered {
  std::string drawing;
  std::string codes;
};
Numbered DrawingOf(int n) {
  Numbered made{{}, "["};
  for (int row = 0; row < n; ++row) {
    made.drawing.append(static_cast<std::size_t>(n) + 1, '*').push_back('\n');
    for (int cell = 0; cell <= n; ++cell) made.codes.append("1,");
    made.codes.append(row + 1 < n ? "2," : "3]");
  }
  made.codes = test_support::Line(made.codes);
  return made;
}

class ReadAheadTest : public ::testing::Test {
 protected:
  // Writes drawings 1 to `count` as d1.txt, d2.txt, ... and returns their names.
  std::vector<std::string> WriteDrawings(int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "d%d.txt", n);
      names.emplace_back(name);
      dir_.Write(names.back(), DrawingOf(n).drawing);
    }
    return names;
  }

  static std::vector<std::string_view> Views(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
  }

  test_support::ScratchDir dir_{/*enter=*/true};
};

// More drawings than the thread goes ahead by, each different: every output comes in the order
// asked, with the codes a conversion writes.
TEST_F(ReadAheadTest, GivesEachOutputInOrder) {
  const std::vector<std::string> names = WriteDrawings(40);
  ReadAhead ahead(Views(names), HostFileSystem(), OutputRule{});
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(names[static_cast<std::size_t>(n) - 1]);
    std::optional<PreparedOutput> next = ahead.Next();
    ASSERT_TRUE(next.has_value());
    ASSERT_TRUE(std::holds_alternative<Converted>(next->outcome));
    EXPECT_EQ(next->content, DrawingOf(n).codes);
  }
}

// A failure and an illegal character are outcomes like any other, in their turn; a name that
// is not a regular file when its turn comes is handed back, never opened or waited for.
TEST_F(ReadAheadTest, HandsBackWhatIsNoRegularFile) {
  std::vector<std::string> names = WriteDrawings(2);
  dir_.Write("bad.txt", "*?\n");
  std::filesystem::create_directory("folder.txt");
  names.insert(names.begin() + 1, {"missing.txt", "bad.txt", "folder.txt"});
#ifndef _WIN32
  // Nobody writes it: a wait for its writer would never end.
  ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
  names.insert(names.begin() + 1, "fifo.txt");
#endif
  ReadAhead ahead(Views(names), HostFileSystem(), OutputRule{});
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::optional<PreparedOutput> next = ahead.Next();
#ifdef _WIN32
    // A folder cannot be opened as a file there: the failure a conversion meets too.
    const bool handedBack = false;
#else
    const bool handedBack = name == "fifo.txt" || name == "folder.txt";
#endif
    if (handedBack) {
      EXPECT_FALSE(next.has_value());
      continue;
    }
    ASSERT_TRUE(next.has_value());
    if (name == "missing.txt" || name == "folder.txt") {
      EXPECT_TRUE(std::holds_alternative<Failure>(next->outcome));
    } else if (name == "bad.txt") {
      ASSERT_TRUE(std::holds_alternative<IllegalCharacter>(next->outcome));
      EXPECT_EQ(std::get<IllegalCharacter>(next->outcome).character, U'?');
    } else {
      EXPECT_TRUE(std::holds_alternative<Converted>(next->outcome));
    }
  }
}

// With the plan's outputs, each drawing whose output's place is empty comes with the look that
// found it so, made by the thread (the writing need not look again); one that found an earlier
// output there, or made without the plan, with none.
TEST_F(ReadAheadTest, LooksAtThePlannedOutputs) {
  const std::vector<std::string> names = WriteDrawings(3);
  dir_.Write("d2Conv.txt", "old\n");
  std::vector<PlannedOutput> plans;
  for (const std::string& name : names) {
    auto place = PlaceOutput(name, HostFileSystem(), HostRules(), OutputRule{});
    ASSERT_TRUE(place);
    plans.push_back({*place, {}});
  }
  ReadAhead ahead(Views(names), HostFileSystem(), OutputRule{}, {&plans[0], &plans[1], nullptr});
  for (const bool empty : {true, false, false}) {
    std::optional<PreparedOutput> next = ahead.Next();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->placeEmpty, empty);
  }
}

// A batch that stops early (an illegal character, a request to stop) leaves the rest untaken:
// the thread, waiting for room or reading, ends with it.
TEST_F(ReadAheadTest, EndsWithWhatIsLeftUntaken) {
  const std::vector<std::string> names = WriteDrawings(40);
  ReadAhead ahead(Views(names), HostFileSystem(), OutputRule{});
  for (int n = 1; n <= 3; ++n) {
    std::optional<PreparedOutput> next = ahead.Next();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->content, DrawingOf(n).codes);
  }
}

#ifndef _WIN32
// The thread takes no signal: a request to stop goes to the thread that may be waiting for a
// FIFO's writer, and ends that wait.
TEST(StartThreadWithoutStopsTest, HoldsEverySignalBack) {
  bool blocked = false;
  StartThreadWithoutStops([&] {
    sigset_t mask;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    blocked = sigismember(&mask, SIGTERM) == 1 && sigismember(&mask, SIGINT) == 1 &&
              sigismember(&mask, SIGHUP) == 1;
  }).join();
  EXPECT_TRUE(blocked);
  // The starting thread's own mask is as it was.
  sigset_t mask;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_EQ(sigismember(&mask, SIGTERM), 0);
}
#endif

}  // namespace
}  // namespace glyphcast
