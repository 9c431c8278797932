/*
 * Turns a font's separate glyphs into a gapless run of equal grids, indexed by code minus first
 * code, and back again. A writer goes through CellFontOf, then puts the text of CellRecordOf in
 * its output; a reader fills a CellFont from its bytes, asks ReadCellRecord for what the format
 * lost, and hands both to FontOfCells. The glyphs must come in ascending code order, since the
 * first and last of them bound the run.
 */
#include "cell_font.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "font_messages.h"
#include "reader_messages.h"

namespace glyphcast {

Expected<CellFont> CellFontOf(
    const Font& font, const std::function<Expected<GridSize>(int advance, int height)>& cellOf,
    const std::function<std::string(GridSize cell)>& outside, const CellRefusal& refuse) {
  CellFont cells;
  const FontGlyph& front = font.glyphs.front();
  cells.first = front.codePoint;
  // This check comes first because it bounds the run built below: with codes of at most 0xFF there
  // are never more than 256 grids. A font of U+0041 and U+0100 is refused at index 1 with a hint
  // that ends at U+0041.
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const FontGlyph& glyph = font.glyphs[index];
    if (glyph.codePoint > 0xFF) {
      // The glyphs before it fit.
      const std::string fits =
          index == 0 ? std::string()
                     : RangeThatFitsText(
                           CodePointName(cells.first).replace(0, 2, "0x") + '-' +
                           CodePointName(font.glyphs[index - 1].codePoint).replace(0, 2, "0x"));
      return refuse(CodePointName(glyph.codePoint), CodePointPastText("U+00FF") + fits);
    }
  }
  for (const FontGlyph& glyph : font.glyphs) {
    if (glyph.advance != front.advance) {
      return refuse({}, NotOneSizeText(CodePointName(front.codePoint), front.advance,
                                       CodePointName(glyph.codePoint), glyph.advance));
    }
  }
  auto cell = cellOf(front.advance, font.height());
  if (!cell) return std::move(cell).error();
  cells.cell = *cell;
  cells.last = font.glyphs.back().codePoint;
  const std::size_t area = cell->width * cell->height;
  // Codes without a glyph get a grid too: glyphs at 0x20 and 0x22 make three, the middle one
  // blank.
  cells.cells.assign(cells.last - cells.first + 1, Grid{cell->width, cell->height, {}});
  for (Grid& grid : cells.cells) grid.cells.assign(area, 0);
  for (const FontGlyph& glyph : font.glyphs) {
    Grid& grid = cells.cells[glyph.codePoint - cells.first];
    for (std::size_t row = 0; row < glyph.grid.height; ++row) {
      for (std::size_t column = 0; column < glyph.grid.width; ++column) {
        if (!glyph.grid.At(row, column)) continue;
        const long x = static_cast<long>(column) + glyph.xOffset;
        // x is signed because an xOffset of -1 puts column 0 at -1, which must be caught before
        // the cast makes it a huge index. Only set cells are tested, so blank ones may hang over
        // the cell's edge.
        if (x < 0 || static_cast<std::size_t>(x) >= cell->width || row >= cell->height) {
          return refuse(CodePointName(glyph.codePoint), outside(*cell));
        }
        grid.cells[row * cell->width + static_cast<std::size_t>(x)] = 1;
      }
    }
  }
  return cells;
}

// Joins neighbouring codes into runs. The text must stay free of spaces, because ReadCellRecord
// takes the first space as its end.
std::string CodesOf(const Font& font) {
  std::string codes;
  const auto hex = [](char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(code));
    return std::string(text);
  };
  for (std::size_t at = 0; at < font.glyphs.size();) {
    std::size_t end = at;
    while (end + 1 < font.glyphs.size() &&
           font.glyphs[end + 1].codePoint == font.glyphs[end].codePoint + 1) {
      ++end;
    }
    if (!codes.empty()) codes += ',';
    codes += hex(font.glyphs[at].codePoint);
    if (end > at) {
      codes += '-';
      codes += hex(font.glyphs[end].codePoint);
    }
    at = end + 1;
  }
  return codes;
}

Font FontOfCells(const CellFont& cells, int ascent, int descent, int advance,
                 const std::optional<CodePointRanges>& codes) {
  Font font;
  font.ascent = ascent;
  font.descent = descent;
  for (char32_t code = cells.first; code <= cells.last; ++code) {
    if (codes && !InRanges(*codes, code)) continue;
    FontGlyph glyph;
    glyph.codePoint = code;
    glyph.advance = advance;
    const Grid& grid = cells.cells[code - cells.first];
    // Up to the last set cell's row and column, as a drawing holds it; a blank cell is a glyph
    // without a set cell, an empty grid, as a folder's space has it.
    const InkBox ink = InkOf(grid);
    if (!ink.empty()) {
      // The blank margin left of and above the ink stays in the grid, so the glyph needs no
      // offset: ink 2 wide from column 3 gives a grid 5 wide.
      const std::size_t width = ink.left + ink.width, height = ink.top + ink.height;
      glyph.grid = Grid{width, height, std::vector<std::uint8_t>(width * height)};
      for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
          glyph.grid.cells[row * width + column] = grid.At(row, column) ? 1 : 0;
        }
      }
    }
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

