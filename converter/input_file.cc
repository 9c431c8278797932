/*
 * Reads a file through a FileSystem handle held for the object's lifetime: opened in the
 * constructor, closed in the destructor. Error numbers from opening and reading become a thrown
 * Failure in Fail.
 */
#include "input_file.h"

#include "failure.h"

namespace glyphcast {

// Keeps `what` as a bare pointer, so its text must outlive the file.
InputFile::InputFile(FileSystem& fileSystem, const std::string& name, const char* what,
                     Source source)
    : fileSystem_(fileSystem), name_(name), what_(what) {
  const int error = source == Source::kStandardInput ? fileSystem.OpenStandardInput(handle_)
                                                     : fileSystem.OpenForReading(name, handle_);
  // Throwing here skips the destructor, so a handle that failed to open is not closed.
  if (error != 0) Fail("open", error);
}

// Closing a file that was only read cannot lose anything, so its outcome is not asked.
InputFile::~InputFile() { fileSystem_.Close(handle_); }

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  std::size_t got = 0;
  if (const int error = fileSystem_.Read(handle_, buffer, size, got)) Fail("read", error);
  return got;
}

void InputFile::Fail(const char* step, int error) const {
  throw Failure(error, std::string("Cannot ") + step + " " + what_ + " '" + name_ +
                           "': " + fileSystem_.Describe(error));
}

}  // namespace glyphcast
