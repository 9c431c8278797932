// PNG pictures, read with stb_image after a walk through their chunks that checks each CRC (which
// stb_image does not), the size before any pixel is decoded, and finds Glyphcast's own note.
#include "png_reader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bitmap_reader.h"
#include "dithering.h"
#include "messages.h"
#include "picture_note.h"
#include "picture_reader.h"
#include "platform_messages.h"
#include "reader_messages.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_SIMD
#define STBI_ASSERT(condition) ((void)0)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace glyphcast {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t NumberAt(std::string_view content, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(content[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// A chunk's type as a message shows it: its letters, and '?' for any byte that is none.
std::string TypeText(std::string_view type) {
  std::string text(type);
  for (char& c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) c = '?';
  }
  return text;
}

// What the walk through the chunks found: the picture's size and Glyphcast's note, if any.
struct Chunks {
  GridSize size;
  std::optional<PictureNote> note;
  // The bytes that the image data inflates to at most, by the header.
  std::size_t rawBytes = 0;
  // Bits a sample.
  unsigned depth = 8;
  // The colour type: 3 for a palette.
  unsigned colour = 0;
  // The palette's chunk, whole (length, type, data and CRC), and the length of the transparency
  // chunk, if any.
  std::string_view palette;
  std::size_t transparencies = 0;
  // The image data, in its chunks.
  std::vector<std::string_view> data;
};

// The bytes of the filtered rows of a picture of `width` x `height` pixels of `bits` bits, with
// `interlaced` the seven passes of Adam7.
std::size_t RawBytes(std::size_t width, std::size_t height, std::size_t bits, bool interlaced) {
  const auto rows = [&](std::size_t wide, std::size_t high) {
    return wide == 0 || high == 0 ? 0 : high * (1 + (wide * bits + 7) / 8);
  };
  if (!interlaced) return rows(width, height);
  // Each pass: its first column and row, and its steps along them.
  constexpr std::size_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::size_t total = 0;
  for (const auto& pass : kPasses) {
    const auto along = [](std::size_t size, std::size_t start, std::size_t step) {
      return size > start ? (size - start + step - 1) / step : 0;
    };
    total += rows(along(width, pass[0], pass[2]), along(height, pass[1], pass[3]));
  }
  return total;
}

// Whether the image data inflates to more bytes than the header's picture has, as a few kilobytes
// of deflated zeros may inflate to gigabytes: the decoder would take them all before it found the
// fault. Counted in a small buffer; data that does not inflate is left to the decoder to name.
bool InflatesPastPicture(const Chunks& chunks) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  std::array<Bytef, 16384> sink;
  std::size_t total = 0;
  int result = Z_OK;
  for (const std::string_view piece : chunks.data) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream.avail_in = static_cast<uInt>(piece.size());
    while (stream.avail_in > 0 && result == Z_OK && total <= chunks.rawBytes) {
      stream.next_out = sink.data();
      stream.avail_out = sink.size();
      result = inflate(&stream, Z_NO_FLUSH);
      total += sink.size() - stream.avail_out;
    }
    if (result != Z_OK || total > chunks.rawBytes) break;
  }
  inflateEnd(&stream);
  return total > chunks.rawBytes;
}

Expected<Chunks> WalkChunks(std::string_view content, std::string_view name) {
  const auto broken = [&](const std::string& what) {
    return Failure(InvalidArgumentNumber(), BrokenFileDescription(kPngFileNoun, name, what));
  };
  if (!IsPng(content)) return broken(PngSignatureText());
  Chunks chunks;
  std::size_t at = kSignature.size();
  for (bool first = true;; first = false) {
    if (content.size() - at < 8) return broken(first ? PngNoHeaderText() : PngNoEndText());
    const std::uint32_t length = NumberAt(content, at);
    const std::string_view type = content.substr(at + 4, 4);
    // The length and type, the data, the CRC.
    if (content.size() - at < 12 || length > content.size() - at - 12) {
      return broken(PngChunkPastEndText(TypeText(type)));
    }
    const std::string_view data = content.substr(at + 8, length);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(content.data() + at + 4), length + 4);
    if (crc != NumberAt(content, at + 8 + length)) {
      return broken(PngChunkDamagedText(TypeText(type)));
    }
    at += std::size_t{12} + length;
    if (first) {
      if (type != "IHDR" || length != 13) return broken(PngNoHeaderText());
      // Sides of up to 2^31 - 1 pixels; only those of a drawing's size are decoded.
      auto size = CheckDecodedSize(NumberAt(data, 0), NumberAt(data, 4));
      if (!size) return broken(size.error().description());
      if (size->width == 0 || size->height == 0) return broken(PngNoPixelsText());
      chunks.size = *size;
      // Samples a pixel by colour type: grey, -, RGB, palette, grey and alpha, -, RGBA; an
      // unknown type is the decoder's to refuse.
      constexpr std::size_t kSamples[7] = {1, 4, 3, 1, 2, 4, 4};
      const auto depth = static_cast<unsigned char>(data[8]);
      const auto colour = static_cast<unsigned char>(data[9]);
      chunks.depth = depth;
      chunks.colour = colour;
      chunks.rawBytes =
          RawBytes(size->width, size->height,
                   std::size_t{std::min<unsigned>(depth, 16)} * (colour < 7 ? kSamples[colour] : 4),
                   data[12] != 0);
    } else if (type == "IDAT") {
      chunks.data.push_back(data);
    } else if (type == "PLTE") {
      // The decoder would take the last: which one draws the picture is not to be guessed.
      if (!chunks.palette.empty()) return broken(PngChunkAgainText("PLTE"));
      chunks.palette = content.substr(at - 12 - length, 12 + length);
    } else if (type == "tRNS") {
      chunks.transparencies = length;
    } else if (type == "tEXt") {
      const std::size_t end = data.find('\0');
      if (end != std::string_view::npos && data.substr(0, end) == kPictureNoteKeyword) {
        chunks.note = ParsePictureNote(data.substr(end + 1));
      }
    } else if (type == "IEND") {
      if (InflatesPastPicture(chunks)) return broken(PngDataPastPictureText());
      return chunks;
    }
  }
}

