#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "directory_watcher.h"

namespace glyphcast {

// A watcher that plays a script: each step saves files, as an editor would, and hands over the
// changes the real watcher would report. A step without a time runs at the next Wait() without
// a timeout; a step `after` some time runs that long after the step before, at the Wait() whose
// timeout reaches it (or the next one without). A Wait() with a timeout that no step reaches
// moves the watch's time (Now()) on by that much at once, as nothing happens meanwhile. After
// the last step it asks to stop.
class ScriptedWatcher final : public DirectoryWatcher {
 public:
  struct Step {
    std::function<void()> save;
    std::vector<Change> changes;
    std::optional<std::chrono::milliseconds> after = std::nullopt;
  };

  int Watch(const std::string& folder, std::size_t id) override {
    if (watchError != 0) return watchError;
    if (failingWatches > 0) {
      --failingWatches;
      return ENOENT;
    }
    watched.emplace_back(folder, id);
    return 0;
  }
  void Unwatch(std::size_t) override {}
  bool StopRequested() override { return false; }
  Wake Wait(std::optional<std::chrono::milliseconds> timeout,
            std::vector<Change>& changes) override {
    ++waits;
    if (!script.empty() && script.front().after) {
      const auto at = last_ + *script.front().after;
      if (!timeout || now_ + *timeout >= at) return Play(std::max(now_, at), changes);
    }
    if (timeout) {
      // The time passes at once: no test sleeps through a settling time.
      now_ += *timeout;
      return Wake::kTimeout;
    }
    if (script.empty()) return Wake::kStop;
    return Play(now_, changes);
  }
  std::chrono::milliseconds Settle() const override { return settle; }
  std::chrono::steady_clock::time_point Now() override { return now_; }

  std::deque<Step> script;
  int watchError = 0;
  // How many watches fail, as of a folder not there yet, before they succeed again.
  int failingWatches = 0;
  // As the platform's watcher would have it.
  std::chrono::milliseconds settle{0};
  // The watch's time, which only a timeout or a timed step moves.
  std::chrono::steady_clock::time_point now_;
  std::vector<std::pair<std::string, std::size_t>> watched;
  // How often the watch waited: a watch that has settled waits once a step.
  int waits = 0;

 private:
  Wake Play(std::chrono::steady_clock::time_point at, std::vector<Change>& changes) {
    now_ = last_ = at;
    Step step = std::move(script.front());
    script.pop_front();
    if (step.save) step.save();
    changes = step.changes;
    return Wake::kChanges;
  }

  std::chrono::steady_clock::time_point last_;
};

}  // namespace glyphcast
