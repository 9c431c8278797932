#include "bitmap.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "c_header.h"

namespace glyphcast {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Appends `byte` as C writes it, "0x" and two lower-case digits: a header has one for every
// byte, so no formatting call is made for it.
void AppendHex(std::string& text, std::uint8_t byte) {
  const char hex[] = {'0', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
  text.append(hex, sizeof hex);
}

// Writes a header's rows into room made for them: a glyph has a few characters for each of its
// cells, and appending them one at a time cost more than the rest of its conversion.
class RowWriter {
 public:
  RowWriter(const Grid& grid, std::string_view lineEnd) : grid_(grid), lineEnd_(lineEnd) {}

  /// The room that `Rows` or `Pages` takes.
  std::size_t RowsSize(std::size_t stride) const {
    return grid_.height * (1 + 6 * stride + 4 + grid_.width + 3 + lineEnd_.size());
  }
  std::size_t PagesSize() const {
    const std::size_t pages = (grid_.height + 7) / 8;
    return pages *
           (8 * (5 + grid_.width + 3 + lineEnd_.size()) + 1 + 6 * grid_.width + lineEnd_.size());
  }

  /// Each row's bytes, then its cells drawn in a comment.
  char* Rows(char* out, const std::vector<std::uint8_t>& bytes, std::size_t stride) const {
    for (std::size_t row = 0; row < grid_.height; ++row) {
      out = Put(out, " ");
      for (std::size_t at = 0; at < stride; ++at) out = Hex(out, bytes[row * stride + at]);
      out = Put(out, " /* ");
      out = Drawn(out, row);
      out = Put(out, " */");
      out = PutLineEnd(out);
    }
    return out;
  }

  /// A page's rows drawn above its bytes, a column a byte.
  char* Pages(char* out, const std::vector<std::uint8_t>& bytes) const {
    for (std::size_t page = 0; page * 8 < grid_.height; ++page) {
      for (std::size_t row = page * 8; row < page * 8 + 8; ++row) {
        out = Put(out, "  /* ");
        out = Drawn(out, row);
        out = Put(out, " */");
        out = PutLineEnd(out);
      }
      out = Put(out, " ");
      for (std::size_t column = 0; column < grid_.width; ++column) {
        out = Hex(out, bytes[page * grid_.width + column]);
      }
      out = PutLineEnd(out);
    }
    return out;
  }

 private:
  // A literal's bytes, copied by a size known here (a store or two, not a call for each).
  template <std::size_t N>
  static char* Put(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
  }
  char* PutLineEnd(char* out) const {
    for (const char c : lineEnd_) *out++ = c;
    return out;
  }
  // " 0x" and two lower-case digits and a comma.
  static char* Hex(char* out, std::uint8_t byte) {
    *out++ = ' ';
    *out++ = '0';
    *out++ = 'x';
    *out++ = kHexDigits[byte >> 4];
    *out++ = kHexDigits[byte & 0xF];
    *out++ = ',';
    return out;
  }
  // The cells of `row`, '#' set and '.' empty; a row below the grid (the last page's) is empty.
  char* Drawn(char* out, std::size_t row) const {
    if (row >= grid_.height) return std::fill_n(out, grid_.width, '.');
    const std::uint8_t* const cells = grid_.cells.data() + row * grid_.width;
    for (std::size_t column = 0; column < grid_.width; ++column) {
      *out++ = cells[column] != 0 ? '#' : '.';
    }
    return out;
  }

  const Grid& grid_;
  std::string_view lineEnd_;
};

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
  const std::vector<std::uint8_t> bytes = BitmapBytes(grid, layout);
  std::string header = CHeaderOpening(identifier, BitmapLayoutDescription(layout), source, lineEnd);
  const std::size_t stride = BitmapStride({grid.width, grid.height}, layout);
  const RowWriter rows(grid, lineEnd);
  const std::size_t start = header.size();
  const std::size_t size = InPages(layout) ? rows.PagesSize() : rows.RowsSize(stride);
  // Room for the rows and for what follows them, which is short.
  header.reserve(start + size + 4 * identifier.size() + 96 + 4 * lineEnd.size());
  header.resize(start + size);
  char* const written = InPages(layout) ? rows.Pages(header.data() + start, bytes)
                                        : rows.Rows(header.data() + start, bytes, stride);
  // The sizes above are those of what the writer writes; a row of another size is a fault here,
  // which must not go out as a header.
  if (written != header.data() + header.size()) std::abort();
  // The rest appended piece by piece into the room reserved: a font's batch writes this for
  // every glyph, and joining temporaries cost a dozen allocations each time.
  const auto number = [&header](std::size_t value) {
    char digits[24];
    const char* const last = std::to_chars(digits, digits + sizeof digits, value).ptr;
    header.append(digits, static_cast<std::size_t>(last - digits));
  };
  header.append("};").append(lineEnd).append("enum { ").append(identifier).append("_width = ");
  number(grid.width);
  header.append(", ").append(identifier).append("_height = ");
  number(grid.height);
  header.append(", ").append(identifier).append("_stride = ");
  number(stride);
  header.append(", ").append(identifier).append("_size = ");
  number(bytes.size());
  header.append(" };").append(lineEnd).append(lineEnd).append("#endif").append(lineEnd);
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
