#include "watch_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform.h"
#include "scratch_dir.h"
#include "scripted_watcher.h"

namespace glyphcast {
namespace {

using Kind = DirectoryWatcher::Change::Kind;
using std::chrono::milliseconds;

// A client that makes nothing and records what the engine asks of it, with the watch's time.
class RecordingClient final : public WatchClient {
 public:
  explicit RecordingClient(ScriptedWatcher& watcher) : watcher_(watcher) {}

  void Refuse(const Failure&) override { events.push_back("refused"); }
  void CannotWatch(const std::string& folder, int) override {
    events.push_back("cannot watch " + folder);
  }
  void Started(const std::vector<std::string>& names) override { names_ = &names; }
  void WatchingAgain(const std::string& folder) override { events.push_back("again " + folder); }
  void CannotWatchAgain(const std::string& folder, int) override {
    events.push_back("not yet " + folder);
  }
  bool Missing(std::size_t target, WatchOccasion, bool) override {
    events.push_back("missing " + (*names_)[target] + At());
    return true;
  }
  WatchMade Make(std::size_t target, WatchOccasion occasion, bool holdFailure) override {
    const char* why = occasion == WatchOccasion::kStart   ? "start"
                      : occasion == WatchOccasion::kEvent ? "event"
                                                          : "retry";
    events.push_back(std::string(why) + " " + (*names_)[target] + At());
    return failing && holdFailure ? WatchMade::kHeld : WatchMade::kDone;
  }

  std::vector<std::string> events;
  bool failing = false;

 private:
  std::string At() const {
    return " @" + std::to_string(std::chrono::duration_cast<milliseconds>(
                                     watcher_.Now() - std::chrono::steady_clock::time_point())
                                     .count());
  }

  ScriptedWatcher& watcher_;
  const std::vector<std::string>* names_ = nullptr;
};

class WatchEngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> Run(const std::vector<WatchTarget>& targets) {
    WatchEngine engine(HostFileSystem(), watcher_, client_);
    EXPECT_TRUE(engine.Start(targets));
    engine.Run();
    return client_.events;
  }

  test_support::ScratchDir dir_{/*enter=*/true};
  ScriptedWatcher watcher_;
  RecordingClient client_{watcher_};
};

// A folder target is made for the changes of the entries it takes, each when its kind settles
// (at once for a save, 20 ms after a name created, 50 ms after one removed), once for many
// changes together, and never for a file still open for writing or an entry it does not take.
TEST_F(WatchEngineTest, AFolderTargetIsMadeForTheEntriesItTakes) {
  std::filesystem::create_directory("font");
  const WatchTarget font{"font", [](std::string_view entry) { return entry.front() == 'U'; }};
  watcher_.script = {
      {{}, {{0, "U+0041.txt"}, {0, "U+0042.txt"}, {0, "U+0041.txt", Kind::kAttributes}}},
      {{}, {{0, "notes.md"}, {0, "U+0041.txt", Kind::kModified}}},
      {{}, {{0, "U+0043.txt", Kind::kCreated}}},
      {{}, {{0, "U+0043.txt", Kind::kRemoved}}},
      {{}, {{0, "", Kind::kLost}}},
  };
  EXPECT_EQ(Run({font}),
            (std::vector<std::string>{"start font @0", "event font @0", "event font @20",
                                      "event font @70", "event font @70"}));
  ASSERT_EQ(watcher_.watched.size(), 1u);
  EXPECT_EQ(watcher_.watched[0].first, "font");
}

// A failure held back is tried again once the target has been quiet 100 ms, and then stands; a
// change meanwhile makes the held failure the past. A file named twice is one target.
TEST_F(WatchEngineTest, AHeldFailureIsTriedAgainOnceQuiet) {
  dir_.Write("a.txt", "*");
  client_.failing = true;
  watcher_.script = {
      {{}, {{0, "a.txt"}}, milliseconds(50)},
      {{}, {{0, "a.txt"}}, milliseconds(50)},
  };
  const std::string twice = std::string(".") + test_support::kSeparator + "a.txt";
  EXPECT_EQ(Run({{"a.txt", {}}, {twice, {}}}),
            (std::vector<std::string>{"start a.txt @0", "event a.txt @50", "event a.txt @100",
                                      "retry a.txt @200"}));
}

// A folder that is gone is looked for every 250 ms, said once not to be back yet and once to be
// watched again, and its targets are looked at then.
TEST_F(WatchEngineTest, AGoneFolderIsLookedForEvery250Ms) {
  std::filesystem::create_directory("font");
  const WatchTarget font{"font", [](std::string_view) { return true; }};
  watcher_.script = {{[&] { watcher_.failingWatches = 3; }, {{0, "", Kind::kFolderGone}}}};
  EXPECT_EQ(Run({font}), (std::vector<std::string>{"start font @0", "not yet font", "again font",
                                                   "event font @750"}));
}

}  // namespace
}  // namespace glyphcast
