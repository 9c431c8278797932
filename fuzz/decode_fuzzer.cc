// Hostile files for --decode (and pictures given as drawings, which the same readers read): any
// bytes under any of the names that pick a reader, with any size
// and layout for bare bytes. A PNG has its chunks' CRCs put right first for half the inputs, so
// that a mutated chunk (the Glyphcast note above all) reaches what reads it, not only the check.
// Nothing may crash or take memory beyond the file's own bounds; a drawing that comes out is made
// of blanks, '*', '<', 'X' and line ends only, and at most as large as the limit on pictures
// allows.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitmap_reader.h"
#include "decoder.h"

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  return std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24 |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16 |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8 |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// `png` with the CRC of every whole chunk after the signature made right, up to the first chunk
// that runs past the end.
void FixCrcs(std::string& png) {
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = BigEndian(png, at);
    if (length > png.size() - at - 12) return;
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, typeAndData, static_cast<uInt>(length + 4)));
    for (int byte = 0; byte < 4; ++byte)
      png[at + 8 + length + static_cast<std::size_t>(byte)] =
          static_cast<char>(crc >> (24 - 8 * byte));
    at += 12 + length;
  }
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first three bytes choose the name, the size and layout of bare bytes and the threshold of
  // pictures.
  static const char* const kNames[] = {"f.txt", "f.h",   "f.xbm", "f.pbm", "f.bin",
                                       "-",     "f.png", "f.pgm", "f.ppm"};
  constexpr unsigned kCount = sizeof kNames / sizeof kNames[0];
  const std::string name = kNames[data[0] % kCount];
  glyphcast::DecodeOptions options;
  if (data[1] != 0) options.size = glyphcast::GridSize{data[1], data[2]};
  options.layout = static_cast<glyphcast::BitmapLayout>(data[0] / kCount % 4);
  options.picture.threshold = data[2];
  std::string content(reinterpret_cast<const char*>(data) + 3, size - 3);
  if (data[0] / kCount / 4 % 2 == 0) FixCrcs(content);

  const auto drawing = glyphcast::DecodeContent(content, name, options);
  if (!drawing) {
    Check(!drawing.error().description().empty(), "a failure without a description");
    return 0;
  }
  for (const char c : *drawing) {
    Check(c == ' ' || c == '*' || c == '<' || c == 'X' || c == '\n', "a character of no cell");
  }
  Check(drawing->size() <= glyphcast::kMaxDecodedCells + 32767 + 1, "a drawing past the limit");
  Check(drawing->empty() || drawing->back() == '\n', "a drawing whose last row does not end");
  return 0;
}
