#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "failure.h"
#include "file_system.h"
#include "platform_messages.h"

namespace glyphcast {

/// A file open for reading, closed on every way out. Its failures name the file by `noun`, what
/// messages call it (a text that outlives the file: its reader's), as "Cannot open drawing file
/// 'pic.txt': <reason>".
class InputFile {
 public:
  /// Opens `name`, or standard input for Source::kStandardInput (then `name` is only what
  /// messages call it).
  static Expected<InputFile> Open(FileSystem& fileSystem, const std::string& name,
                                  std::string_view noun, Source source = Source::kNamedFile);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile& operator=(InputFile&&) = delete;

  /// Reads up to `size` bytes and returns how many; 0 at the end of the file.
  Expected<std::size_t> Read(char* buffer, std::size_t size);

  /// `content`, the start of the file already read, and the rest of it, which must end within
  /// `limit` bytes in all: a larger file fails with an overflow as soon as its reading passes the
  /// limit.
  Expected<std::string> ReadToEnd(std::string content, std::size_t limit);

 private:
  InputFile(FileSystem& fileSystem, const std::string& name, std::string_view noun);
  Failure FailureOf(InputStep step, int error) const;

  FileSystem& fileSystem_;
  // A copy of its own: a caller's name need not outlive the file.
  std::string name_;
  std::string_view noun_;
  FileSystem::Handle handle_ = -1;
  bool open_ = false;
};

/// The whole content of the file `name` (or of standard input, see InputFile::Open), which must
/// hold at most `limit` bytes: a larger one fails with an overflow as soon as its reading passes
/// the limit, so a huge file costs no more than that.
Expected<std::string> ReadWholeFile(FileSystem& fileSystem, const std::string& name,
                                    std::string_view noun, std::size_t limit,
                                    Source source = Source::kNamedFile);

}  // namespace glyphcast
