#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// The most cells all glyphs of a font read from a file may hold together: 128 MiB of grids, which
/// all of GNU Unifont's planes take less than a tenth of.
inline constexpr std::size_t kMostFontCells = std::size_t{1} << 27;

/// The largest code point of Unicode.
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

/// One character of a font, as drawn: its cells from the top of the font's line box down, and
/// where it stands on the line.
struct FontGlyph {
  char32_t codePoint = 0;
  /// Row 0 is the top line of the line box; rows and columns past the last set cell need not be
  /// there. A glyph without a set cell (a space) is an empty grid.
  Grid grid;
  /// How far the pen moves on after the glyph, in pixels.
  int advance = 0;
  /// Where the grid's first column stands from the pen, in pixels (negative to the left).
  int xOffset = 0;
};

/// The set cells of a grid: the smallest rectangle that holds them all, empty (width 0) for a
/// grid without a set cell.
struct InkBox {
  std::size_t left = 0;
  std::size_t top = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  bool empty() const { return width == 0; }
};

/// The ink box of `grid`.
InkBox InkOf(const Grid& grid);

/// A bitmap font: glyphs on a common line box of `ascent` rows above the baseline and `descent`
/// below it.
struct Font {
  int ascent = 0;
  int descent = 0;
  /// The character that stands for one the font lacks, where the font names one.
  std::optional<char32_t> defaultChar;
  /// The font's own name in X's form, where it has one (BDF's FONT line).
  std::string name;
  /// Every other property, in BDF's words and in the order given: its name, and its value as
  /// written (a number, or a string in double quotes).
  std::vector<std::pair<std::string, std::string>> properties;
  /// In ascending order of code point, each code point once.
  std::vector<FontGlyph> glyphs;

  int height() const { return ascent + descent; }
  /// The glyph of `codePoint`, or null.
  const FontGlyph* Find(char32_t codePoint) const;
  /// The value of the property `name`, or null.
  const std::string* Property(std::string_view name) const;
};

/// Whether `font`'s glyphs stand in cells of one width: its SPACING is "C" (character cell) or
/// "M" (monospace), or it has glyphs and every one advances as far as the first.
bool IsMonospace(const Font& font);

/// Whether a property's value is a number as Font keeps one: an integer of 32 bits, as BDF's
/// properties hold them.
bool IsPropertyNumber(std::string_view value);

/// Whether a property's value is a string as Font keeps one: in double quotes, with every quote
/// inside doubled.
bool IsPropertyString(std::string_view value);

/// Whether `codePoint` is half of a UTF-16 pair (U+D800 to U+DFFF), which is no character.
inline bool IsSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

/// "U+0041": the code point in at least four upper-case hex digits.
std::string CodePointName(char32_t codePoint);

/// The code point that names a glyph's file, "U+0041.txt" (4 to 6 hex digits, either case, with
/// ".txt" or no extension), or nothing for another name (an editor's backup "U+0041.txt~"), a
/// code point past Unicode or a surrogate.
std::optional<char32_t> CodePointOfFileName(std::string_view file);

/// A number as fonts write code points: decimal, or hex after "0x", "U+" or "$".
std::optional<unsigned long> ParseCodePoint(std::string_view text);

/// Ranges of code points, each from its first to its last.
using CodePointRanges = std::vector<std::pair<char32_t, char32_t>>;

/// Parses "0x20-0x7E,0x2190-0x21FF" (each a code point as ParseCodePoint reads it, or a range
/// of two). Nothing for a malformed list, a range that runs backwards or a code point past
/// Unicode.
std::optional<CodePointRanges> ParseRanges(std::string_view text);

/// Whether `codePoint` lies in one of `ranges`.
bool InRanges(const CodePointRanges& ranges, char32_t codePoint);

/// `ranges` ascending and apart, those that overlap or touch made one: what InMergedRanges reads.
CodePointRanges MergedRanges(CodePointRanges ranges);

/// Whether `codePoint` lies in one of `merged` (MergedRanges), in time logarithmic in their count:
/// the characters of a text (--range-from) can be hundreds of thousands of ranges.
bool InMergedRanges(const CodePointRanges& merged, char32_t codePoint);

/// The code points `codePoints` (ascending) as short ranges: "U+0041, U+0043-U+0045".
std::string RangesText(const std::vector<char32_t>& codePoints);

/// How FreeType fits an outline font's glyphs to the pixel grid before it draws them (--hinting):
/// its own hinter for a one-bit target (a TrueType font's instructions, run by the interpreter of
/// version 35), the light hinter, the auto-hinter, or none.
enum class Hinting { kNormal, kLight, kAuto, kNone };

/// The size an outline font (TrueType, OpenType), which has no pixels of its own, is drawn at, and
/// how its glyphs are fitted to the pixels; nothing of it is needed for a bitmap font.
struct OutlineSize {
  /// Pixels per em (--pixels).
  std::optional<unsigned> pixels;
  /// Points at 141 dpi (--points), as fontconvert takes them; where `pixels` is not given.
  std::optional<unsigned> points;
  /// As given; kNormal where not.
  std::optional<Hinting> hinting;

  bool given() const { return pixels || points || hinting; }
};

/// How a font file is read.
struct FontReadOptions {
  OutlineSize outline;
  /// The code points to take; all where none. A reader that draws its glyphs (FreeType's) draws
  /// these alone; the others read every glyph, which the caller then picks from.
  std::optional<CodePointRanges> ranges;
};

/// A fault in the file `name` of a font (a drawing, a description, a font file) at `line` and
/// `column` (0 where the fault is in no one line or column): described in words, and placed as
/// compilers place theirs for the front end to print on a line of its own.
Failure FontFault(std::string_view name, std::size_t line, std::string_view what,
                  std::size_t column = 0);

/// The font read from a file or folder, with what the reader has to say that is no failure (a
/// glyph left out, a file left alone).
struct FontRead {
  Font font;
  std::vector<std::string> notes;
};

}  // namespace glyphcast
