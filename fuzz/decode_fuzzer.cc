// Hostile files for --decode (and pictures given as drawings, which the same readers read): any
// bytes under any of the names that pick a reader, with any size
// and layout for bare bytes. Nothing may crash or take memory beyond the file's own bounds; a
// drawing that comes out is made of blanks, '*', '<', 'X' and line ends only, and at most as
// large as the limit on pictures allows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitmap_reader.h"
#include "decoder.h"

namespace {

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
  options.threshold = data[2];
  const std::string content(reinterpret_cast<const char*>(data) + 3, size - 3);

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
