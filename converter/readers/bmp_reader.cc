// BMP pictures, read section by section: the file header, the DIB header (and the bit fields
// that may follow it), the palette, then the pixels, uncompressed or run-length encoded. Every
// number is checked before it sizes or places anything.
#include "bmp_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bitmap_reader.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// The compressions that are read.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

constexpr std::size_t kFileHeader = 14;

std::uint32_t Byte(std::string_view content, std::size_t at) {
  return static_cast<unsigned char>(content[at]);
}
std::uint32_t Word(std::string_view content, std::size_t at) {
  return Byte(content, at) | Byte(content, at + 1) << 8;
}
std::uint32_t Dword(std::string_view content, std::size_t at) {
  return Word(content, at) | Word(content, at + 2) << 16;
}

// One channel of a pixel of bit fields: where its bits are, and how many.
struct Field {
  std::uint32_t mask = 0;
  unsigned shift = 0;
  unsigned bits = 0;
};

Field FieldOf(std::uint32_t mask) {
  Field field;
  field.mask = mask;
  if (mask == 0) return field;
  while (((mask >> field.shift) & 1) == 0) ++field.shift;
  // Up to the highest bit set: a mask with holes reads the bits between them too.
  std::uint32_t rest = mask >> field.shift;
  while (rest != 0) {
    ++field.bits;
    rest >>= 1;
  }
  return field;
}

// `value` of `bits` bits widened to `to` bits by repeating its bits (5-bit 31 is 8-bit 255), as
// ImageMagick reads bit fields; a field of no bits reads 0, one of more bits keeps its highest.
std::uint32_t Widened(std::uint32_t value, unsigned bits, unsigned to) {
  if (bits == 0) return 0;
  if (bits >= to) return value >> (bits - to);
  std::uint64_t wide = 0;
  unsigned filled = 0;
  while (filled < to) {
    wide = wide << bits | value;
    filled += bits;
  }
  return static_cast<std::uint32_t>(wide >> (filled - to));
}

// What the headers say.
struct Header {
  GridSize size;
  bool topDown = false;
  unsigned bits = 0;
  std::uint32_t compression = kRgb;
  // Where the pixels start, as bfOffBits says.
  std::uint32_t pixels = 0;
  // Where the palette starts, its entries' size and count.
  std::size_t palette = 0;
  std::size_t entry = 4;
  std::uint64_t colours = 0;
  // For bit fields: red, green, blue and alpha.
  std::array<Field, 4> fields;
  bool alpha = false;
};

class BmpReader {
 public:
  BmpReader(std::string_view content, std::string_view name) : content_(content), name_(name) {}

  Expected<PicturePixels> Read() {
    auto header = ReadHeaders();
    if (!header) return std::move(header).error();
    header_ = *header;
    auto palette = ReadPalette();
    if (!palette) return std::move(palette).error();
    if (header_.compression == kRle8 || header_.compression == kRle4) return ReadRunLengths();
    return ReadRows();
  }

 private:
  Failure Broken(const std::string& what) const {
    return Failure(InvalidArgumentNumber(), BrokenFileDescription(kBmpFileNoun, name_, what));
  }

