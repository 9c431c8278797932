#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "c_tokens.h"
#include "failure.h"
#include "font.h"

namespace glyphcast {

/// A font in cells of one size, code after code, as the formats of monospace cells hold it
/// (u8x8's tiles, Zephyr's character frame buffer): every code from the first to the last, each
/// a grid of `cell` from the line box's top and the pen, blank where the font has no glyph.
struct CellFont {
  GridSize cell;
  char32_t first = 0;
  char32_t last = 0;
  std::vector<Grid> cells;
};

/// How a writer refuses a font: the glyph's code point (or empty for the whole font) and what.
using CellRefusal = std::function<Failure(const std::string& codePoint, const std::string& what)>;

/// `font` in cells of one size, the cell `cellOf(advance, line box's height)` of its first glyph
/// (or a failure's text, which `refuse` names the font by). Refused, by `refuse`, naming the
/// first glyph at fault: a code point past 255 (with the range that would fit), an advance other
/// than the first glyph's (--cell makes them one), and set cells outside the cell, which
/// `outside` words.
Expected<CellFont> CellFontOf(
    const Font& font, const std::function<Expected<GridSize>(int advance, int height)>& cellOf,
    const std::function<std::string(GridSize cell)>& outside, const CellRefusal& refuse);

/// The codes of `font` as a --range writes them ("0x20,0x41-0x42"): what a writer records of a
/// font whose format fills the codes between with blank cells, and a reader takes back with
/// ParseRanges.
std::string CodesOf(const Font& font);

/// The font of `cells`, each glyph advancing `advance`, with the line box's `ascent`
/// and `descent` (which together may be less than the cell, but never more), holding the codes
/// in `codes`, or every code where they are not given.
Font FontOfCells(const CellFont& cells, int ascent, int descent, int advance,
                 const std::optional<CodePointRanges>& codes);

/// What a writer of cells records of `font` in a comment for its reader, which its format does
/// not hold: "/* line box: 14 rows above the baseline, 2 below; advance 8; codes 0x20-0x7E */".
std::string CellRecordOf(const Font& font);

/// What CellRecordOf records.
struct CellRecord {
  int ascent = 0;
  int descent = 0;
  int advance = 0;
  CodePointRanges codes;
};

/// The record of CellRecordOf in `text`, where it is there whole, fits the cells of `cells` and
/// its line box of a row or more holds every glyph's set cells: one that lies is no record, for
/// the folder taken apart from it would not be read again.
std::optional<CellRecord> ReadCellRecord(std::string_view text, const CellFont& cells);

/// The bytes of the one brace-enclosed list of numbers of a C text (after an '='), read by
/// `tokens`, with where its braces stand; at most `most` of them, each at most 255. Directives
/// are passed over. Fails where the text breaks C, a value is past a byte, there are more, or the
/// text (of `size` bytes) has no list or two.
struct ByteList {
  std::vector<std::uint8_t> bytes;
  std::size_t open = 0;
  std::size_t close = 0;
};
Expected<ByteList> TakeByteList(CTokenReader& tokens, std::size_t size, std::size_t most);

}  // namespace glyphcast
