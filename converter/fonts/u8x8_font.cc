#include "u8x8_font.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "c_header.h"
#include "c_names.h"
#include "c_tokens.h"
#include "cell_font.h"
#include "font_messages.h"
#include "platform_messages.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

constexpr std::string_view kU8x8Start = "/* The u8x8 font '";

// u8x8 keeps the tiles of a glyph, and their count, in a byte each, and finds a glyph's bytes
// at a 16-bit offset from the font's start, 4 past its header.
constexpr std::size_t kMostTiles = 255;
constexpr std::size_t kLastOffset = 65535;
// The widest and highest glyph: 255 tiles of 8 pixels, in a byte.
constexpr long long kLongestSide = 8LL * 255;

}  // namespace

Expected<std::string> U8x8HeaderOf(const Font& font, std::string_view identifier,
                                   std::string_view source, std::string_view name) {
  const auto refuse = [&](const std::string& codePoint, const std::string& what) {
    return Failure(InvalidArgumentNumber(),
                   FontLimitDescription(name, "a u8x8 font", codePoint, what));
  };
  const auto cellOf = [&](int advance, int height) -> Expected<GridSize> {
    if (advance < 1) return refuse({}, LimitText("its advance", advance, 1, kLongestSide));
    if (height < 1) return refuse({}, LimitText("the line box's height", height, 1, kLongestSide));
    const std::size_t across = (static_cast<std::size_t>(advance) + 7) / 8;
    const std::size_t down = (static_cast<std::size_t>(height) + 7) / 8;
    if (across * down > kMostTiles) {
      return refuse({}, TilesPastText(across, down, kMostTiles));
    }
    return GridSize{across * 8, down * 8};
  };
  const auto outside = [](GridSize cell) {
    return InkOutsideTilesText(cell.width / 8, cell.height / 8);
  };
  auto cells = CellFontOf(font, cellOf, outside, refuse);
  if (!cells) return std::move(cells).error();
  const std::size_t across = cells->cell.width / 8, down = cells->cell.height / 8;
  const std::size_t glyphBytes = across * down * 8;
  // The last byte that u8x8 reads, of the last glyph's last tile.
  const std::size_t lastByte = 4 + cells->cells.size() * glyphBytes - 1;
  if (lastByte > kLastOffset) {
    // The codes whose bytes u8x8 reaches.
    const std::size_t reached = (kLastOffset + 1 - 4) / glyphBytes;
    return refuse(
        {}, OffsetsPastText(lastByte, kLastOffset) +
                RangeThatFitsText(CodePointName(cells->first).replace(0, 2, "0x") + '-' +
                                  CodePointName(cells->first + static_cast<char32_t>(reached) - 1)
                                      .replace(0, 2, "0x")));
  }

  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(cells->first), static_cast<std::uint8_t>(cells->last),
      static_cast<std::uint8_t>(across), static_cast<std::uint8_t>(down)};
  for (const Grid& grid : cells->cells) {
    for (std::size_t tileRow = 0; tileRow < down; ++tileRow) {
      for (std::size_t tileColumn = 0; tileColumn < across; ++tileColumn) {
        for (std::size_t x = 0; x < 8; ++x) {
          std::uint8_t column = 0;
          for (std::size_t y = 0; y < 8; ++y) {
            if (grid.At(tileRow * 8 + y, tileColumn * 8 + x))
              column |= static_cast<std::uint8_t>(1u << y);
          }
          bytes.push_back(column);
        }
      }
    }
  }

  const std::string id = std::string(identifier) + std::string(kU8x8NameAfter);
  const std::string guard = CGuardFor(id);
  std::string header =
      std::string(kU8x8Start) + CommentSafe(source) + "', made by glyphcast-convert. */\n";
  header += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
  header += CHeaderHooks("\n");
  header += COnceHook();
  const std::string once = COnceName(
      "u8x8", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string size = "[";
  size += std::to_string(bytes.size());
  size += ']';
  header += "extern const uint8_t " + once + size + ";\n";
  header += "GLYPHCAST_ONCE const uint8_t " + once + size + " GLYPHCAST_STORAGE = {\n";
  header += "  ";
  header += CellRecordOf(font);
  header += '\n';
  char hex[8];
  header += "  /* first, last, tiles across, tiles down */\n ";
  for (std::size_t at = 0; at < 4; ++at) {
    std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[at]);
    header += hex;
  }
  header += '\n';
  for (std::size_t code = 0; code < cells->cells.size(); ++code) {
    header += "  /* ";
    header += CodePointName(cells->first + static_cast<char32_t>(code));
    header += " */\n";
    for (std::size_t tile = 0; tile < across * down; ++tile) {
      header += ' ';
      for (std::size_t at = 0; at < 8; ++at) {
        const std::size_t index = 4 + code * glyphBytes + tile * 8 + at;
        std::snprintf(hex, sizeof hex, " 0x%02X", bytes[index]);
        header += hex;
        if (index + 1 < bytes.size()) header += ',';
      }
      header += '\n';
    }
  }
  header += "};\nstatic const uint8_t *const " + id + " GLYPHCAST_UNUSED = " + once + ";\n";
  header += "\n#endif\n";
  return header;
}