// Whether `note` draws a picture of `size` pixels: a note that disagrees with the pixels, as
// after an editor cut the picture, is no guide to them.
bool Fits(const PictureNote& note, GridSize size) {
  return note.width > 0 && note.height > 0 &&
         PictureNote::PixelsAlong(note.width, note.scale, note.lines) == size.width &&
         PictureNote::PixelsAlong(note.height, note.scale, note.lines) == size.height;
}

struct StbFree {
  void operator()(void* pixels) const { stbi_image_free(pixels); }
};

constexpr std::size_t kMostColours = 256;

// A palette picture's colours past its own: the decoder draws an index past its palette from
// memory it never set. A copy of `content` whose palette holds every index, each colour past its
// own the one `marker` gives, which none of its own is; nothing where the palette holds them all
// already, or is for the decoder to refuse (of no whole colours, of more than 256, with more
// transparencies than colours). `colours` is set to the palette's own count.
std::optional<std::string> WithWholePalette(std::string_view content, const Chunks& chunks,
                                            std::size_t& colours, std::uint8_t& marker) {
  if (chunks.colour != 3 || chunks.palette.empty()) return std::nullopt;
  const std::string_view own = chunks.palette.substr(8, chunks.palette.size() - 12);
  colours = own.size() / 3;
  if (own.size() % 3 != 0 || colours >= kMostColours || chunks.transparencies > colours) {
    return std::nullopt;
  }
  // A red of its own, of no green or blue: one in 256 that no colour of 255 at most has.
  std::array<bool, kMostColours> taken{};
  for (std::size_t at = 0; at < own.size(); at += 3) {
    if (own[at + 1] == 0 && own[at + 2] == 0) taken[static_cast<unsigned char>(own[at])] = true;
  }
  marker = static_cast<std::uint8_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
  std::string whole(own);
  for (std::size_t colour = colours; colour < kMostColours; ++colour) {
    whole += {static_cast<char>(marker), 0, 0};
  }
  std::string chunk;
  chunk.reserve(12 + whole.size());
  const std::uint32_t length = static_cast<std::uint32_t>(whole.size());
  for (const unsigned shift : {24u, 16u, 8u, 0u}) chunk += static_cast<char>(length >> shift);
  chunk += "PLTE";
  chunk += whole;
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4),
                         static_cast<uInt>(chunk.size() - 4));
  for (const unsigned shift : {24u, 16u, 8u, 0u}) chunk += static_cast<char>(crc >> shift);
  const std::size_t at = static_cast<std::size_t>(chunks.palette.data() - content.data());
  std::string copy;
  copy.reserve(content.size() + chunk.size() - chunks.palette.size());
  copy.append(content.substr(0, at))
      .append(chunk)
      .append(content.substr(at + chunks.palette.size()));
  return copy;
}

}  // namespace

bool IsPng(std::string_view content) { return content.substr(0, kSignature.size()) == kSignature; }

bool IsOwnPng(std::string_view head) {
  // The signature, IHDR's length, type, 13 bytes and CRC, then the text chunk's length and type.
  constexpr std::size_t kText = 8 + 4 + 4 + 13 + 4 + 4;
  return IsPng(head) && head.substr(8, 8) == std::string_view("\0\0\0\x0dIHDR", 8) &&
         head.substr(kText, 4) == "tEXt" &&
         head.substr(kText + 4, kPictureNoteKeyword.size()) == kPictureNoteKeyword &&
         head.substr(kText + 4 + kPictureNoteKeyword.size(), 1) == std::string_view("\0", 1) &&
         // Our note's first word: another program's text under our keyword is no output of ours.
         head.substr(kText + 4 + kPictureNoteKeyword.size() + 1, 6) == "cells ";
}

