#include "drawing_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "encoding.h"
#include "input_file.h"
#include "picture_reader.h"
#include "platform_messages.h"
#include "reader_messages.h"
#include "shape.h"
#include "text.h"

namespace glyphcast {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first byte in [p, limit) that ends a line or is not ASCII, or `limit`. Looks at sixteen
// bytes at a time with SSE2 (every x86-64 processor), else at eight, since drawings are long runs
// of plain cells.
const char* PlainRunEnd(const char* p, const char* limit) {
#ifdef __SSE2__
  const __m128i lineFeed = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r');
  while (limit - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The sign bit marks a byte beyond ASCII; movemask gathers exactly those bits.
    const __m128i stops = _mm_or_si128(bytes, _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed),
                                                           _mm_cmpeq_epi8(bytes, carriageReturn)));
    if (const int mask = _mm_movemask_epi8(stops))
      return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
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

// The first byte in [p, limit) that is not a blank, or `limit`: a row's trailing blanks can be
// any number, and are only counted.
const char* BlankRunEnd(const char* p, const char* limit) {
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' ');
  while (limit - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned others =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blank))) & 0xFFFFu;
    if (others != 0) return p + __builtin_ctz(others);
    p += 16;
  }
#endif
  while (p != limit && *p == ' ') ++p;
  return p;
}

// Scratch buffers of the largest size a stream may have, left uninitialised so that only the part
// a drawing fills costs anything, and handed from one builder to the next: a batch of tens of
// thousands of small drawings would otherwise ask the allocator for that much for each. Kept
// here, not one a thread in a thread_local: the Windows build's runtime (mingw-w64's emulated
// thread-local storage) frees a thread's thread_locals before it runs their destructors, so a
// read-ahead thread that ended freed a pointer read from freed memory, and on a busy machine,
// where another thread had taken that memory first, faulted.
class ScratchBuffers {
 public:
  std::unique_ptr<char[]> Take() {
    {
      const std::lock_guard lock(mutex_);
      if (count_ != 0) return std::move(kept_[--count_]);
    }
    return std::unique_ptr<char[]>(new char[kMaxLength]);
  }

  // Never allocates, as a builder's destructor gives its buffer back: one past the few kept (as
  // many as builders at work at once) is freed.
  void Give(std::unique_ptr<char[]> buffer) noexcept {
    const std::lock_guard lock(mutex_);
    if (count_ < kept_.size()) kept_[count_++] = std::move(buffer);
  }

 private:
  std::mutex mutex_;
  std::array<std::unique_ptr<char[]>, 4> kept_;
  std::size_t count_ = 0;
};

ScratchBuffers& Scratch() {
  static ScratchBuffers buffers;
  return buffers;
}

// Builds the stream row by row into a scratch buffer (see ScratchBuffers). The drawing keeps a
// copy of the part filled. Blanks are
// only counted until a non-blank follows them, so trailing blanks never occupy memory, however many
// a row has. A stream that would grow past the limit makes the builder full(): it takes nothing
// more.
class StreamBuilder {
 public:
  StreamBuilder() : scratch_(Scratch().Take()), stream_(scratch_.get()) {
    // Room for a glyph's rows at once, where growing row by row took five allocations.
    drawing_.rowStarts.reserve(kRowsAtOnce);
  }
  ~StreamBuilder() { Scratch().Give(std::move(scratch_)); }
  StreamBuilder(const StreamBuilder&) = delete;
  StreamBuilder& operator=(const StreamBuilder&) = delete;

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

  /// Takes a run of plain ASCII cells, up to the next line end or other byte, in one go, as far
  /// as the stream has room, and returns where it stopped. Nearly every byte of a drawing passes
  /// here. Blanks after the stream's last cell are only counted, however many there are, until
  /// a cell follows them.
  const char* AddCells(const char* p, const char* end) {
    if (pendingBlanks_ != 0) {
      const char* const cell = BlankRunEnd(p, end);
      pendingBlanks_ += static_cast<std::size_t>(cell - p);
      p = cell;
      if (p == end) return p;
      const auto byte = static_cast<unsigned char>(*p);
      // A line end drops the blanks, a character beyond ASCII is Add()'s: both are left there.
      if (byte >= 0x80 || byte == '\n' || byte == '\r') return p;
      if (!PutPendingBlanks()) return p;
    }
    const auto room = std::min(static_cast<std::size_t>(end - p), kMaxLength - size_);
    const char* const stop = PlainRunEnd(p, p + room);
    const auto count = static_cast<std::size_t>(stop - p);
    if (count == 0) return p;
    std::memcpy(stream_ + size_, p, count);
    size_ += count;
    // The run's trailing blanks go back to pending: blanks count only once a cell follows them.
    // A character before the run is never a blank, so this stops inside the run.
    while (size_ != 0 && stream_[size_ - 1] == ' ') {
      --size_;
      ++pendingBlanks_;
    }
    rowOpen_ = true;
    afterCarriageReturn_ = false;
    return stop;
  }

