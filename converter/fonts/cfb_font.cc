/*
 * Writes a font as C source for Zephyr's character frame buffer and reads such source back, both
 * by way of CellFont. The writer checks the limits, then packs each glyph column by column, eight
 * rows to a byte, and adds a FONT_ENTRY_DEFINE with the size and the code range. The reader takes
 * the tokens in that same fixed order, checks the numbers of the entry, and only then unpacks the
 * bytes. A comment inside the array carries the line box, the advance and which codes have glyphs,
 * which the entry cannot tell.
 */
#include "cfb_font.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "c_names.h"
#include "c_tokens.h"
#include "cell_font.h"
#include "font_messages.h"
#include "platform_messages.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// Doubles as the file's signature: it has to stand at the very first byte for the source to be
// recognised and read.
constexpr std::string_view kCfbStart = "/* The Zephyr CFB font '";
// Zephyr's struct cfb_font keeps the width, the height and the codes in a byte each; the height
// is whole bytes of columns.
constexpr int kLargestWidth = 255;
// 31 bytes of eight rows; the next multiple of eight, 256, does not fit in a byte.
constexpr int kLargestHeight = 248;

}  // namespace

Expected<std::string> CfbSourceOf(const Font& font, std::string_view identifier,
                                  std::string_view source, std::string_view name) {
  const auto refuse = [&](const std::string& codePoint, const std::string& what) {
    return Failure(InvalidArgumentNumber(),
                   FontLimitDescription(name, "a Zephyr CFB font", codePoint, what));
  };
  // CellFontOf calls this before it allocates any grid, so a size past the limits is refused
  // early. A line box of 14 rows is refused as well, since 14 is not a whole number of bytes.
  const auto cellOf = [&](int advance, int height) -> Expected<GridSize> {
    if (advance < 1 || advance > kLargestWidth) {
      return refuse({}, LimitText("its advance", advance, 1, kLargestWidth));
    }
    if (height < 1 || height > kLargestHeight) {
      return refuse({}, LimitText("the line box's height", height, 1, kLargestHeight));
    }
    if (height % 8 != 0) return refuse({}, HeightNotBytesText(height, advance, font.descent));
    return GridSize{static_cast<std::size_t>(advance), static_cast<std::size_t>(height)};
  };
  const auto outside = [](GridSize cell) {
    return InkOutsideCellText(static_cast<int>(cell.width));
  };
  auto cells = CellFontOf(font, cellOf, outside, refuse);
  if (!cells) return std::move(cells).error();
  const std::size_t width = cells->cell.width, height = cells->cell.height;

  // The entry and the array need separate names in C; the array's appears twice, and ReadCfbSource
  // refuses a file where the two differ.
  const std::string id = std::string(identifier) + std::string(kCfbNameAfter);
  const std::string bytesName = std::string(identifier) + std::string(kCfbBytesAfter);
  std::string text(kCfbStart);
  text += CommentSafe(source);
  text += "', made by glyphcast-convert. */\n";
  text += "#include <stdint.h>\n#include <zephyr/display/cfb.h>\n\n";
  text += "static const uint8_t ";
  text += bytesName;
  text += "[] = {\n  ";
  // The record goes between the braces because the reader searches only from the array's name to
  // the closing brace.
  text += CellRecordOf(font);
  text += '\n';
  char hex[8];
  for (std::size_t code = 0; code < cells->cells.size(); ++code) {
    const Grid& grid = cells->cells[code];
    text += "  /* ";
    text += CodePointName(cells->first + static_cast<char32_t>(code));
    text += " */\n";
    // A column a line, top to bottom.
    for (std::size_t x = 0; x < width; ++x) {
      text += ' ';
      for (std::size_t byte = 0; byte < height / 8; ++byte) {
        unsigned value = 0;
        for (std::size_t y = 0; y < 8; ++y) {
          // The top row of each eight is the lowest bit: rows 0 and 3 set give 1 + 8 = 0x09.
          // ReadCfbSource expects this order where the entry has no CFB_FONT_MSB_FIRST.
          if (grid.At(byte * 8 + y, x)) value |= 1u << y;
        }
        std::snprintf(hex, sizeof hex, " 0x%02X,", value);
        text += hex;
      }
      text += '\n';
    }
  }
  text += "};\n\n";
  // Four characters and the terminator fit because CellFontOf let no code past 0xFF through.
  char first[8], last[8];
  std::snprintf(first, sizeof first, "0x%02X", static_cast<unsigned>(cells->first));
  std::snprintf(last, sizeof last, "0x%02X", static_cast<unsigned>(cells->last));
  text += "FONT_ENTRY_DEFINE(" + id + ", " + std::to_string(width) + ", " + std::to_string(height) +
          ", CFB_FONT_MONO_VPACKED, " + bytesName + ", " + first + ", " + last + ");\n";
  return text;
}

