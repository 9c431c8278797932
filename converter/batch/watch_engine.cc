#include "watch_engine.h"

#include <algorithm>
#include <utility>

#include "failure.h"
#include "naming.h"

namespace glyphcast {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = DirectoryWatcher::Change::Kind;
using std::chrono::milliseconds;

// How long to wait after the events that do not end a save (measured: see docs/development.md).
// A file created, hard-linked or symbolically linked: a writer that creates a file writes into
// it within microseconds, and its close ends the wait at once.
constexpr milliseconds kCreateSettle{20};
// Written and still open: its close ends the wait; this is for a writer that never closes.
constexpr milliseconds kModifySettle{500};
// Removed or moved away: an editor that renames the old file aside puts the new one in place
// within a millisecond or two.
constexpr milliseconds kGoneSettle{50};
// A make that failed while the file may still be in the middle of a save: the failure stands
// only if the file stays quiet this long and fails again.
constexpr milliseconds kErrorSettle{100};
// A watched folder that is gone: how often to look for it again.
constexpr milliseconds kFolderRetry{250};

struct Folder {
  std::string path;  // as watched: "." or a path ending in a separator, or a folder target's name
  FileSystem::FileId id;
  bool watched = false;
  // Its failure to come back was reported.
  bool reported = false;
  Clock::time_point retry;
};

struct Watched {
  std::string name;  // as typed
  std::size_t folder;
  // A folder target: which of its entries count (the folder `folder` is the target itself).
  std::function<bool(std::string_view)> takes;
  std::string file;  // a file target's name in its folder, as the platform compares names
  // Where the data of a file that is a symbolic link lives, when that is another place.
  std::optional<std::size_t> targetFolder;
  std::string targetFile;  // as the platform compares names

  std::optional<Clock::time_point> due;
  // A save was written since the last make (else only weaker signs: a new name, changed
  // attributes, lost events), so it is made whatever its status says.
  bool written = false;
  // A writer has it open: only its close (or kModifySettle of quiet) ends the wait.
  bool writing = false;
  // The only sign is a new name, which an empty file does not fill yet.
  bool createdOnly = false;
  bool gone = false;
  // The status at the last make: unchanged, a weak sign makes nothing.
  std::optional<FileSystem::Status> last;
  // A failure held back, and until when.
  bool held = false;
  Clock::time_point heldUntil;
};

}  // namespace

class WatchEngine::State {
 public:
  State(FileSystem& fileSystem, DirectoryWatcher& watcher, WatchClient& client,
        std::vector<std::string>& names)
      : fileSystem_(fileSystem), watcher_(watcher), client_(client), names_(names) {}

  bool Start(const std::vector<WatchTarget>& targets);
  void Run();

 private:
  std::optional<std::size_t> FolderOf(const std::string& path);
  void OnChange(const DirectoryWatcher::Change& change, Clock::time_point now);
  void OnFolderGone(std::size_t folder, Clock::time_point now);
  void Rewatch(std::size_t folder, Clock::time_point now);
  void Mark(Watched& target, Kind kind, Clock::time_point now);
  void Process(std::size_t index, WatchOccasion occasion, Clock::time_point now);
  void Hold(Watched& target, WatchMade made, Clock::time_point now);
  void Follow(Watched& target);
  std::optional<Clock::time_point> NextDeadline() const;

  FileSystem& fileSystem_;
  DirectoryWatcher& watcher_;
  WatchClient& client_;
  std::vector<std::string>& names_;
  std::vector<Folder> folders_;
  std::vector<Watched> targets_;
};

std::optional<std::size_t> WatchEngine::State::FolderOf(const std::string& path) {
  FileSystem::FileId id;
  if (const int error = fileSystem_.Identify(path, id)) {
    client_.CannotWatch(path, error);
    return std::nullopt;
  }
  // One watch a folder, however it is named.
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    if (folders_[i].id == id) return i;
  }
  const std::size_t index = folders_.size();
  if (const int error = watcher_.Watch(path, index)) {
    client_.CannotWatch(path, error);
    return std::nullopt;
  }
  folders_.push_back({path, id, true, false, {}});
  return index;
}

