#include "output_files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

#include "messages.h"
#include "path_rules.h"
#include "platform_messages.h"

namespace glyphcast {
namespace {

// A group's open files and unflushed bytes: enough files to share one wait for the disk (a font
// of tens of thousands of glyphs waits once a thousand files, not once a hundred), few enough
// to keep the dirty data a small burst. Within a low limit of open files, the group takes at
// most half of what is left once the program's own few files (the standard streams, the drawing
// being read, a folder being flushed, the watch's) are set aside.
constexpr std::size_t kGroupFiles = 1024;
constexpr std::size_t kGroupBytes = 16 << 20;
constexpr std::size_t kOwnFiles = 16;

std::size_t GroupFiles(FileSystem& fileSystem) {
  const std::size_t allowed = fileSystem.OpenFilesAllowed();
  if (allowed >= kOwnFiles + 2 * kGroupFiles) return kGroupFiles;
  return allowed > kOwnFiles + 2 ? (allowed - kOwnFiles) / 2 : 1;
}

// A temporary file's name within its folder.
std::string TemporaryName() {
  static std::atomic<unsigned> counter{0};
  static const auto seed =
      std::random_device{}() ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::minstd_rand random(seed + counter++);
  return ".glyphcast-" + std::to_string(random()) + ".tmp";
}

// The name of the file `name` within its directory `directory`.
std::string Within(const std::string& directory, const std::string& name) {
  if (!directory.empty() && name.compare(0, directory.size(), directory) == 0)
    return name.substr(directory.size());
  const std::size_t separator = name.find_last_of(HostRules().separators);
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

}  // namespace

std::string CodeListLine(std::string_view codeList, std::string_view lineEnd) {
  std::string line;
  line.reserve(codeList.size() + 2 + lineEnd.size());
  line += '[';
  line += codeList;
  line += ']';
  line += lineEnd;
  return line;
}

OutputFiles::OutputFiles(FileSystem& fileSystem, Durability durability)
    : fileSystem_(fileSystem), durability_(durability), groupFiles_(GroupFiles(fileSystem)) {}

OutputFiles::~OutputFiles() {
  for (Pending& pending : pending_) Discard(pending);
  CloseFolders();
}

void OutputFiles::Protect(std::vector<std::pair<FileSystem::FileId, std::string>> files) {
  protected_ = std::move(files);
  std::sort(protected_.begin(), protected_.end());
}

void OutputFiles::UseFolder(const std::string& directory, FileSystem::Handle folder) {
  folders_.push_back({directory, folder, false});
}

int OutputFiles::FolderOf(const std::string& directory, FileSystem::Handle& folder) {
  const auto known = std::find_if(folders_.begin(), folders_.end(),
                                  [&](const Folder& open) { return open.directory == directory; });
  if (known != folders_.end()) {
    folder = known->handle;
    return 0;
  }
  const std::string opened = directory.empty() ? std::string(".") : directory;
  if (const int error = fileSystem_.OpenFolder(opened, folder)) return error;
  folders_.push_back({directory, folder, true});
  return 0;
}

void OutputFiles::CloseFolders() {
  std::erase_if(folders_, [&](const Folder& folder) {
    if (folder.own) fileSystem_.CloseFolder(folder.handle);
    return folder.own;
  });
}

// Why opening an output in place failed: another user's link swapped in (the opened file is
// closed untouched), the name moved on while it was opened, or the platform's reason.
Failure OutputFiles::OpenFailure(const Pending& pending, int error) {
  if (error == AccessDeniedNumber()) {
    FileSystem::Existing now;
    if (fileSystem_.Inspect(pending.name, now) == 0 &&
        now.kind == FileSystem::Existing::Kind::kForeignLink) {
      return Failure(error, OutputFailureDescription(OutputStep::kWrite, pending.shown,
                                                     ForeignLinkReason(now.owner), pending.noun));
    }
  }
  if (error == ChangedNumber()) {
    return Failure(error, OutputFailureDescription(OutputStep::kWrite, pending.shown,
                                                   ChangedWhileOpenedReason(), pending.noun));
  }
  return FailureOf(OutputStep::kWrite, pending, error);
}

Failure OutputFiles::FailureOf(OutputStep step, const Pending& pending, int error) {
  return Failure(error, OutputFailureDescription(step, pending.shown, fileSystem_.Describe(error),
                                                 pending.noun));
}

void OutputFiles::Discard(Pending& pending) {
  if (pending.open) fileSystem_.Close(pending.file);
  pending.open = false;
  if (!pending.temporary.empty()) fileSystem_.Remove(pending.folder, pending.temporary);
  pending.temporary.clear();
}

bool OutputFiles::full() const { return pending_.size() >= groupFiles_ || bytes_ >= kGroupBytes; }

std::optional<std::string> OutputFiles::SourceAt(const FileSystem::FileId& id, MadeFrom from) {
  for (const std::string& source : from.names) {
    FileSystem::FileId sourceId;
    if (fileSystem_.Identify(source, sourceId) == 0 && sourceId == id) return source;
  }
  const auto found = std::lower_bound(
      protected_.begin(), protected_.end(), id,
      [](const auto& file, const FileSystem::FileId& wanted) { return file.first < wanted; });
  if (found != protected_.end() && found->first == id) return found->second;
  FileSystem::FileId input;
  if (from.standardInput && fileSystem_.IdentifyStandardInput(input) == 0 && input == id) {
    return std::string(kStandardInputName);
  }
  return std::nullopt;
}

Expected<void> OutputFiles::Add(const std::string& directory, const std::string& name,
                                std::string_view content, std::string_view shown,
                                std::string_view noun, MadeFrom from,
                                const FileSystem::Existing* looked) {
  Pending pending;
  pending.directory = directory;
  pending.name = name;
  pending.shown = std::string(shown.empty() ? std::string_view(name) : shown);
  pending.noun = noun;
  pending.within = Within(directory, name);
  FileSystem::Existing existing;
  if (looked != nullptr) {
    existing = *looked;
  } else if (const int error = fileSystem_.Inspect(name, existing)) {
    return FailureOf(OutputStep::kReplace, pending, error);
  }
  if (existing.kind == FileSystem::Existing::Kind::kForeignLink) {
    return Failure(AccessDeniedNumber(),
                   OutputFailureDescription(OutputStep::kWrite, pending.shown,
                                            ForeignLinkReason(existing.owner), noun));
  }
  // Replacing a file goes by the directory's rights, not the file's; a file the user may not
  // write must not be replaced behind their back.
  if (existing.kind != FileSystem::Existing::Kind::kNone && !existing.writable) {
    if (const int error = fileSystem_.CheckWritable(name)) {
      return FailureOf(OutputStep::kReplace, pending, error);
    }
  }
  // A file replaced by a rename is the one at the name now; one written through is checked once
  // it is open.
  if (existing.kind == FileSystem::Existing::Kind::kReplaceable) {
    // The look told what it is where the platform can; else one more look.
    FileSystem::FileId id;
    bool known = existing.id.has_value();
    if (known) {
      id = *existing.id;
    } else {
      known = fileSystem_.Identify(name, id) == 0;
    }
    if (known) {
      if (const auto source = SourceAt(id, from)) {
        return Failure(InvalidArgumentNumber(),
                       OutputFailureDescription(OutputStep::kReplace, pending.shown,
                                                MadeFromReason(*source), noun));
      }
    }
  }
  if (const int error = FolderOf(directory, pending.folder)) {
    return FailureOf(OutputStep::kCreate, pending, error);
  }
  if (auto written = Write(pending, existing, content, from); !written) return written;
  bytes_ += content.size();
  pending_.push_back(std::move(pending));
  return {};
}

Expected<void> OutputFiles::Write(Pending& pending, const FileSystem::Existing& existing,
                                  std::string_view content, MadeFrom from) {
  const bool durable = durability_ == Durability::kDurable;
  // The step a failure is reported as, and its error number.
  OutputStep step = OutputStep::kWrite;
  int error = 0;
  if (existing.kind == FileSystem::Existing::Kind::kWriteThrough) {
    // A rename would cut the link or the other names off and leave them the old codes.
    if ((error = fileSystem_.OpenInPlace(pending.folder, pending.within, pending.file)) != 0) {
      return OpenFailure(pending, error);
    }
    pending.open = true;
    // Nothing of the file has changed yet: it is emptied only once it is known not to be one of
    // the files the output is made from.
    FileSystem::FileId opened;
    if ((error = fileSystem_.Examine(pending.file, opened)) == 0) {
      if (const auto source = SourceAt(opened, from)) {
        Discard(pending);
        return Failure(InvalidArgumentNumber(),
                       OutputFailureDescription(OutputStep::kWrite, pending.shown,
                                                MadeFromReason(*source), pending.noun));
      }
      error = fileSystem_.Truncate(pending.file);
    }
    if (error == 0) error = fileSystem_.Write(pending.file, content);
    if (error == 0 && durable) error = fileSystem_.StartWriteback(pending.file);
  } else {
    for (int attempt = 0;; ++attempt) {
      pending.temporary = TemporaryName();
      error = fileSystem_.CreateNew(pending.folder, pending.temporary, pending.file);
      if (error == 0) break;
      if (error != AlreadyExistsNumber() || attempt == 99) {
        pending.temporary.clear();
        return FailureOf(OutputStep::kCreate, pending, error);
      }
    }
    pending.open = true;
    error = fileSystem_.Write(pending.file, content);
    if (error == 0 && existing.kind == FileSystem::Existing::Kind::kReplaceable) {
      error = fileSystem_.CarryOver(pending.file, existing);
      if (error != 0) step = OutputStep::kReplace;
    }
    // A file renamed over another is written back by the rename on some file systems (ext4 does,
    // so that a replaced file is never left empty), even when it need not be durable: started
    // now, that runs beside the next outputs instead of holding up the commit's renames.
    if (error == 0 && (durable || existing.kind == FileSystem::Existing::Kind::kReplaceable)) {
      error = fileSystem_.StartWriteback(pending.file);
    }
  }
  if (error == 0 && !durable) {
    // Nothing left to wait for: the file need not stay open until the commit.
    pending.open = false;
    error = fileSystem_.Close(pending.file);
  }
  if (error != 0) {
    Discard(pending);
    return FailureOf(step, pending, error);
  }
  return {};
}

std::vector<Expected<void>> OutputFiles::Commit() {
  std::vector<Expected<void>> outcomes(pending_.size());
  const bool durable = durability_ == Durability::kDurable;
  // First every file's data: their writeback was started as they were added, so these waits
  // overlap. A failed flush is final; the data may be gone, and renaming it would replace a good
  // earlier output with a broken one.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& pending = pending_[i];
    if (!pending.open) continue;
    int error = durable ? fileSystem_.Flush(pending.file) : 0;
    pending.open = false;
    if (const int closeError = fileSystem_.Close(pending.file); error == 0) error = closeError;
    if (error != 0) {
      outcomes[i] = FailureOf(OutputStep::kWrite, pending, error);
      Discard(pending);
    }
  }
  // Then the names: each complete file replaces its output.
  std::vector<FileSystem::Handle> directories;
  std::vector<bool> renamed(pending_.size());
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& pending = pending_[i];
    if (!outcomes[i] || pending.temporary.empty()) continue;
    if (const int error = fileSystem_.Replace(pending.folder, pending.temporary, pending.within)) {
      outcomes[i] = FailureOf(OutputStep::kCreate, pending, error);
      Discard(pending);
      continue;
    }
    pending.temporary.clear();
    renamed[i] = true;
    if (std::find(directories.begin(), directories.end(), pending.folder) == directories.end()) {
      directories.push_back(pending.folder);
    }
  }
  // Last the directories, once each, so that the renames survive too. A file whose rename may
  // not survive is in place, but not as safe as promised: it is reported so.
  if (durable) {
    for (const FileSystem::Handle folder : directories) {
      const int error = fileSystem_.FlushDirectory(folder);
      if (error == 0) continue;
      for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (renamed[i] && outcomes[i] && pending_[i].folder == folder) {
          outcomes[i] = FailureOf(OutputStep::kMakeDurable, pending_[i], error);
        }
      }
    }
  }
  pending_.clear();
  bytes_ = 0;
  CloseFolders();
  return outcomes;
}

Expected<void> WriteOutputFile(FileSystem& fileSystem, const std::string& directory,
                               const std::string& name, std::string_view content,
                               std::string_view noun, Durability durability, MadeFrom from) {
  OutputFiles files(fileSystem, durability);
  if (auto added = files.Add(directory, name, content, {}, noun, from); !added) return added;
  return std::move(files.Commit().front());
}

}  // namespace glyphcast