bool LooksLikeU8x8Header(std::string_view content) { return content.starts_with(kU8x8Start); }

Expected<FontRead> ReadU8x8Header(std::string_view content, std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kFontFileNoun, name, line, column, what));
  });
  auto list = TakeByteList(tokens, content.size(), kLastOffset + 1);
  if (!list) return std::move(list).error();
  const std::vector<std::uint8_t>& bytes = list->bytes;
  const std::size_t open = list->open, close = list->close;
  if (bytes.size() < 4)
    return tokens.FaultAt(close, ExpectedBdfText("the 4 bytes of a u8x8 font's header"));
  const std::size_t first = bytes[0], last = bytes[1], across = bytes[2], down = bytes[3];
  if (last < first || across == 0 || down == 0) {
    return tokens.FaultAt(
        open, ExpectedBdfText("a u8x8 font's header: first, last, tiles across and down"));
  }
  const std::size_t glyphBytes = across * down * 8;
  const std::size_t expected = 4 + (last - first + 1) * glyphBytes;
  if (bytes.size() != expected) {
    return tokens.FaultAt(close, ValueCountText(bytes.size(), across * 8, down * 8, expected));
  }
  CellFont cells;
  cells.cell = {across * 8, down * 8};
  cells.first = static_cast<char32_t>(first);
  cells.last = static_cast<char32_t>(last);
  for (std::size_t code = first; code <= last; ++code) {
    Grid grid{across * 8, down * 8, std::vector<std::uint8_t>(across * down * 64)};
    for (std::size_t tile = 0; tile < across * down; ++tile) {
      for (std::size_t x = 0; x < 8; ++x) {
        const std::uint8_t column = bytes[4 + (code - first) * glyphBytes + tile * 8 + x];
        for (std::size_t y = 0; y < 8; ++y) {
          const std::size_t row = tile / across * 8 + y, at = tile % across * 8 + x;
          grid.cells[row * grid.width + at] = (column >> y) & 1;
        }
      }
    }
    cells.cells.push_back(std::move(grid));
  }
  // What the comment records, where it does: else the tiles' own box and every code.
  int ascent = static_cast<int>(down * 8), descent = 0, advance = static_cast<int>(across * 8);
  std::optional<CodePointRanges> codes;
  if (const auto record = ReadCellRecord(content.substr(open, close - open), cells)) {
    ascent = record->ascent;
    descent = record->descent;
    advance = record->advance;
    codes = record->codes;
  }
  FontRead read;
  read.font = FontOfCells(cells, ascent, descent, advance, codes);
  if (read.font.glyphs.empty()) return tokens.FaultAt(open, NoGlyphToDrawText());
  return read;
}

}  // namespace glyphcast
