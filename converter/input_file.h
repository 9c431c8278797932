#pragma once

#include <cstddef>
#include <string>

#include "file_system.h"

namespace glyphcast {

/// A file open for reading, closed on every way out. Its failures name the file and its kind
/// (`what`, e.g. "drawing file"), as "Cannot open drawing file 'pic.txt': <reason>".
class InputFile {
 public:
  /// Opens `name`, or standard input for Source::kStandardInput (then `name` is only what
  /// messages call it); throws a Failure when it cannot.
  InputFile(FileSystem& fileSystem, const std::string& name, const char* what,
            Source source = Source::kNamedFile);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// Reads up to `size` bytes and returns how many; 0 at the end of the file. Throws a Failure.
  std::size_t Read(char* buffer, std::size_t size);

 private:
  [[noreturn]] void Fail(const char* step, int error) const;

  FileSystem& fileSystem_;
  // A copy of its own: a caller's name need not outlive the file.
  const std::string name_;
  const char* what_;
  FileSystem::Handle handle_ = -1;
};

}  // namespace glyphcast
