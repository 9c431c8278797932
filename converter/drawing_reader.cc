#include "drawing_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "encoding.h"
#include "failure.h"
#include "text.h"

namespace glyphcast {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first byte in [p, limit) that ends a line or is not ASCII, or `limit`. Looks at eight
// bytes at a time, since drawings are long runs of plain cells.
const char* PlainRunEnd(const char* p, const char* limit) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  while (limit - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if ((word & kHigh) | hasZeroByte(word ^ (kOnes * '\n')) | hasZeroByte(word ^ (kOnes * '\r'))) {
      break;
    }
    p += 8;
  }
  for (; p != limit; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x80 || byte == '\n' || byte == '\r') break;
  }
  return p;
}

// Builds the stream row by row into a buffer of the largest size a stream may have, left
// uninitialised so that only the part a drawing fills costs anything. Blanks are only counted
// until a non-blank follows them, so trailing blanks never occupy memory, however many a row has.
class StreamBuilder {
 public:
  explicit StreamBuilder(const std::string& name) : name_(name) {
    drawing_.buffer.reset(new char32_t[kMaxLength]);
    stream_ = drawing_.buffer.get();
  }

  void Add(char32_t character) {
    if (character != U'\n' && character != U'\r') {
      afterCarriageReturn_ = false;
      rowOpen_ = true;
      if (character == U' ') {
        ++pendingBlanks_;
      } else {
        Put(character);
      }
    } else if (character == U'\r' || !afterCarriageReturn_) {
      afterCarriageReturn_ = character == U'\r';
      EndRow();
    } else {
      afterCarriageReturn_ = false;  // the LF of a CR LF
    }
  }

  /// Adds the cells of a run of ASCII bytes up to the next line end or non-ASCII byte and returns
  /// where the run stopped. Nearly every byte of a drawing passes here.
  const char* AddCells(const char* p, const char* end) {
    const char* const start = p;
    // Locals, so that the compiler keeps them in registers across the stores into the stream.
    char32_t* const stream = stream_;
    std::size_t size = size_, pending = pendingBlanks_;
    while (p != end) {
      if (pending == 0) {
        // Copy the whole run at once, as far as the stream has room, then take its trailing
        // blanks back as pending: blanks count only once a cell follows them.
        const auto room = std::min(static_cast<std::size_t>(end - p), kMaxLength - size);
        const char* const stop = PlainRunEnd(p, p + room);
        const auto count = static_cast<std::size_t>(stop - p);
        for (std::size_t i = 0; i < count; ++i) {
          stream[size + i] = static_cast<unsigned char>(p[i]);
        }
        size += count;
        p = stop;
        while (count != 0 && size > rowStart_ && stream[size - 1] == U' ') {
          --size;
          ++pending;
        }
        if (p == end) break;
      }
      // Blanks are pending, or the stream is full: one byte at a time.
      const auto byte = static_cast<unsigned char>(*p);
      if (byte >= 0x80 || byte == '\n' || byte == '\r') break;
      ++p;
      if (byte == ' ') {
        ++pending;
        continue;
      }
      if (pending >= kMaxLength - size) Overflow();
      std::fill_n(stream + size, pending, U' ');
      size += pending;
      pending = 0;
      stream[size++] = byte;
    }
    size_ = size;
    pendingBlanks_ = pending;
    if (p != start) {
      rowOpen_ = true;
      afterCarriageReturn_ = false;
    }
    return p;
  }

  Drawing Finish() {
    if (rowOpen_) EndRow();
    drawing_.size = size_;
    return std::move(drawing_);
  }

 private:
  void Put(char32_t character) {
    if (pendingBlanks_ != 0) {
      if (pendingBlanks_ > kMaxLength - size_) Overflow();
      std::fill_n(stream_ + size_, pendingBlanks_, U' ');
      size_ += pendingBlanks_;
      pendingBlanks_ = 0;
    }
    if (size_ == kMaxLength) Overflow();
    stream_[size_++] = character;
  }

  void EndRow() {
    pendingBlanks_ = 0;
    drawing_.rowStarts.push_back(rowStart_);
    Put(kRowMark);
    rowStart_ = size_;
    rowOpen_ = false;
  }

  [[noreturn]] void Overflow() const {
    throw Failure(OverflowNumber(), "Drawing file '" + name_ + "' has more than 32767 characters");
  }

  const std::string& name_;
  Drawing drawing_;
  char32_t* stream_;  // drawing_'s buffer
  std::size_t size_ = 0;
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
        bytes.remove_prefix(static_cast<std::size_t>(
            builder.AddCells(bytes.data(), bytes.data() + bytes.size()) - bytes.data()));
        if (bytes.empty()) break;
        const auto byte = static_cast<unsigned char>(bytes.front());
        if (byte < 0x80) {  // a line end
          builder.Add(byte);
          bytes.remove_prefix(1);
          continue;
        }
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