std::string CfbNoSpaceNote(const Font& font, std::string_view name) {
  return font.Find(U' ') != nullptr ? std::string() : CfbNoSpaceText(name);
}

bool LooksLikeCfbSource(std::string_view content) { return content.starts_with(kCfbStart); }

Expected<FontRead> ReadCfbSource(std::string_view content, std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kFontFileNoun, name, line, column, what));
  });
  if (!LooksLikeCfbSource(content)) return tokens.FaultAt(0, ExpectedWordText(kCfbStart));
  // The includes, then static const uint8_t NAME_cfb_bytes[] = { ... };
  for (;;) {
    // Peek leaves the first token that is not a directive in place for the Expect of "static"
    // below.
    auto token = tokens.Peek();
    if (!token) return std::move(token).error();
    if (!token->Is("#") || !token->startsLine) break;
    tokens.Drop();
    tokens.SkipLine();
  }
  if (auto word = tokens.Expect("static"); !word) return std::move(word).error();
  if (auto word = tokens.Expect("const"); !word) return std::move(word).error();
  if (auto word = tokens.Expect("uint8_t"); !word) return std::move(word).error();
  auto array = tokens.ExpectIdentifier();
  if (!array) return std::move(array).error();
  for (const char* word : {"[", "]", "=", "{"}) {
    if (auto taken = tokens.Expect(word); !taken) return std::move(taken).error();
  }
  std::vector<std::uint8_t> bytes;
  // The largest font: 256 codes of 255 columns of 31 bytes.
  constexpr std::size_t kMost = std::size_t{256} * kLargestWidth * (kLargestHeight / 8);
  const std::size_t open = array->offset;
  auto close = tokens.TakeNumberList([&](const CToken& number) -> Expected<void> {
    if (number.value > 0xFF)
      return tokens.FaultAt(number.offset, ValueTooLargeText(number.text, 0xFF));
    // The size is not known yet, as the entry follows the array, so only the largest possible
    // font, 2023680 bytes, limits the list here; the exact count is checked after the entry.
    if (bytes.size() == kMost) return tokens.FaultAt(number.offset, TooManyCellsText(kMost + 1, 1));
    bytes.push_back(static_cast<std::uint8_t>(number.value));
    return {};
  });
  if (!close) return std::move(close).error();
  if (auto semicolon = tokens.Expect(";"); !semicolon) return std::move(semicolon).error();
  // FONT_ENTRY_DEFINE(NAME_cfb, W, H, CFB_FONT_MONO_VPACKED [| CFB_FONT_MSB_FIRST], bytes, F, L);
  if (auto word = tokens.Expect("FONT_ENTRY_DEFINE"); !word) return std::move(word).error();
  if (auto paren = tokens.Expect("("); !paren) return std::move(paren).error();
  if (auto entry = tokens.ExpectIdentifier(); !entry) return std::move(entry).error();
  const auto numberAfterComma = [&]() -> Expected<CToken> {
    if (auto comma = tokens.Expect(","); !comma) return std::move(comma).error();
    return tokens.ExpectNumber();
  };
  auto width = numberAfterComma();
  if (!width) return std::move(width).error();
  auto height = numberAfterComma();
  if (!height) return std::move(height).error();
  if (auto comma = tokens.Expect(","); !comma) return std::move(comma).error();
  if (auto caps = tokens.Expect("CFB_FONT_MONO_VPACKED"); !caps) return std::move(caps).error();
  // TakeIf has three outcomes: a fault, no '|', and a '|' that must be followed by the flag. The
  // result is used again when the bits are unpacked.
  auto msb = tokens.TakeIf("|");
  if (!msb) return std::move(msb).error();
  if (*msb) {
    if (auto caps = tokens.Expect("CFB_FONT_MSB_FIRST"); !caps) return std::move(caps).error();
  }
  if (auto comma = tokens.Expect(","); !comma) return std::move(comma).error();
  auto data = tokens.ExpectIdentifier();
  if (!data) return std::move(data).error();
  // The entry must name the array just read, or its size and codes would describe other bytes.
  if (data->text != array->text) return tokens.FaultAt(data->offset, ExpectedWordText(array->text));
  auto first = numberAfterComma();
  if (!first) return std::move(first).error();
  auto last = numberAfterComma();
  if (!last) return std::move(last).error();
  for (const char* word : {")", ";"}) {
    if (auto taken = tokens.Expect(word); !taken) return std::move(taken).error();
  }
  if (auto end = tokens.Take(); !end) {
    return std::move(end).error();
  } else if (end->kind != CToken::Kind::kEnd) {
    return tokens.FaultAt(end->offset, TextAfterPictureText());
  }
  if (width->value < 1 || width->value > kLargestWidth) {
    return tokens.FaultAt(width->offset, CfbEntryWidthText(width->text));
  }
  if (height->value < 8 || height->value > kLargestHeight || height->value % 8 != 0) {
    return tokens.FaultAt(height->offset, CfbEntryHeightText(height->text));
  }
  if (first->value > 0xFF || last->value > 0xFF || last->value < first->value) {
    return tokens.FaultAt(first->offset, CodesOutOfOrderText(first->text, last->text));
  }
  const std::size_t columns = width->value, rows = height->value;
  const std::size_t glyphBytes = columns * rows / 8;
  // A cell of 8 by 16 takes 16 bytes, so codes 0x20 to 0x7E need 95 * 16 = 1520. An exact match
  // keeps the indexing below within `bytes`.
  const std::size_t expected = (last->value - first->value + 1) * glyphBytes;
  if (bytes.size() != expected) {
    return tokens.FaultAt(*close, ValueCountText(bytes.size(), columns, rows, expected));
  }
  CellFont cells;
  cells.cell = {columns, rows};
  cells.first = static_cast<char32_t>(first->value);
  cells.last = static_cast<char32_t>(last->value);
  for (std::size_t code = 0; code <= last->value - first->value; ++code) {
    Grid grid{columns, rows, std::vector<std::uint8_t>(columns * rows)};
    for (std::size_t x = 0; x < columns; ++x) {
      for (std::size_t byte = 0; byte < rows / 8; ++byte) {
        // Glyphs, then columns, then bytes from the top: at 8 by 16, byte 1 of column 3 in the
        // second glyph is 16 + 3 * 2 + 1 = 23.
        const std::uint8_t value = bytes[code * glyphBytes + x * (rows / 8) + byte];
        for (std::size_t y = 0; y < 8; ++y) {
          // With the flag the top row is bit 7, without it bit 0.
          const unsigned bit = *msb ? 7 - static_cast<unsigned>(y) : static_cast<unsigned>(y);
          grid.cells[(byte * 8 + y) * columns + x] = (value >> bit) & 1;
        }
      }
    }
    cells.cells.push_back(std::move(grid));
  }
  // What holds without a record: the whole cell lies above the baseline, the advance is the cell's
  // width, and each code becomes a glyph, blank ones included.
  int ascent = static_cast<int>(rows), descent = 0, advance = static_cast<int>(columns);
  std::optional<CodePointRanges> codes;
  // The cells must be filled by now, since the record is accepted only if their ink fits its line
  // box.
  if (const auto record = ReadCellRecord(content.substr(open, *close - open), cells)) {
    ascent = record->ascent;
    descent = record->descent;
    advance = record->advance;
    codes = record->codes;
  }
  FontRead read;
  read.font = FontOfCells(cells, ascent, descent, advance, codes);
  // Only a record can lead here, when none of its codes lies between first and last; without one
  // there is at least one glyph.
  if (read.font.glyphs.empty()) return tokens.FaultAt(open, NoGlyphToDrawText());
  return read;
}

}  // namespace glyphcast