bool WatchEngine::State::Start(const std::vector<WatchTarget>& targets) {
  std::vector<FileSystem::FileId> files;
  for (const WatchTarget& target : targets) {
    std::string folder, file;
    if (!target.takes) {
      if (auto split = TrennePfadDatei(target.name, folder, file); !split) {
        client_.Refuse(split.error());
        continue;
      }
    }
    // A file named twice is watched once.
    FileSystem::FileId id;
    if (fileSystem_.Identify(target.name, id) == 0) {
      if (std::find(files.begin(), files.end(), id) != files.end()) continue;
      files.push_back(id);
    }
    if (target.takes) {
      folder = target.name;
    } else if (folder.empty()) {
      folder.push_back('.');  // (not = ".": GCC 12 warns of a false overlap)
    }
    const auto index = FolderOf(folder);
    if (!index) return false;
    Watched watched;
    watched.name = target.name;
    watched.folder = *index;
    watched.takes = target.takes;
    if (!target.takes) watched.file = ComparableName(file);
    targets_.push_back(std::move(watched));
    names_.push_back(target.name);
  }
  client_.Started(names_);

  // Watching starts before the first makes, so that no save in between is missed.
  const auto now = watcher_.Now();
  for (std::size_t i = 0; i < targets_.size() && !watcher_.StopRequested(); ++i) {
    Follow(targets_[i]);
    Process(i, WatchOccasion::kStart, now);
  }
  return true;
}

// Where a file that is a symbolic link keeps its data: its target's folder is watched too, so
// that a save through the link, which the kernel reports there, is seen.
void WatchEngine::State::Follow(Watched& target) {
  if (target.takes) return;
  std::string resolved;
  if (fileSystem_.ResolveLinks(target.name, resolved) != 0) return;
  std::string folder, file;
  if (!TrennePfadDatei(resolved, folder, file)) return;
  if (folder.empty()) return;
  FileSystem::FileId id;
  if (fileSystem_.Identify(folder, id) != 0) return;
  if (id == folders_[target.folder].id && ComparableName(file) == target.file) {
    target.targetFolder.reset();
    return;
  }
  std::optional<std::size_t> index;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    if (folders_[i].id == id) index = i;
  }
  if (!index) {
    index = folders_.size();
    if (watcher_.Watch(folder, *index) != 0) return;
    folders_.push_back({folder, id, true, false, {}});
  }
  target.targetFolder = index;
  target.targetFile = ComparableName(file);
}

void WatchEngine::State::Mark(Watched& target, Kind kind, Clock::time_point now) {
  // Whatever happened, the file is not quiet: a failure held back is the past.
  target.held = false;
  // A folder's entries: every change that counts is a save of what is made of it, which a file
  // still open for writing is not yet (its close follows).
  if (target.takes) {
    target.written = true;
    milliseconds wait = watcher_.Settle();
    if (kind == Kind::kCreated) wait = std::max(kCreateSettle, wait);
    if (kind == Kind::kRemoved) wait = std::max(kGoneSettle, wait);
    target.due = now + wait;
    return;
  }
  switch (kind) {
    case Kind::kWritten:
      target.written = true;
      target.writing = false;
      target.createdOnly = false;
      target.due = now + watcher_.Settle();
      return;
    // Lost events: the file is looked at, and made if its status changed. Not made regardless:
    // the watch's own writes would overflow the queue again for a folder of thousands of
    // drawings, and it would never settle.
    case Kind::kLost:
      target.due = now + watcher_.Settle();
      return;
    case Kind::kModified:
      target.written = true;
      target.writing = true;
      target.createdOnly = false;
      target.due = now + std::max(kModifySettle, watcher_.Settle());
      return;
    default:
      break;
  }
  // The weaker signs never cut short the wait for a writer's close.
  if (target.writing) return;
  if (kind == Kind::kCreated) {
    target.createdOnly = !target.written;
    target.due = now + std::max(kCreateSettle, watcher_.Settle());
  } else if (kind == Kind::kRemoved) {
    target.due = now + std::max(kGoneSettle, watcher_.Settle());
  } else {
    target.due = now + watcher_.Settle();
  }
}

void WatchEngine::State::OnChange(const DirectoryWatcher::Change& change, Clock::time_point now) {
  if (change.kind == Kind::kFolderGone) return OnFolderGone(change.folder, now);
  const std::string name = ComparableName(change.name);
  for (Watched& target : targets_) {
    if (target.takes) {
      if (target.folder == change.folder && change.kind != Kind::kModified &&
          (change.name.empty() || target.takes(change.name))) {
        Mark(target, change.kind, now);
      }
      continue;
    }
    const bool own = target.folder == change.folder && (name.empty() || target.file == name);
    const bool link =
        target.targetFolder == change.folder && (name.empty() || target.targetFile == name);
    if (own || link) Mark(target, change.kind, now);
  }
}

void WatchEngine::State::OnFolderGone(std::size_t index, Clock::time_point now) {
  Folder& folder = folders_[index];
  if (!folder.watched) return;
  watcher_.Unwatch(index);
  folder.watched = false;
  folder.reported = false;
  Rewatch(index, now);
}