  Expected<Header> ReadHeaders() const {
    if (!IsBmp(content_)) return Broken(BmpSignatureText());
    if (content_.size() < kFileHeader + 4) return Broken(BmpHeadersCutText());
    Header header;
    header.pixels = Dword(content_, 10);
    const std::uint32_t size = Dword(content_, kFileHeader);
    const bool core = size == 12;
    if (!core && size != 40 && size != 52 && size != 56 && size != 64 && size != 108 &&
        size != 124) {
      return Broken(BmpHeaderSizeText(size));
    }
    if (content_.size() - kFileHeader < size) return Broken(BmpHeadersCutText());
    const std::size_t at = kFileHeader + 4;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (core) {
      width = Word(content_, at);
      height = static_cast<std::int16_t>(Word(content_, at + 2));
      header.bits = Word(content_, at + 6);
      header.entry = 3;
    } else {
      width = static_cast<std::int32_t>(Dword(content_, at));
      height = static_cast<std::int32_t>(Dword(content_, at + 4));
      header.bits = Word(content_, at + 10);
      header.compression = Dword(content_, at + 12);
      header.colours = Dword(content_, at + 28);
    }
    // A height below 0 is a picture from the top down; the width has no such sign.
    if (width <= 0) return Broken(BmpSideText(Side::kWidth, width));
    if (height == 0) return Broken(BmpSideText(Side::kHeight, height));
    header.topDown = height < 0;
    const std::uint64_t rows =
        header.topDown ? static_cast<std::uint64_t>(-height) : static_cast<std::uint64_t>(height);
    auto checked = CheckDecodedSize(static_cast<std::uint64_t>(width), rows);
    if (!checked) return Broken(checked.error().description());
    header.size = *checked;
    const unsigned bits = header.bits;
    const std::uint32_t compression = header.compression;
    const bool known =
        ((bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
         compression == kRgb) ||
        (bits == 8 && compression == kRle8) || (bits == 4 && compression == kRle4) ||
        ((bits == 16 || bits == 32) &&
         (compression == kBitFields || compression == kAlphaBitFields));
    if (!known) return Broken(BmpDepthText(bits, compression));
    if (header.topDown && (compression == kRle8 || compression == kRle4)) {
      return Broken(BmpTopDownRunsText());
    }
    header.palette = kFileHeader + size;
    if (compression == kBitFields || compression == kAlphaBitFields) {
      // The masks: within the header from V2 on, else the three (four) words after it.
      const std::size_t masks = compression == kAlphaBitFields ? 4 : 3;
      std::size_t from = kFileHeader + 40;
      if (size == 40) {
        if (content_.size() - header.palette < 4 * masks) return Broken(BmpHeadersCutText());
        header.palette += 4 * masks;
      }
      const bool hasAlpha = masks == 4 || size >= 56;
      for (std::size_t field = 0; field < (hasAlpha ? 4u : 3u); ++field, from += 4) {
        header.fields[field] = FieldOf(Dword(content_, from));
      }
      header.alpha = hasAlpha && header.fields[3].mask != 0;
    } else if (bits == 16) {
      // 5-5-5, the top bit unused.
      header.fields = {FieldOf(0x7C00), FieldOf(0x03E0), FieldOf(0x001F), Field{}};
    }
    if (bits <= 8) {
      if (header.colours == 0) header.colours = std::uint64_t{1} << bits;
    } else {
      // A palette of a picture of colours is a hint for displays of fewer: not read.
      header.colours = 0;
    }
    return header;
  }

  Expected<bool> ReadPalette() {
    const std::uint64_t bytes = header_.colours * header_.entry;
    if (header_.palette > content_.size() || bytes > content_.size() - header_.palette) {
      return Broken(BmpPalettePastEndText(header_.colours));
    }
    // Only the indexes that the pixels' bits can give are kept: a palette larger than those is
    // allowed, its rest unused.
    const std::size_t kept = static_cast<std::size_t>(
        std::min<std::uint64_t>(header_.colours, std::uint64_t{1} << header_.bits));
    palette_.resize(kept);
    for (std::size_t index = 0; index < kept; ++index) {
      const std::size_t at = header_.palette + index * header_.entry;
      // Blue, green, red (and a byte unused).
      palette_[index] = {static_cast<std::uint8_t>(Byte(content_, at + 2)),
                         static_cast<std::uint8_t>(Byte(content_, at + 1)),
                         static_cast<std::uint8_t>(Byte(content_, at))};
    }
    return true;
  }

  // Where the row `y` counted from the top stands among the file's rows, counted from the first.
  std::size_t StoredRow(std::size_t y) const {
    return header_.topDown ? y : header_.size.height - 1 - y;
  }

  bool Deep() const {
    for (const Field& field : header_.fields) {
      if (field.bits > 8) return true;
    }
    return false;
  }

  // The colour of palette index `index` into `out` (RGBA of 8 bits); an index past the palette
  // is black, and counted.
  void Indexed(std::size_t index, std::uint8_t* out) {
    if (index < palette_.size()) {
      out[0] = palette_[index][0];
      out[1] = palette_[index][1];
      out[2] = palette_[index][2];
    } else {
      out[0] = out[1] = out[2] = 0;
      ++past_;
    }
    out[3] = 255;
  }

  Expected<PicturePixels> ReadRows() {
    const GridSize size = header_.size;
    const std::size_t stride = (size.width * header_.bits + 31) / 32 * 4;
    if (header_.pixels > content_.size() ||
        (content_.size() - header_.pixels) / stride < size.height) {
      const std::size_t present =
          header_.pixels > content_.size() ? 0 : (content_.size() - header_.pixels) / stride;
      return Broken(BmpRowsPastEndText(present, size.height));
    }
    const bool deep = Deep();
    const std::uint32_t largest = deep ? 65535 : 255;
    const unsigned to = deep ? 16 : 8;
    std::vector<std::uint8_t> narrow(deep ? 0 : size.width * size.height * 4);
    std::vector<std::uint16_t> wide(deep ? size.width * size.height * 4 : 0);
    // The fourth byte of 32 bits uncompressed is alpha, unless it is 0 in every pixel: then it
    // is unused, as the format first had it (ImageMagick reads it so).
    bool anyAlpha = false;
    for (std::size_t y = 0; y < size.height; ++y) {
      const std::size_t row = header_.pixels + StoredRow(y) * stride;
      for (std::size_t x = 0; x < size.width; ++x) {
        const std::size_t cell = (y * size.width + x) * 4;
        if (header_.bits <= 8) {
          const std::size_t bit = x * header_.bits;
          const std::uint32_t byte = Byte(content_, row + bit / 8);
          const std::uint32_t index =
              (byte >> (8 - header_.bits - bit % 8)) & ((1u << header_.bits) - 1);
          Indexed(index, &narrow[cell]);
          continue;
        }
        std::array<std::uint32_t, 4> rgba{};
        if (header_.bits == 24) {
          const std::size_t at = row + x * 3;
          rgba = {Byte(content_, at + 2), Byte(content_, at + 1), Byte(content_, at), 255};
        } else if (header_.bits == 32 && header_.compression == kRgb) {
          const std::size_t at = row + x * 4;
          rgba = {Byte(content_, at + 2), Byte(content_, at + 1), Byte(content_, at),
                  Byte(content_, at + 3)};
          anyAlpha = anyAlpha || rgba[3] != 0;
        } else {
          const std::uint32_t pixel =
              header_.bits == 16 ? Word(content_, row + x * 2) : Dword(content_, row + x * 4);
          for (std::size_t channel = 0; channel < 4; ++channel) {
            const Field& field = header_.fields[channel];
            rgba[channel] = Widened((pixel & field.mask) >> field.shift, field.bits, to);
          }
          if (!header_.alpha) rgba[3] = largest;
        }
        for (std::size_t channel = 0; channel < 4; ++channel) {
          if (deep) {
            wide[cell + channel] = static_cast<std::uint16_t>(rgba[channel]);
          } else {
            narrow[cell + channel] = static_cast<std::uint8_t>(rgba[channel]);
          }
        }
      }
    }
    if (header_.bits == 32 && header_.compression == kRgb && !anyAlpha) {
      for (std::size_t cell = 3; cell < narrow.size(); cell += 4) narrow[cell] = 255;
    }
    transparent_ = header_.alpha || anyAlpha;
    return Finished(deep ? Pixels::OfSamples(size, 4, largest, std::move(wide))
                         : Pixels::OfSamples(size, 4, largest, std::move(narrow)));
  }

  // The RLE8 or RLE4 stream from bfOffBits: runs of one index (two, alternating, in RLE4), runs
  // of indexes as they are, and the escapes for a row's end, the picture's end and a move. A
  // pixel that no run sets is index 0, as ImageMagick and Windows leave it. A run may fill a row's
  // padding too (as ImageMagick writes them, a row of 19 bytes in runs of 20), which is dropped;
  // past that, it is refused.
  Expected<PicturePixels> ReadRunLengths() {
    const GridSize size = header_.size;
    const bool four = header_.compression == kRle4;
    std::vector<std::uint8_t> indexes(size.width * size.height, 0);
    if (header_.pixels > content_.size()) return Broken(BmpRunsEndEarlyText());
    std::size_t at = header_.pixels;
    // From the bottom row up.
    std::size_t x = 0;
    std::size_t row = 0;
    const std::size_t room = (size.width * header_.bits + 31) / 32 * 32 / header_.bits;
    const auto set = [&](std::uint32_t index) {
      if (x < size.width) {
        indexes[(size.height - 1 - row) * size.width + x] = static_cast<std::uint8_t>(index);
      }
      ++x;
    };
    for (;;) {
      if (content_.size() - at < 2) return Broken(BmpRunsEndEarlyText());
      const std::uint32_t count = Byte(content_, at);
      const std::uint32_t value = Byte(content_, at + 1);
      at += 2;
      if (count > 0) {
        if (row >= size.height) return Broken(BmpRunPastPictureText());
        if (count > room - x) return Broken(BmpRunPastRowText(row + 1));
        for (std::uint32_t i = 0; i < count; ++i) {
          set(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        }
        continue;
      }
      if (value == 0) {
        // The row's end.
        x = 0;
        ++row;
      } else if (value == 1) {
        break;
      } else if (value == 2) {
        if (content_.size() - at < 2) return Broken(BmpRunsEndEarlyText());
        const std::uint32_t right = Byte(content_, at);
        const std::uint32_t up = Byte(content_, at + 1);
        at += 2;
        // Down to the last row's end at most; nothing is set past it.
        if (row >= size.height || right > room - x || up > size.height - row ||
            (up == size.height - row && x + right > 0)) {
          return Broken(BmpRunPastPictureText());
        }
        x += right;
        row += up;
      } else {
        // `value` indexes as they are, in whole 16-bit words.
        const std::size_t bytes = four ? (value + 1) / 2 : value;
        const std::size_t padded = bytes + bytes % 2;
        if (content_.size() - at < padded) return Broken(BmpRunsEndEarlyText());
        if (row >= size.height) return Broken(BmpRunPastPictureText());
        if (value > room - x) return Broken(BmpRunPastRowText(row + 1));
        for (std::uint32_t i = 0; i < value; ++i) {
          const std::uint32_t byte = Byte(content_, at + (four ? i / 2 : i));
          set(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
        }
        at += padded;
      }
    }
    std::vector<std::uint8_t> samples(size.width * size.height * 4);
    for (std::size_t cell = 0; cell < indexes.size(); ++cell) {
      Indexed(indexes[cell], &samples[cell * 4]);
    }
    return Finished(Pixels::OfSamples(size, 4, 255, std::move(samples)));
  }

  PicturePixels Finished(Pixels pixels) const {
    PicturePixels read{std::move(pixels), {}, transparent_, nullptr};
    if (past_ > 0) read.notes.push_back(PaletteIndexNote(name_, past_, palette_.size()));
    return read;
  }

  std::string_view content_;
  std::string_view name_;
  Header header_;
  std::vector<std::array<std::uint8_t, 3>> palette_;
  std::size_t past_ = 0;
  // Whether the format carries transparency: an alpha field, or a fourth byte of 32 bits.
  bool transparent_ = false;
};

}  // namespace

bool IsBmp(std::string_view content) { return content.substr(0, 2) == "BM"; }

Expected<PicturePixels> ReadBmpPixels(std::string_view content, std::string_view name) {
  return BmpReader(content, name).Read();
}

}  // namespace glyphcast