  /// True once the stream would have grown past the limit.
  bool full() const { return full_; }

  Drawing Finish() {
    if (rowOpen_) EndRow();
    drawing_.buffer.reset(new char[size_ == 0 ? 1 : size_]);
    std::memcpy(drawing_.buffer.get(), stream_, size_);
    drawing_.size = size_;
    return std::move(drawing_);
  }

 private:
  // Blanks count once a cell follows them: they go into the stream before it. False when they do
  // not fit.
  bool PutPendingBlanks() {
    if (pendingBlanks_ == 0) return true;
    if (pendingBlanks_ > kMaxLength - size_) return !(full_ = true);
    std::memset(stream_ + size_, ' ', pendingBlanks_);
    size_ += pendingBlanks_;
    pendingBlanks_ = 0;
    return true;
  }

  void Put(char32_t character) {
    if (!PutPendingBlanks()) return;
    if (size_ == kMaxLength) {
      full_ = true;
      return;
    }
    if (character >= 0x80) {
      drawing_.wide.emplace_back(size_, character);
      stream_[size_++] = kWideMark;
    } else {
      stream_[size_++] = static_cast<char>(character);
    }
  }

  void EndRow() {
    pendingBlanks_ = 0;
    drawing_.rowStarts.push_back(rowStart_);
    Put(kRowMark);
    rowStart_ = size_;
    rowOpen_ = false;
  }

  static constexpr std::size_t kRowsAtOnce = 32;

  Drawing drawing_;
  std::unique_ptr<char[]> scratch_;
  char* stream_;  // scratch_'s bytes
  std::size_t size_ = 0;
  std::size_t rowStart_ = 0;
  std::size_t pendingBlanks_ = 0;
  bool rowOpen_ = false;
  bool afterCarriageReturn_ = false;
  bool full_ = false;
};

// Places the character at `illegal.position` in the drawing file, and puts the character itself
// in place of a mark that stands for it. A column is not shifted by trimming, which only ever
// removes blanks at the end of a row.
void Locate(IllegalCharacter& illegal, const Drawing& drawing) {
  illegal.character = drawing.At(illegal.position);
  const auto& rowStarts = drawing.rowStarts;
  const auto next = std::upper_bound(rowStarts.begin(), rowStarts.end(), illegal.position);
  illegal.row = static_cast<std::size_t>(next - rowStarts.begin());
  illegal.column = illegal.position - *(next - 1) + 1;
}

// Encodes a drawing: its code list, or its first illegal character, placed in the file.
Expected<Encoding> EncodeRead(Expected<Drawing> drawing, const std::string& name) {
  if (!drawing) return std::move(drawing).error();
  if (drawing->size == 0) return Failure(InvalidArgumentNumber(), NoLineDescription(name));
  drawing->buffer[drawing->size - 1] = kEndMark;

  auto encoding = TauscheZeichen(drawing->stream());
  if (!encoding) return encoding;
  if (auto* illegal = std::get_if<IllegalCharacter>(&*encoding)) {
    Locate(*illegal, *drawing);
    return encoding;
  }
  auto codes = MitKommas(std::get<std::string>(*encoding));
  if (!codes) return std::move(codes).error();
  return Encoding(std::move(*codes));
}

}  // namespace

char32_t Drawing::At(std::size_t position) const {
  const char byte = buffer[position];
  if (byte != kWideMark) return static_cast<unsigned char>(byte);
  const auto found =
      std::lower_bound(wide.begin(), wide.end(), position,
                       [](const auto& entry, std::size_t p) { return entry.first < p; });
  return found->second;
}

