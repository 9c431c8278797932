#include "bitmap.h"

#include "c_array.h"

namespace glyphcast {
namespace {

// Appends `byte` as C writes it, "0x" and two lower-case digits: a header has one for every
// byte, so no formatting call is made for it.
void AppendHex(std::string& text, std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  const char hex[] = {'0', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
  text.append(hex, sizeof hex);
}

// Appends the cells of `row` as a comment draws them: '#' set, '.' empty.
void AppendDrawn(std::string& text, const Grid& grid, std::size_t row) {
  for (std::size_t column = 0; column < grid.width; ++column) {
    text += row < grid.height && grid.At(row, column) ? '#' : '.';
  }
}

}  // namespace

std::vector<std::uint8_t> BitmapBytes(const Grid& grid, BitmapLayout layout) {
  std::vector<std::uint8_t> bytes;
  if (InPages(layout)) {
    const std::size_t pages = (grid.height + 7) / 8;
    const bool topHigh = layout == BitmapLayout::kPagesMsbFirst;
    bytes.assign(pages * grid.width, 0);
    for (std::size_t row = 0; row < grid.height; ++row) {
      const unsigned bit = topHigh ? 7 - row % 8 : row % 8;
      for (std::size_t column = 0; column < grid.width; ++column) {
        if (grid.At(row, column)) {
          bytes[row / 8 * grid.width + column] |= static_cast<std::uint8_t>(1u << bit);
        }
      }
    }
    return bytes;
  }
  const std::size_t stride = (grid.width + 7) / 8;
  bytes.assign(stride * grid.height, 0);
  for (std::size_t row = 0; row < grid.height; ++row) {
    for (std::size_t column = 0; column < grid.width; ++column) {
      if (!grid.At(row, column)) continue;
      const unsigned bit = layout == BitmapLayout::kRowsMsbFirst ? 7 - column % 8 : column % 8;
      bytes[row * stride + column / 8] |= static_cast<std::uint8_t>(1u << bit);
    }
  }
  return bytes;
}

std::string BitmapHeader(const Grid& grid, BitmapLayout layout, std::string_view identifier,
                         std::string_view source, std::string_view lineEnd) {
  const std::string id(identifier), end(lineEnd);
  const std::vector<std::uint8_t> bytes = BitmapBytes(grid, layout);
  std::string header = CHeaderOpening(identifier, BitmapLayoutDescription(layout), source, lineEnd);
  // Room for the whole header at once: its rows grow it a character at a time.
  const std::size_t rowBytes = (grid.width + 7) / 8, pages = (grid.height + 7) / 8;
  header.reserve(header.size() + 4 * id.size() + 96 + 4 * end.size() +
                 (InPages(layout) ? pages * (8 * (grid.width + 8 + end.size()) + 6 * grid.width +
                                             1 + end.size())
                                  : grid.height * (6 * rowBytes + grid.width + 8 + end.size())));
  if (InPages(layout)) {
    // A page's rows drawn above its bytes, a column a byte.
    for (std::size_t page = 0; page * 8 < grid.height; ++page) {
      for (std::size_t row = page * 8; row < page * 8 + 8; ++row) {
        header += "  /* ";
        AppendDrawn(header, grid, row);
        header += " */";
        header += end;
      }
      header += " ";
      for (std::size_t column = 0; column < grid.width; ++column) {
        header += ' ';
        AppendHex(header, bytes[page * grid.width + column]);
        header += ',';
      }
      header += end;
    }
  } else {
    const std::size_t stride = (grid.width + 7) / 8;
    for (std::size_t row = 0; row < grid.height; ++row) {
      header += " ";
      for (std::size_t at = 0; at < stride; ++at) {
        header += ' ';
        AppendHex(header, bytes[row * stride + at]);
        header += ',';
      }
      header += " /* ";
      AppendDrawn(header, grid, row);
      header += " */";
      header += end;
    }
  }
  header += "};" + end;
  const std::size_t stride = BitmapStride({grid.width, grid.height}, layout);
  header += "enum { " + id + "_width = " + std::to_string(grid.width) + ", " + id +
            "_height = " + std::to_string(grid.height) + ", " + id +
            "_stride = " + std::to_string(stride) + ", " + id +
            "_size = " + std::to_string(bytes.size()) + " };" + end;
  header += end + "#endif" + end;
  return header;
}

std::string XbmFile(const Grid& grid, std::string_view identifier, std::string_view lineEnd) {
  const std::string id(identifier), end(lineEnd);
  const std::vector<std::uint8_t> bytes = BitmapBytes(grid, BitmapLayout::kRowsLsbFirst);
  std::string file = "#define " + id + "_width " + std::to_string(grid.width) + end;
  file += "#define " + id + "_height " + std::to_string(grid.height) + end;
  file += "static unsigned char " + id + "_bits[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 12 == 0) file += end + "  ";
    AppendHex(file, bytes[i]);
    if (i + 1 < bytes.size()) file += i % 12 == 11 ? "," : ", ";
  }
  file += " };" + end;
  return file;
}

std::string PbmFile(const Grid& grid) {
  const std::vector<std::uint8_t> bytes = BitmapBytes(grid, BitmapLayout::kRowsMsbFirst);
  std::string file = "P4\n" + std::to_string(grid.width) + " " + std::to_string(grid.height) + "\n";
  file.append(bytes.begin(), bytes.end());
  return file;
}

std::string BinFile(const Grid& grid) {
  const std::vector<std::uint8_t> bytes = BitmapBytes(grid, BitmapLayout::kRowsMsbFirst);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace glyphcast
