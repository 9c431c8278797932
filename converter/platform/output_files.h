#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "platform_messages.h"

namespace glyphcast {

/// The line end of code list files on the host: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr std::string_view kCodeListLineEnd = "\r\n";
#else
inline constexpr std::string_view kCodeListLineEnd = "\n";
#endif

/// The whole content of a code list file: "[", the code list, "]" and `lineEnd`.
std::string CodeListLine(std::string_view codeList, std::string_view lineEnd = kCodeListLineEnd);

/// Whether an output reported written must survive a power cut.
enum class Durability {
  /// On the disk before it is reported: the default, for every output a user keeps.
  kDurable,
  /// Left to the system's writeback: faster, for throw-away outputs such as a build tree on a
  /// RAM disk. After a power cut such an output may be missing, old or empty.
  kNotDurable,
};

/// The files an output is made from, which writing it must never change: the named files, and
/// standard input where it is a file.
struct MadeFrom {
  std::span<const std::string> names;
  bool standardInput = false;
};

/// Output files of every kind written as one group, so that a batch pays the disk once per group
/// rather than once per file. Add() writes each file's content, to a new temporary file beside it
/// that will replace it, and starts writing it to the disk; Commit() waits for all of them at once,
/// puts each in place and then makes each directory's new entries durable, once per directory.
/// Each directory is opened once (FileSystem::OpenFolder) and its files made, replaced and removed
/// within the folder opened: a folder renamed away or replaced by a link meanwhile gets what was
/// begun in it, and nothing goes to what its name leads to later.
///
/// For each file: the new content replaces the file in one step, so that on any failure it is as
/// it was and no temporary file is left. The new file keeps the permission bits of a file it
/// replaces, and its owner and group where the process may set them. A symbolic link, or a file
/// with other names too, is written in place instead, through the name, so that the link's target
/// and the other names get the new content; only a failing write or flush can interrupt that, and
/// it is reported. What is written through is what was opened, checked before anything of it
/// changes: a link swapped in the meantime cannot redirect it. An existing file that this process
/// may not write is left alone, and so is a file the output is made from (a link to the drawing at
/// the output's name), whatever name leads to it. Failures name
/// the file. A temporary file that cannot be removed after a failure stays behind, hidden; the
/// failure reported is the one that stopped the file.
class OutputFiles {
 public:
  explicit OutputFiles(FileSystem& fileSystem, Durability durability = Durability::kDurable);
  /// Abandons what was not committed: its temporary files are removed, every earlier output is
  /// left as it was.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  /// Writes `content` as the coming content of the file `name`, whose directory part is
  /// `directory`. Failures call the file `shown`, or `name` without it. On a failure it leaves
  /// nothing of it behind. `from` is never written (see MadeFrom). `looked` is what
  /// FileSystem::Inspect showed at `name` a moment before, where the caller looked already (a
  /// batch does so as it reads the drawings ahead, and passes only a look that found nothing:
  /// what stands at a name decides how it is written, and must be as fresh as the write);
  /// without it, `name` is looked at here.
  Expected<void> Add(const std::string& directory, const std::string& name,
                     std::string_view content, std::string_view shown, std::string_view noun,
                     MadeFrom from = {}, const FileSystem::Existing* looked = nullptr);

  /// Puts every added file in place, durable unless told otherwise. Returns, in the order they
  /// were added, the outcome of each file. The group is empty afterwards, ready for more.
  std::vector<Expected<void>> Commit();

  /// Files that no output of this group, nor of a later one, may be written into, besides each
  /// output's own (MadeFrom), with the names that failures call them: a batch's drawings, so that
  /// a link at one drawing's output switched to another drawing meanwhile is refused too. Checked
  /// against what was opened, as MadeFrom is. Replaces what was protected before.
  void Protect(std::vector<std::pair<FileSystem::FileId, std::string>> files);

  /// Takes `folder`, a folder the caller opened or made, as the directory `directory`: every
  /// output in `directory` is made within it. It stays the caller's to close, after this group.
  void UseFolder(const std::string& directory, FileSystem::Handle folder);

  /// The number of files added since the last Commit().
  std::size_t size() const { return pending_.size(); }
  /// True when the group holds as many open files or bytes as it should before a Commit().
  bool full() const;

 private:
  struct Pending {
    std::string directory;
    std::string name;
    // What failures call it, and its kind.
    std::string shown;
    std::string_view noun;
    // The open directory, and the names within it of the file and of its temporary file (empty
    // for a file written in place).
    FileSystem::Handle folder = -1;
    std::string within;
    std::string temporary;
    FileSystem::Handle file = -1;
    bool open = false;
  };
  struct Folder {
    std::string directory;
    FileSystem::Handle handle = -1;
    // Opened here, and closed here once the group is committed or abandoned.
    bool own = false;
  };

  Failure FailureOf(OutputStep step, const Pending& pending, int error);
  Failure OpenFailure(const Pending& pending, int error);
  // Writes `pending`'s file; on a failure, discards it.
  Expected<void> Write(Pending& pending, const FileSystem::Existing& existing,
                       std::string_view content, MadeFrom from);
  // The file of `from` that `id` is, if any: its name, or what messages call standard input.
  std::optional<std::string> SourceAt(const FileSystem::FileId& id, MadeFrom from);
  // Closes and removes what `pending` left behind, after a failure or when abandoned.
  void Discard(Pending& pending);
  // The open folder of `directory`, opened now where it is not yet; 0 or the error number.
  int FolderOf(const std::string& directory, FileSystem::Handle& folder);
  // Closes the folders opened here.
  void CloseFolders();

  FileSystem& fileSystem_;
  Durability durability_;
  // The most files the group keeps open, within the process's limit of open files.
  std::size_t groupFiles_;
  std::vector<Pending> pending_;
  std::vector<Folder> folders_;
  // Sorted by id.
  std::vector<std::pair<FileSystem::FileId, std::string>> protected_;
  std::size_t bytes_ = 0;
};

/// Makes `content` the content of the file `name`, whose directory part is `directory`, as a
/// group of one file (see OutputFiles). Failures name `name`.
Expected<void> WriteOutputFile(FileSystem& fileSystem, const std::string& directory,
                               const std::string& name, std::string_view content,
                               std::string_view noun, Durability durability = Durability::kDurable,
                               MadeFrom from = {});

}  // namespace glyphcast
