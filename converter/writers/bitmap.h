#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap_layout.h"
#include "grid.h"

namespace glyphcast {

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
