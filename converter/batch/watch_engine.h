#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory_watcher.h"
#include "failure.h"
#include "file_system.h"

namespace glyphcast {

/// What a watch follows: a file (a drawing, a font file), or the entries of a folder that
/// `takes` (a font folder's glyphs and its description).
struct WatchTarget {
  /// As typed.
  std::string name;
  /// For a folder: whether a change of its entry `entry` (as the platform compares names) may
  /// change what is made of it; none for a file.
  std::function<bool(std::string_view entry)> takes;
};

/// Why a target is made now: at the start, after its changes settled, or again once quiet after
/// a failure that was held back.
enum class WatchOccasion { kStart, kEvent, kRetry };

/// What came of making a target.
enum class WatchMade {
  /// Nothing was tried (the batch's rules say so).
  kNothing,
  /// Made, or its failure reported.
  kDone,
  /// It failed, and the failure was held back, not reported: it stands only if it stands again
  /// once the file is quiet.
  kHeld,
};

/// The caller's part of a watch: making each target and saying what happens, as the front end
/// says it. The engine decides when, and never shows anything itself.
class WatchClient {
 public:
  virtual ~WatchClient() = default;
  /// A name that cannot be watched: it has no file part.
  virtual void Refuse(const Failure& refusal) = 0;
  /// The folder `folder` (as watched) cannot be watched: `error` is the platform's number.
  virtual void CannotWatch(const std::string& folder, int error) = 0;
  /// Every folder is watched, and the first makes come next: `names` are the targets taken, as
  /// numbered from now on (WatchEngine::Names(), which outlives the watch).
  virtual void Started(const std::vector<std::string>& names) = 0;
  /// The files may have changed since the last makes: rules looked at once a wake (the batch's
  /// plan) are looked at anew before the next make.
  virtual void Woken() {}
  /// The folder `folder`, gone, is watched again at its name.
  virtual void WatchingAgain(const std::string& folder) = 0;
  /// The folder `folder` is gone and cannot be watched again yet, for `error`; said once until
  /// it is back.
  virtual void CannotWatchAgain(const std::string& folder, int error) = 0;
  /// The file target `target` is not there. `gone` tells that it was already missing at the
  /// last look. Returns whether it is gone now (false where nothing of it is the target's
  /// business, so that its coming back is not news).
  virtual bool Missing(std::size_t target, WatchOccasion occasion, bool gone) = 0;
  /// Makes the target `target`; with `holdFailure`, a failure is not reported but returned as
  /// kHeld, to be tried again once quiet.
  virtual WatchMade Make(std::size_t target, WatchOccasion occasion, bool holdFailure) = 0;
  /// True once nothing more is to be made (nobody reads the reports any more).
  virtual bool Finished() { return false; }
};

/// Watch mode's engine, for drawings and fonts alike: watches the folders of the targets, one
/// watch a folder however it is named, since editors save by renaming a new file over the old
/// one; makes each target once, then again each time it is saved, until the process is asked to
/// stop. A change of any other file of a folder (an output, a temporary file) is not looked at.
/// How long it waits after each kind of change is measured (see docs/development.md); its time is
/// the watcher's (DirectoryWatcher::Now), which a test's watcher moves itself.
class WatchEngine {
 public:
  WatchEngine(FileSystem& fileSystem, DirectoryWatcher& watcher, WatchClient& client);
  ~WatchEngine();
  WatchEngine(const WatchEngine&) = delete;
  WatchEngine& operator=(const WatchEngine&) = delete;

  /// Takes the targets, watches their folders and makes each once; false when a folder cannot
  /// be watched at all. A file named twice (by what it is) is watched once: the targets are
  /// numbered in the order taken, as Names() lists them.
  bool Start(const std::vector<WatchTarget>& targets);

  /// The names of the targets taken, in order.
  const std::vector<std::string>& Names() const { return names_; }

  /// Makes what is saved until the process is asked to stop, or the client is finished.
  void Run();

 private:
  class State;
  std::vector<std::string> names_;
  std::unique_ptr<State> state_;
};

}  // namespace glyphcast
