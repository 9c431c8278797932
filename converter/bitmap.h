#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid.h"

namespace glyphcast {

/// How the cells of a grid are packed into bytes, as display libraries take them.
enum class BitmapLayout {
  /// Rows top to bottom, each padded to whole bytes, the most significant bit the leftmost cell
  /// (Adafruit GFX drawBitmap, u8g2 drawBitmap, LVGL 1-bit images, GNU Unifont's .hex, PBM).
  kRowsMsbFirst,
  /// As kRowsMsbFirst, the least significant bit the leftmost cell (X bitmaps, u8g2 drawXBM).
  kRowsLsbFirst,
  /// Pages of 8 rows top to bottom, in each page one byte per column left to right, the least
  /// significant bit the page's top row; the height padded to a multiple of 8 (SSD1306, SH1106,
  /// PCD8544 page addressing).
  kPages,
};

/// What a C header of `layout` says it holds, in the comment that opens it ("The bitmap (rows,
/// most significant bit leftmost)"); the header reader knows the layout by it.
const char* BitmapLayoutDescription(BitmapLayout layout);

/// The bytes of `grid` in `layout`.
std::vector<std::uint8_t> BitmapBytes(const Grid& grid, BitmapLayout layout);

/// A C header that defines the bytes of `grid` in `layout` as `static const uint8_t
/// IDENTIFIER[]`, one line per row (or page) with its cells drawn in a comment beside it, and
/// the constants IDENTIFIER_width, IDENTIFIER_height and IDENTIFIER_size (bytes); with the same
/// guard, hooks and comment rules as CArrayHeader. Lines end in `lineEnd`.
std::string BitmapHeader(const Grid& grid, BitmapLayout layout, std::string_view identifier,
                         std::string_view source, std::string_view lineEnd);

/// An X bitmap file (#define IDENTIFIER_width, IDENTIFIER_height, IDENTIFIER_bits[]), as X11,
/// GIMP, ImageMagick, netpbm and u8g2 read it.
std::string XbmFile(const Grid& grid, std::string_view identifier, std::string_view lineEnd);

/// A netpbm bitmap (P4, raw): set cells black.
std::string PbmFile(const Grid& grid);

/// The kRowsMsbFirst bytes alone.
std::string BinFile(const Grid& grid);

}  // namespace glyphcast
