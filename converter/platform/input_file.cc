/*
 * Opens a named file or standard input through a FileSystem and reads it to its end within a byte
 * limit. ReadWholeFile chains the steps: Open yields an object that owns the handle, ReadToEnd
 * calls Read repeatedly, and the destructor closes the handle. Failures come back as values that
 * name the file.
 */
#include "input_file.h"

#include <algorithm>
#include <utility>

#include "platform_messages.h"

namespace glyphcast {

InputFile::InputFile(FileSystem& fileSystem, const std::string& name, std::string_view noun)
    : fileSystem_(fileSystem), name_(name), noun_(noun) {}

// Clearing the source's open_ leaves one owner, so the handle is not closed twice when Open's
// local is moved into its result.
InputFile::InputFile(InputFile&& other) noexcept
    : fileSystem_(other.fileSystem_),
      name_(std::move(other.name_)),
      noun_(other.noun_),
      handle_(other.handle_),
      open_(std::exchange(other.open_, false)) {}

Expected<InputFile> InputFile::Open(FileSystem& fileSystem, const std::string& name,
                                    std::string_view noun, Source source) {
  InputFile file(fileSystem, name, noun);
  // Only OpenRegularForReading can clear this, so the other sources pass the check below.
  bool regular = true;
  int error;
  if (source == Source::kStandardInput) {
    error = fileSystem.OpenStandardInput(file.handle_);
  } else if (source == Source::kRegularFile) {
    error = fileSystem.OpenRegularForReading(name, file.handle_, regular);
  } else {
    error = fileSystem.OpenForReading(name, file.handle_);
  }
  if (error != 0) return file.FailureOf(InputStep::kOpen, error);
  if (!regular) {
    return Failure(InvalidArgumentNumber(),
                   InputFailureDescription(InputStep::kOpen, noun, name, kNotRegularFileReason));
  }
  // Set only after both checks: on the returns above, the destructor does not call Close.
  file.open_ = true;
  return file;
}

// Closing a file that was only read cannot lose anything, so its outcome is not asked.
InputFile::~InputFile() {
  if (open_) fileSystem_.Close(handle_);
}

Expected<std::size_t> InputFile::Read(char* buffer, std::size_t size) {
  std::size_t got = 0;
  if (const int error = fileSystem_.Read(handle_, buffer, size, got)) {
    return FailureOf(InputStep::kRead, error);
  }
  return got;
}

Failure InputFile::FailureOf(InputStep step, int error) const {
  return Failure(error, InputFailureDescription(step, noun_, name_, fileSystem_.Describe(error)));
}

Expected<std::string> InputFile::ReadToEnd(std::string content, std::size_t limit) {
  // One byte more than the limit tells a larger file.
  std::size_t size = content.size();
  while (size <= limit) {
    // Growth from empty goes 4096, 12288, 28672, capped at limit + 1; with "ab" and limit 6 the
    // buffer is 7 bytes.
    if (content.size() == size) content.resize(std::min(limit + 1, size * 2 + 4096));
    auto got = Read(content.data() + size, content.size() - size);
    if (!got) return std::move(got).error();
    // A short read is not the end; only 0 bytes is.
    if (*got == 0) break;
    size += *got;
  }
  if (size > limit) return Failure(OverflowNumber(), FileTooLargeDescription(noun_, name_, limit));
  // Drops the unread tail that resize filled with zeros.
  content.resize(size);
  return content;
}

Expected<std::string> ReadWholeFile(FileSystem& fileSystem, const std::string& name,
                                    std::string_view noun, std::size_t limit, Source source) {
  auto file = InputFile::Open(fileSystem, name, noun, source);
  if (!file) return std::move(file).error();
  return file->ReadToEnd({}, limit);
}

}  // namespace glyphcast