// Watches the folder that now holds a gone folder's name, if any, and looks at its targets.
void WatchEngine::State::Rewatch(std::size_t index, Clock::time_point now) {
  Folder& folder = folders_[index];
  FileSystem::FileId id;
  int error = fileSystem_.Identify(folder.path, id);
  if (error == 0) error = watcher_.Watch(folder.path, index);
  if (error != 0) {
    if (!folder.reported) {
      client_.CannotWatchAgain(folder.path, error);
      folder.reported = true;
    }
    folder.retry = now + kFolderRetry;
    return;
  }
  folder.id = id;
  folder.watched = true;
  client_.WatchingAgain(folder.path);
  client_.Woken();
  for (Watched& target : targets_) {
    if (target.folder == index || target.targetFolder == index) Mark(target, Kind::kLost, now);
  }
}

void WatchEngine::State::Hold(Watched& target, WatchMade made, Clock::time_point now) {
  if (made != WatchMade::kHeld) return;
  target.held = true;
  target.heldUntil = now + (target.writing ? kModifySettle : kErrorSettle);
}

void WatchEngine::State::Process(std::size_t index, WatchOccasion occasion, Clock::time_point now) {
  Watched& target = targets_[index];
  target.due.reset();
  // Perhaps a save was under way, or the next one had begun: a failure stands only if it stands
  // again once the file is quiet and no writer has it open.
  const auto hold = [&] { return occasion != WatchOccasion::kRetry || target.writing; };
  if (target.takes) {
    target.written = false;
    Hold(target, client_.Make(index, occasion, hold()), now);
    return;
  }
  FileSystem::Status status;
  const int error = fileSystem_.Look(target.name, status);
  if (error != 0 && IsMissingNumber(error)) {
    target.written = target.writing = target.createdOnly = false;
    target.last.reset();
    target.gone = client_.Missing(index, occasion, target.gone);
    return;
  }
  target.gone = false;
  const bool changed = error != 0 || !target.last || !(*target.last == status);
  if (occasion == WatchOccasion::kEvent && !target.written && !changed) return;
  // A new, empty file is one that its writer has not filled yet.
  if (occasion == WatchOccasion::kEvent && target.createdOnly && error == 0 && status.size == 0) {
    return;
  }
  // A writer that has it open keeps it in flux until its close, which clears `writing`.
  target.written = target.createdOnly = false;
  if (error == 0) target.last = status;
  const WatchMade made = client_.Make(index, occasion, hold());
  if (made == WatchMade::kNothing) return;
  Follow(target);
  Hold(target, made, now);
}

std::optional<Clock::time_point> WatchEngine::State::NextDeadline() const {
  std::optional<Clock::time_point> next;
  const auto consider = [&](Clock::time_point at) {
    if (!next || at < *next) next = at;
  };
  for (const Watched& target : targets_) {
    if (target.due) consider(*target.due);
    if (target.held) consider(target.heldUntil);
  }
  for (const Folder& folder : folders_) {
    if (!folder.watched) consider(folder.retry);
  }
  return next;
}

void WatchEngine::State::Run() {
  std::vector<DirectoryWatcher::Change> changes;
  for (;;) {
    std::optional<milliseconds> timeout;
    if (const auto next = NextDeadline()) {
      timeout = std::max(milliseconds(0), std::chrono::ceil<milliseconds>(*next - watcher_.Now()));
    }
    changes.clear();
    if (watcher_.Wait(timeout, changes) == DirectoryWatcher::Wake::kStop) return;
    client_.Woken();
    auto now = watcher_.Now();
    for (const auto& change : changes) {
      if (change.folder < folders_.size()) OnChange(change, now);
    }
    for (std::size_t i = 0; i < folders_.size(); ++i) {
      if (!folders_[i].watched && folders_[i].retry <= now) Rewatch(i, now);
    }
    // In the order the targets were named, each from its content as it is now; a request to
    // stop is looked at between any two makes.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      Watched& target = targets_[i];
      const bool due = target.due && *target.due <= now;
      const bool retry = !due && target.held && target.heldUntil <= now;
      if (!due && !retry) continue;
      if (watcher_.StopRequested()) return;
      if (retry) target.held = false;
      Process(i, retry ? WatchOccasion::kRetry : WatchOccasion::kEvent, now);
      if (client_.Finished()) return;
      now = watcher_.Now();
    }
  }
}

WatchEngine::WatchEngine(FileSystem& fileSystem, DirectoryWatcher& watcher, WatchClient& client)
    : state_(std::make_unique<State>(fileSystem, watcher, client, names_)) {}

WatchEngine::~WatchEngine() = default;

bool WatchEngine::Start(const std::vector<WatchTarget>& targets) { return state_->Start(targets); }

void WatchEngine::Run() { state_->Run(); }

}  // namespace glyphcast
