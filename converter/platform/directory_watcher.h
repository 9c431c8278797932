#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphcast {

/// Tells what happened to the files of watched folders, and to the folders themselves, without
/// polling: while nothing happens, the process sleeps. It also wakes for a request to stop
/// (Ctrl-C, SIGTERM, SIGHUP, a closed console), which it takes over from the default handling, so
/// that the program can end between two conversions.
class DirectoryWatcher {
 public:
  struct Change {
    enum class Kind {
      /// Written and closed, or renamed onto the name: a save is complete.
      kWritten,
      /// A new name: a file created (and maybe still being written), a hard or symbolic link.
      kCreated,
      /// Written, and still open for writing.
      kModified,
      /// Its permissions or other attributes changed (such as made readable again).
      kAttributes,
      /// Deleted, or renamed away.
      kRemoved,
      /// Changes were lost (too many at once): any file of the folder may have changed. No name.
      kLost,
      /// The folder itself was deleted or renamed, or is no longer watched. No name.
      kFolderGone,
    };
    std::size_t folder;
    std::string name;
    Kind kind = Kind::kWritten;
  };

  enum class Wake { kChanges, kTimeout, kStop };

  virtual ~DirectoryWatcher() = default;

  /// Starts watching the folder `folder` (a path; "." for the current folder). Its changes carry
  /// `id`, which must not be watched already. Returns 0 or the platform's error number.
  virtual int Watch(const std::string& folder, std::size_t id) = 0;

  /// Stops watching the folder `id`; nothing more comes from it.
  virtual void Unwatch(std::size_t id) = 0;

  /// Waits until there are changes, `timeout` has passed (without one, it waits for ever) or the
  /// process is asked to stop, and appends every change that has arrived to `changes`.
  virtual Wake Wait(std::optional<std::chrono::milliseconds> timeout,
                    std::vector<Change>& changes) = 0;

  /// True once the process was asked to stop; never waits.
  virtual bool StopRequested() = 0;

  /// The time that the waits are measured in: the steady clock, where the changes are real; a
  /// test's watcher keeps a time of its own, which a timeout moves on without sleeping.
  virtual std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

  /// How long a file must stay unchanged before it is converted: none where one save gives one
  /// kWritten, some milliseconds where the platform reports every write of a save on its own.
  virtual std::chrono::milliseconds Settle() const = 0;
};

/// The watcher of the host (inotify on Linux, ReadDirectoryChangesW on Windows), or nothing with
/// `error` set.
std::unique_ptr<DirectoryWatcher> HostDirectoryWatcher(int& error);

/// A system limit of the host's watching that the user can raise.
enum class WatchLimit { kNone, kWatches, kInstances };

/// Which limit, if any, an error of HostDirectoryWatcher() (`starting`) or of Watch() means.
/// Looked at when the error happens: it may ask the system about its state.
WatchLimit WatchLimitOf(int error, bool starting);

}  // namespace glyphcast