Expected<PicturePixels> ReadPngPixels(std::string_view content, std::string_view name) {
  auto chunks = WalkChunks(content, name);
  if (!chunks) return std::move(chunks).error();
  const GridSize size = chunks->size;
  std::size_t colours = 0;
  std::uint8_t marker = 0;
  const std::optional<std::string> whole = WithWholePalette(content, *chunks, colours, marker);
  const std::string_view decoded = whole ? std::string_view(*whole) : content;
  int width = 0, height = 0, channels = 0;
  // Red, green, blue and alpha, of 16 bits each where the file has 16 (so that a level just below
  // the threshold stays below it), else of 8.
  const bool deep = chunks->depth == 16;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(decoded.data());
  const int length = static_cast<int>(decoded.size());
  std::shared_ptr<void> pixels(deep ? static_cast<void*>(stbi_load_16_from_memory(
                                          bytes, length, &width, &height, &channels, 4))
                                    : static_cast<void*>(stbi_load_from_memory(
                                          bytes, length, &width, &height, &channels, 4)),
                               StbFree{});
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    if (reason != nullptr && std::strcmp(reason, "outofmem") == 0) {
      return Failure(OutOfMemoryNumber(), OutOfMemoryDescription(name));
    }
    return Failure(
        InvalidArgumentNumber(),
        BrokenFileDescription(kPngFileNoun, name, PngDecoderText(reason ? reason : "unknown")));
  }
  if (static_cast<std::size_t>(width) != size.width ||
      static_cast<std::size_t>(height) != size.height) {
    return Failure(InvalidArgumentNumber(),
                   BrokenFileDescription(kPngFileNoun, name, PngNoHeaderText()));
  }
  PicturePixels read;
  // Grey and alpha, RGBA, or a transparency chunk.
  read.transparent = chunks->colour == 4 || chunks->colour == 6 || chunks->transparencies > 0;
  if (whole && !deep) {
    // An index past the palette is black, as libpng draws it (and netpbm's pngtopnm with it).
    std::size_t past = 0;
    auto* pixel = static_cast<stbi_uc*>(pixels.get());
    for (std::size_t at = 0; at < size.width * size.height; ++at, pixel += 4) {
      if (pixel[0] == marker && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 255) {
        pixel[0] = 0;
        ++past;
      }
    }
    if (past > 0) read.notes.push_back(PaletteIndexNote(name, past, colours));
  }
  const std::uint32_t largest = deep ? 65535 : 255;
  Pixels all = Pixels::OfSamples(size, 4, deep, largest, std::move(pixels));
  const auto dark = [&](std::size_t x, std::size_t y) {
    const Pixels::Rgba pixel = all.At(x, y);
    return IsDark(pixel.red, pixel.green, pixel.blue, pixel.alpha, largest, kDefaultThreshold);
  };
  if (chunks->note && Fits(*chunks->note, size)) {
    // Glyphcast's own picture: a cell is dark at its top left pixel, whatever --threshold says,
    // as long as every pixel agrees (each square of one level, the lines between them light).
    // An editor keeps the text chunk of a picture it changed: then its pixels are what counts.
    const PictureNote& note = *chunks->note;
    Grid grid;
    grid.width = note.width;
    grid.height = note.height;
    grid.cells.resize(grid.width * grid.height);
    for (std::size_t row = 0; row < grid.height; ++row) {
      for (std::size_t column = 0; column < grid.width; ++column) {
        grid.cells[row * grid.width + column] =
            dark(column * note.Step(), row * note.Step()) ? 1 : 0;
      }
    }
    bool agrees = true;
    for (std::size_t y = 0; y < size.height && agrees; ++y) {
      for (std::size_t x = 0; x < size.width && agrees; ++x) {
        const bool onLine =
            note.lines && (x % note.Step() == note.scale || y % note.Step() == note.scale);
        const bool set = !onLine && grid.At(y / note.Step(), x / note.Step());
        agrees = dark(x, y) == set;
      }
    }
    if (agrees) {
      read.pixels = Pixels::OfCells(std::move(grid));
      return read;
    }
  }
  read.pixels = std::move(all);
  return read;
}

Expected<PictureRead> ReadPng(std::string_view content, std::string_view name, unsigned threshold) {
  auto read = ReadPngPixels(content, name);
  if (!read) return std::move(read).error();
  return PictureRead{CellsOfPixels(read->pixels, threshold, Dither::kNone), std::move(read->notes),
                     nullptr};
}

}  // namespace glyphcast