namespace {

// CellRecordOf writes these words and ReadCellRecord matches them exactly, so a change to one
// makes records already written unreadable.
constexpr std::string_view kLineBox = "/* line box: ";
constexpr std::string_view kAbove = " rows above the baseline, ";
constexpr std::string_view kAdvance = " below; advance ";
constexpr std::string_view kCodes = "; codes ";

// A number of `text` from `at`, moving `at` past it.
std::optional<long> NumberAt(std::string_view text, std::size_t& at) {
  long value = 0;
  // from_chars skips no spaces and accepts a minus sign, so the caller checks the range. A number
  // too large for long fails like a missing one, and `at` then stays where it was.
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  at = static_cast<std::size_t>(end - text.data());
  return value;
}

}  // namespace

std::string CellRecordOf(const Font& font) {
  std::string record(kLineBox);
  record += std::to_string(font.ascent);
  record += kAbove;
  record += std::to_string(font.descent);
  record += kAdvance;
  // The first advance speaks for all, which holds once CellFontOf has accepted the font; the font
  // must have a glyph.
  record += std::to_string(font.glyphs.front().advance);
  record += kCodes;
  record += CodesOf(font);
  record += " */";
  return record;
}

std::optional<CellRecord> ReadCellRecord(std::string_view text, const CellFont& cells) {
  const GridSize cell = cells.cell;
  const std::size_t start = text.find(kLineBox);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t at = start + kLineBox.size();
  // Each number, then the words that follow it.
  long recorded[3] = {0, 0, 0};
  for (const auto& [value, after] :
       {std::pair{&recorded[0], kAbove}, std::pair{&recorded[1], kAdvance},
        std::pair{&recorded[2], kCodes}}) {
    const auto number = NumberAt(text, at);
    if (!number || text.substr(at, after.size()) != after) return std::nullopt;
    *value = *number;
    at += after.size();
  }
  const std::size_t end = text.find(' ', at);
  if (end == std::string_view::npos) return std::nullopt;
  auto ranges = ParseRanges(text.substr(at, end - at));
  // In a cell 8 wide and 16 high, 14 rows above and 2 below pass, while 14 and 3 make 17 and void
  // the record; the advance may be 1 to 8.
  if (!ranges || recorded[0] < 0 || recorded[1] < 0 ||
      recorded[0] + recorded[1] > static_cast<long>(cell.height) || recorded[2] < 1 ||
      recorded[2] > static_cast<long>(cell.width)) {
    return std::nullopt;
  }
  const long box = recorded[0] + recorded[1];
  if (box < 1) return std::nullopt;
  for (const Grid& grid : cells.cells) {
    const InkBox ink = InkOf(grid);
    // A cell may be higher than the line box as long as its ink ends inside: ink from row 10, 5
    // rows high, ends at 15 and does not fit a box of 14.
    if (!ink.empty() && static_cast<long>(ink.top + ink.height) > box) return std::nullopt;
  }
  return CellRecord{static_cast<int>(recorded[0]), static_cast<int>(recorded[1]),
                    static_cast<int>(recorded[2]), std::move(*ranges)};
}

Expected<ByteList> TakeByteList(CTokenReader& tokens, std::size_t size, std::size_t most) {
  ByteList list;
  bool found = false;
  // `assigned` is true only right after an '=', so braces elsewhere are passed over. Directive
  // lines leave it unchanged, and the loop runs to the end of the text so that a second list is
  // noticed.
  for (bool assigned = false;;) {
    auto token = tokens.Take();
    if (!token) return std::move(token).error();
    if (token->kind == CToken::Kind::kEnd) break;
    if (token->startsLine && token->Is("#")) {
      tokens.SkipLine();
      continue;
    }
    if (assigned && token->Is("{")) {
      if (found) return tokens.FaultAt(token->offset, TextAfterPictureText());
      found = true;
      list.open = token->offset;
      auto end = tokens.TakeNumberList([&](const CToken& number) -> Expected<void> {
        if (number.value > 0xFF) {
          return tokens.FaultAt(number.offset, ValueTooLargeText(number.text, 0xFF));
        }
        if (list.bytes.size() == most) {
          return tokens.FaultAt(number.offset, TooManyCellsText(most + 1, 1));
        }
        list.bytes.push_back(static_cast<std::uint8_t>(number.value));
        return {};
      });
      if (!end) return std::move(end).error();
      list.close = *end;
    }
    assigned = token->Is("=");
  }
  if (!found) return tokens.FaultAt(size, ExpectedWordText("{"));
  return list;
}

}  // namespace glyphcast
