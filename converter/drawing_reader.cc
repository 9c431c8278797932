#include "drawing_reader.h"

#include <array>
#include <cstring>

#include "encoding.h"
#include "failure.h"
#include "text.h"

namespace glyphcast {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Builds the stream row by row. Blanks are only counted until a non-blank follows them, so
// trailing blanks never occupy memory, however many a row has.
class StreamBuilder {
 public:
  explicit StreamBuilder(const std::string& name) : name_(name) {}

  void Add(char32_t character) {
    if (character == U'\n' && afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      return;
    }
    afterCarriageReturn_ = character == U'\r';
    if (character == U'\n' || character == U'\r') {
      EndRow();
      return;
    }
    rowOpen_ = true;
    if (character == U' ') {
      ++pendingBlanks_;
      return;
    }
    Grow(pendingBlanks_ + 1);
    drawing_.stream.append(pendingBlanks_, U' ');
    drawing_.stream += character;
    pendingBlanks_ = 0;
  }

  Drawing Finish() {
    if (rowOpen_) EndRow();
    return std::move(drawing_);
  }

 private:
  void EndRow() {
    Grow(1);
    drawing_.rowStarts.push_back(rowStart_);
    drawing_.stream += kRowMark;
    rowStart_ = drawing_.stream.size();
    pendingBlanks_ = 0;
    rowOpen_ = false;
  }

  void Grow(std::size_t count) {
    if (count > kMaxLength - drawing_.stream.size()) {
      throw Failure(OverflowNumber(),
                    "Drawing file '" + name_ + "' has more than 32767 characters");
    }
  }

  const std::string& name_;
  Drawing drawing_;
  std::size_t rowStart_ = 0;
  std::size_t pendingBlanks_ = 0;
  bool rowOpen_ = false;
  bool afterCarriageReturn_ = false;
};

// Closes the file on every way out of ReadDrawing.
class InputFile {
 public:
  InputFile(FileSystem& fileSystem, const std::string& name) : fileSystem_(fileSystem) {
    if (const int error = fileSystem.OpenForReading(name, handle_)) {
      throw Failure(error,
                    "Cannot open drawing file '" + name + "': " + fileSystem.Describe(error));
    }
  }
  ~InputFile() { fileSystem_.Close(handle_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  FileSystem::Handle handle() const { return handle_; }

 private:
  FileSystem& fileSystem_;
  FileSystem::Handle handle_ = -1;
};

}  // namespace

Drawing ReadDrawing(FileSystem& fileSystem, const std::string& name) {
  InputFile file(fileSystem, name);
  StreamBuilder builder(name);
  std::array<char, 64 * 1024> buffer;
  std::size_t kept = 0;  // bytes of an unfinished UTF-8 sequence carried over from the last read
  bool first = true;
  for (;;) {
    std::size_t got = 0;
    if (const int error =
            fileSystem.Read(file.handle(), buffer.data() + kept, buffer.size() - kept, got)) {
      throw Failure(error,
                    "Cannot read drawing file '" + name + "': " + fileSystem.Describe(error));
    }
    const bool atEnd = got == 0;
    std::string_view bytes(buffer.data(), kept + got);
    if (first && (bytes.size() >= kByteOrderMark.size() || atEnd)) {
      first = false;
      if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
      }
    }
    if (!first) {
      while (!bytes.empty()) {
        char32_t character;
        std::size_t length;
        if (!Utf8Decoder::Next(bytes, atEnd, character, length)) break;
        builder.Add(character);
        bytes.remove_prefix(length);
      }
    }
    kept = bytes.size();
    std::memmove(buffer.data(), bytes.data(), kept);
    if (atEnd) break;
  }
  return builder.Finish();
}

}  // namespace glyphcast
