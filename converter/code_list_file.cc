#include "code_list_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>

namespace glyphcast {
namespace {

#ifdef _WIN32
constexpr int kAlreadyExists = 80;  // ERROR_FILE_EXISTS
#else
constexpr int kAlreadyExists = EEXIST;
#endif

// A group's open files and unflushed bytes: enough files to share one wait for the disk, few
// enough to stay far below any limit of open files and to keep the dirty data a small burst.
constexpr std::size_t kGroupFiles = 128;
constexpr std::size_t kGroupBytes = 16 << 20;

std::string TemporaryName(const std::string& directory) {
  static std::atomic<unsigned> counter{0};
  static const auto seed =
      std::random_device{}() ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::minstd_rand random(seed + counter++);
  return directory + ".glyphcast-" + std::to_string(random()) + ".tmp";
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

CodeListFiles::CodeListFiles(FileSystem& fileSystem, Durability durability)
    : fileSystem_(fileSystem), durability_(durability) {}

CodeListFiles::~CodeListFiles() {
  for (Pending& pending : pending_) Discard(pending);
}

Failure CodeListFiles::FailureOf(const char* what, const std::string& name, int error) {
  return Failure(
      error, std::string(what) + " code list file '" + name + "': " + fileSystem_.Describe(error));
}

void CodeListFiles::Fail(const char* what, const std::string& name, int error) {
  throw FailureOf(what, name, error);
}

void CodeListFiles::Discard(Pending& pending) {
  if (pending.open) fileSystem_.Close(pending.file);
  pending.open = false;
  if (!pending.temporary.empty()) fileSystem_.Remove(pending.temporary);
  pending.temporary.clear();
}

bool CodeListFiles::full() const { return pending_.size() >= kGroupFiles || bytes_ >= kGroupBytes; }

void CodeListFiles::Add(const std::string& directory, const std::string& name,
                        std::string_view content) {
  FileSystem::Existing existing;
  if (const int error = fileSystem_.Inspect(name, existing)) Fail("Cannot replace", name, error);
  // Replacing a file goes by the directory's rights, not the file's; a file the user may not
  // write must not be replaced behind their back.
  if (existing.kind != FileSystem::Existing::Kind::kNone) {
    if (const int error = fileSystem_.CheckWritable(name)) Fail("Cannot replace", name, error);
  }
  const bool durable = durability_ == Durability::kDurable;

  Pending pending{directory, name, {}, -1, false};
  if (existing.kind == FileSystem::Existing::Kind::kWriteThrough) {
    // A rename would cut the link or the other names off and leave them the old codes.
    if (const int error = fileSystem_.OpenInPlace(name, pending.file)) {
      Fail("Cannot write", name, error);
    }
    pending.open = true;
    int error = fileSystem_.Write(pending.file, content);
    if (error == 0 && durable) error = fileSystem_.StartWriteback(pending.file);
    if (error != 0) {
      Discard(pending);
      Fail("Cannot write", name, error);
    }
  } else {
    for (int attempt = 0;; ++attempt) {
      pending.temporary = TemporaryName(directory);
      const int error = fileSystem_.CreateNew(pending.temporary, pending.file);
      if (error == 0) break;
      if (error != kAlreadyExists || attempt == 99) {
        pending.temporary.clear();
        Fail("Cannot create", name, error);
      }
    }
    pending.open = true;
    const char* step = "Cannot write";
    int error = fileSystem_.Write(pending.file, content);
    if (error == 0 && existing.kind == FileSystem::Existing::Kind::kReplaceable) {
      error = fileSystem_.CarryOver(pending.file, existing);
      if (error != 0) step = "Cannot replace";
    }
    if (error == 0 && durable) error = fileSystem_.StartWriteback(pending.file);
    if (error != 0) {
      Discard(pending);
      Fail(step, name, error);
    }
  }
  if (!durable) {
    // Nothing left to wait for: the file need not stay open until the commit.
    pending.open = false;
    if (const int error = fileSystem_.Close(pending.file)) {
      Discard(pending);
      Fail("Cannot write", name, error);
    }
  }
  bytes_ += content.size();
  pending_.push_back(std::move(pending));
}

std::vector<std::optional<Failure>> CodeListFiles::Commit() {
  std::vector<std::optional<Failure>> failures(pending_.size());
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
      failures[i] = FailureOf("Cannot write", pending.name, error);
      Discard(pending);
    }
  }
  // Then the names: each complete file replaces its output.
  std::vector<std::string> directories;
  std::vector<bool> renamed(pending_.size());
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& pending = pending_[i];
    if (failures[i] || pending.temporary.empty()) continue;
    if (const int error = fileSystem_.Replace(pending.temporary, pending.name)) {
      failures[i] = FailureOf("Cannot create", pending.name, error);
      Discard(pending);
      continue;
    }
    pending.temporary.clear();
    renamed[i] = true;
    if (std::find(directories.begin(), directories.end(), pending.directory) == directories.end()) {
      directories.push_back(pending.directory);
    }
  }
  // Last the directories, once each, so that the renames survive too. A file whose rename may
  // not survive was not created, as far as anyone can tell.
  if (durable) {
    for (const std::string& directory : directories) {
      const int error = fileSystem_.FlushDirectory(directory);
      if (error == 0) continue;
      for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (renamed[i] && !failures[i] && pending_[i].directory == directory) {
          failures[i] = FailureOf("Cannot create", pending_[i].name, error);
        }
      }
    }
  }
  pending_.clear();
  bytes_ = 0;
  return failures;
}

void WriteCodeListFile(FileSystem& fileSystem, const std::string& directory,
                       const std::string& name, std::string_view content, Durability durability) {
  CodeListFiles files(fileSystem, durability);
  files.Add(directory, name, content);
  if (auto failure = std::move(files.Commit().front())) throw *failure;
}

}  // namespace glyphcast
