#include "watch.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "batch.h"
#include "batch_plan.h"
#include "cli_messages.h"
#include "exit_status.h"
#include "naming.h"

namespace glyphcast {
namespace {

using Clock = std::chrono::steady_clock;

// A watched drawing: the folder its changes come from and its name there.
struct Drawing {
  std::string name;  // as typed
  std::size_t folder;
  std::string file;
};

}  // namespace

int RunWatch(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
             FileSystem& fileSystem, Durability durability, const OutputRule& rule,
             DirectoryWatcher& watcher) {
  Batch batch(out, err, fileSystem, durability, rule);
  // The batch's own rules first: a drawing it would not convert is not watched either, so no
  // output of the watch is ever a watched drawing.
  const std::vector<BatchStep> steps = PlanBatch(names, fileSystem, HostRules(), rule);
  std::vector<Drawing> drawings;
  std::vector<std::string> folders;
  std::vector<FileSystem::FileId> folderIds;
  for (std::size_t i = 0; i < names.size(); ++i) {
    switch (steps[i].action) {
      case BatchStep::Action::kConvert:
        break;
      case BatchStep::Action::kSameAsEarlier:
        continue;
      case BatchStep::Action::kPassOver:
        batch.Note(PassedOverNote(names[i], steps[i].other));
        continue;
      case BatchStep::Action::kRefuse:
        batch.Refuse(*steps[i].refusal);
        continue;
    }
    std::string folder, file;
    if (auto split = TrennePfadDatei(names[i], folder, file); !split) {
      batch.Refuse(split.error());
      continue;
    }
    if (folder.empty()) folder.push_back('.');  // (not = ".": GCC 12 warns of a false overlap)
    // One watch a folder, however it is named.
    FileSystem::FileId id;
    const bool known = fileSystem.Identify(folder, id) == 0;
    std::size_t index = 0;
    while (index < folders.size() && !(known ? folderIds[index] == id : folders[index] == folder)) {
      ++index;
    }
    if (index == folders.size()) {
      if (const int error = watcher.Watch(folder, index)) {
        batch.Commit();
        err << CannotWatchFolderMessage(folder, fileSystem.Describe(error)) << '\n';
        return kSomeFailed;
      }
      folders.push_back(folder);
      folderIds.push_back(known ? id : FileSystem::FileId{});
    }
    drawings.push_back({names[i], index, file});
  }

  // Watching starts before the first conversions, so that no save in between is missed.
  for (const Drawing& drawing : drawings) batch.Convert(drawing.name);
  batch.Commit();

  // The drawings saved and waiting to be converted, with the time when each may be.
  std::map<std::size_t, Clock::time_point> due;
  std::vector<DirectoryWatcher::Change> changes;
  for (;;) {
    std::optional<std::chrono::milliseconds> timeout;
    if (!due.empty()) {
      const auto first = std::min_element(due.begin(), due.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                         })->second;
      timeout = std::max(std::chrono::milliseconds(0),
                         std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()));
    }
    changes.clear();
    if (watcher.Wait(timeout, changes) == DirectoryWatcher::Wake::kStop) break;
    const auto settled = Clock::now() + watcher.Settle();
    for (const auto& change : changes) {
      for (std::size_t i = 0; i < drawings.size(); ++i) {
        if (drawings[i].folder == change.folder &&
            (change.name.empty() || drawings[i].file == change.name)) {
          due[i] = settled;
        }
      }
    }
    // In the order the drawings were named, each from its content as it is now.
    const auto now = Clock::now();
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      const auto found = due.find(i);
      if (found == due.end() || found->second > now) continue;
      due.erase(found);
      batch.Convert(drawings[i].name);
      batch.Commit();
    }
  }
  batch.Commit();
  return kAllConverted;
}

}  // namespace glyphcast