namespace {

// Feeds `bytes` to `builder`, as far as whole characters go: at the end of the input
// (`atEnd`) all of them, else up to an unfinished UTF-8 sequence, which is left in `bytes`.
// `first` is true until the start of the input has been looked at for a byte-order mark.
void Feed(StreamBuilder& builder, std::string_view& bytes, bool atEnd, bool& first) {
  if (first && (bytes.size() >= kByteOrderMark.size() || atEnd)) {
    first = false;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      bytes.remove_prefix(kByteOrderMark.size());
    }
  }
  if (first) return;
  while (!bytes.empty()) {
    bytes.remove_prefix(static_cast<std::size_t>(
        builder.AddCells(bytes.data(), bytes.data() + bytes.size()) - bytes.data()));
    if (builder.full()) break;
    if (bytes.empty()) break;
    const auto byte = static_cast<unsigned char>(bytes.front());
    // A line end, or a byte the run left: blanks are pending, or the stream is full.
    if (byte < 0x80) {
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

// The drawing that `builder` holds, or the overflow.
Expected<Drawing> Finished(StreamBuilder& builder, const std::string& name) {
  if (builder.full()) return Failure(OverflowNumber(), DrawingTooLongDescription(name));
  Drawing drawing = builder.Finish();
  // The last row's mark may be the character too many.
  if (builder.full()) return Failure(OverflowNumber(), DrawingTooLongDescription(name));
  return drawing;
}

// Room for a read of a drawing: large enough that most drawings come in one read.
using ReadBuffer = std::array<char, std::size_t{64} * 1024>;

// Reads the drawing of `file`, whose first `size` bytes already stand in `buffer`.
Expected<Drawing> ReadOn(InputFile& file, ReadBuffer& buffer, std::size_t size,
                         const std::string& name) {
  StreamBuilder builder;
  bool first = true;
  bool atEnd = false;
  const auto readMore = [&](std::size_t kept) -> Expected<void> {
    auto read = file.Read(buffer.data() + kept, buffer.size() - kept);
    if (!read) return std::move(read).error();
    atEnd = *read == 0;
    size = kept + *read;
    return {};
  };
  if (size == 0) {
    if (auto read = readMore(0); !read) return std::move(read).error();
  }
  for (;;) {
    std::string_view bytes(buffer.data(), size);
    Feed(builder, bytes, atEnd, first);
    if (builder.full() || atEnd) break;
    // What is left is an unfinished UTF-8 sequence (or a byte-order mark's start), kept for the
    // next read to finish.
    std::memmove(buffer.data(), bytes.data(), bytes.size());
    if (auto read = readMore(bytes.size()); !read) return std::move(read).error();
  }
  return Finished(builder, name);
}

}  // namespace

Expected<Drawing> ParseDrawing(std::string_view content, const std::string& name) {
  StreamBuilder builder;
  bool first = true;
  Feed(builder, content, true, first);
  return Finished(builder, name);
}

Expected<Drawing> ReadDrawing(FileSystem& fileSystem, const std::string& name, Source source) {
  auto file = InputFile::Open(fileSystem, name, kDrawingFileNoun, source);
  if (!file) return std::move(file).error();
  ReadBuffer buffer;
  return ReadOn(*file, buffer, 0, name);
}

Expected<Encoding> EncodeDrawing(std::string_view content, const std::string& name) {
  return EncodeRead(ParseDrawing(content, name), name);
}

Expected<Encoding> EncodeDrawingFile(FileSystem& fileSystem, const std::string& name,
                                     Source source) {
  return EncodeRead(ReadDrawing(fileSystem, name, source), name);
}

Expected<Encoding> EncodeInputFile(FileSystem& fileSystem, const std::string& name, Source source,
                                   const std::optional<PictureReading>& pictures,
                                   std::optional<InputPicture>& picture) {
  if (!pictures) return EncodeDrawingFile(fileSystem, name, source);
  auto file = InputFile::Open(fileSystem, name, kDrawingFileNoun, source);
  if (!file) return std::move(file).error();
  ReadBuffer buffer;
  // Enough of the start to know a picture by (a PNG's signature is the longest), unless the file
  // is shorter: a pipe may give less at a time.
  constexpr std::size_t kKnownBy = 8;
  std::size_t kept = 0;
  while (kept < kKnownBy) {
    auto read = file->Read(buffer.data() + kept, buffer.size() - kept);
    if (!read) return std::move(read).error();
    if (*read == 0) break;
    kept += *read;
  }
  if (PictureFormatOf({buffer.data(), kept}) == PictureFormat::kNone) {
    // ReadOn reads on from the bytes that are there.
    return EncodeRead(ReadOn(*file, buffer, kept, name), name);
  }
  auto content = file->ReadToEnd(std::string(buffer.data(), kept), kLargestDecodedFile);
  if (!content) return std::move(content).error();
  auto read = ReadPicture(*content, name, *pictures);
  if (!read) return std::move(read).error();
  picture = InputPicture{GridSize{read->grid.width, read->grid.height}, std::move(read->notes),
                         std::move(read->pixels)};
  return Encoding(CodeListOfGrid(read->grid));
}

}  // namespace glyphcast
