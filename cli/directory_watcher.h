#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphcast {

/// Tells which files of watched folders were saved, without polling: while nothing happens, the
/// process sleeps. It also wakes for a request to stop (Ctrl-C, SIGTERM, a closed console), which
/// it takes over from the default handling, so that the program can end between two conversions.
class DirectoryWatcher {
 public:
  /// A file of a watched folder that was written and closed, or renamed onto its name. An empty
  /// `name` means that changes were lost (too many at once): any file of the folder may have
  /// changed.
  struct Change {
    std::size_t folder;
    std::string name;
  };

  enum class Wake { kChanges, kTimeout, kStop };

  virtual ~DirectoryWatcher() = default;

  /// Starts watching the folder `folder` (a path; "." for the current folder). Its changes carry
  /// `id`. Returns 0 or the platform's error number.
  virtual int Watch(const std::string& folder, std::size_t id) = 0;

  /// Waits until there are changes, `timeout` has passed (without one, it waits for ever) or the
  /// process is asked to stop, and appends every change that has arrived to `changes`.
  virtual Wake Wait(std::optional<std::chrono::milliseconds> timeout,
                    std::vector<Change>& changes) = 0;

  /// How long a file must stay unchanged before it is converted: none where one save gives one
  /// change, some milliseconds where the platform reports every write of a save on its own.
  virtual std::chrono::milliseconds Settle() const = 0;
};

/// The watcher of the host (inotify on Linux, ReadDirectoryChangesW on Windows), or nothing with
/// `error` set.
std::unique_ptr<DirectoryWatcher> HostDirectoryWatcher(int& error);

}  // namespace glyphcast
