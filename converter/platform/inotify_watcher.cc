#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "directory_watcher.h"

namespace glyphcast {
namespace {

using Kind = DirectoryWatcher::Change::Kind;

// inotify says when a written file is closed (IN_CLOSE_WRITE) and when a file is renamed onto a
// name (IN_MOVED_TO): exactly one kWritten for each way an editor saves, so nothing needs
// settling. The other events tell of saves that no editor makes (a hard link), of a file made
// readable again, of a drawing gone, and of the folder itself gone.
constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_MODIFY | IN_ATTRIB |
                                  IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF |
                                  IN_ONLYDIR;

class InotifyWatcher final : public DirectoryWatcher {
 public:
  int Start() {
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) return errno;
    // The signals that ask to stop are taken from a descriptor beside inotify's, not by a
    // handler: they cannot interrupt a conversion, and the wait sees them at once.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
      // A signal that the caller ignores (nohup) stays ignored: blocked, it would be queued for
      // the descriptor instead of dropped.
      struct sigaction before {};
      if (::sigaction(stop, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
      sigaddset(&stops, stop);
    }
    if (::sigprocmask(SIG_BLOCK, &stops, nullptr) != 0) return errno;
    signals_ = ::signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC);
    // A reader of the messages that goes away must not end the watch at the next save without a
    // word: writing fails instead, and the watch ends on it.
    ::signal(SIGPIPE, SIG_IGN);
    return signals_ < 0 ? errno : 0;
  }

  ~InotifyWatcher() override {
    if (inotify_ >= 0) ::close(inotify_);
    if (signals_ >= 0) ::close(signals_);
  }

  int Watch(const std::string& folder, std::size_t id) override {
    const int watch = ::inotify_add_watch(inotify_, folder.c_str(), kEvents);
    if (watch < 0) return errno;
    // The same folder under another name gives the same watch: the last id wins.
    folders_[watch] = id;
    return 0;
  }

  void Unwatch(std::size_t id) override {
    for (auto at = folders_.begin(); at != folders_.end();) {
      if (at->second == id) {
        // Its IN_IGNORED and anything still queued for it find no folder and are dropped.
        ::inotify_rm_watch(inotify_, at->first);
        at = folders_.erase(at);
      } else {
        ++at;
      }
    }
  }

  Wake Wait(std::optional<std::chrono::milliseconds> timeout,
            std::vector<Change>& changes) override {
    pollfd sources[] = {{inotify_, POLLIN, 0}, {signals_, POLLIN, 0}};
    const int wait = timeout ? static_cast<int>(timeout->count()) : -1;
    int ready;
    do {
      ready = ::poll(sources, 2, wait);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return Wake::kStop;  // nothing to wait with any more
    if (sources[1].revents != 0) return Wake::kStop;
    if (ready == 0) return Wake::kTimeout;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        at += sizeof(inotify_event) + event->len;
        Take(*event, changes);
      }
    }
    return Wake::kChanges;
  }

  bool StopRequested() override {
    pollfd source{signals_, POLLIN, 0};
    return ::poll(&source, 1, 0) > 0;
  }

  std::chrono::milliseconds Settle() const override { return std::chrono::milliseconds(0); }

 private:
  void Take(const inotify_event& event, std::vector<Change>& changes) {
    if (event.mask & IN_Q_OVERFLOW) {
      for (const auto& [watch, folder] : folders_) changes.push_back({folder, {}, Kind::kLost});
      return;
    }
    const auto folder = folders_.find(event.wd);
    if (folder == folders_.end()) return;
    if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
      changes.push_back({folder->second, {}, Kind::kFolderGone});
      return;
    }
    if (event.len == 0) return;
    Kind kind;
    if (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
      kind = Kind::kWritten;
    } else if (event.mask & IN_CREATE) {
      kind = Kind::kCreated;
    } else if (event.mask & IN_MODIFY) {
      kind = Kind::kModified;
    } else if (event.mask & IN_ATTRIB) {
      kind = Kind::kAttributes;
    } else if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
      kind = Kind::kRemoved;
    } else {
      return;
    }
    changes.push_back({folder->second, std::string(event.name), kind});
  }

  int inotify_ = -1;
  int signals_ = -1;
  std::map<int, std::size_t> folders_;
};

}  // namespace

WatchLimit WatchLimitOf(int error, bool starting) {
  // inotify reports its own limits with the numbers of other conditions: the watches with
  // ENOSPC, the instances with EMFILE, which the process's own limit of open files gives too.
  if (!starting) return error == ENOSPC ? WatchLimit::kWatches : WatchLimit::kNone;
  if (error != EMFILE) return WatchLimit::kNone;
  const int spare = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (spare < 0) return WatchLimit::kNone;
  ::close(spare);
  return WatchLimit::kInstances;
}

std::unique_ptr<DirectoryWatcher> HostDirectoryWatcher(int& error) {
  auto watcher = std::make_unique<InotifyWatcher>();
  error = watcher->Start();
  if (error != 0) return nullptr;
  return watcher;
}

}  // namespace glyphcast
