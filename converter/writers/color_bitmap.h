#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "color_layout.h"
#include "colors.h"

namespace glyphcast {

/// The elements of `picture` in `layout` (words for kRgb565, else bytes), each pixel laid over
/// `colors.blank` by its alpha first.
std::vector<std::uint16_t> ColorElements(const ColorPicture& picture, ColorLayout layout,
                                         const Colors& colors);

/// The 1-bit mask of `picture`: rows of MaskStride bytes, most significant bit leftmost, a bit set
/// where the pixel's alpha is at least 128 (MaskSet), as Adafruit GFX's drawRGBBitmap takes it.
std::vector<std::uint8_t> MaskBytes(const ColorPicture& picture);

/// Appends the `elements` of each row, `stride` a row, each as C writes it in `digits` hex digits
/// and a comma: at most 16 a line, each row starting a line ending in `lineEnd`.
void AppendRows(std::string& text, const std::vector<std::uint16_t>& elements, std::size_t stride,
                unsigned digits, std::string_view lineEnd);

/// A C header that defines the pixels of `picture` in `layout` as `static const uint16_t
/// IDENTIFIER[]` (kRgb565) or `static const uint8_t IDENTIFIER[]`, a row of pixels a line (or
/// lines of 16 elements), a transparent picture's mask beside it as `static const uint8_t
/// IDENTIFIER_mask[]`, and the constants IDENTIFIER_width, IDENTIFIER_height, IDENTIFIER_stride
/// and IDENTIFIER_size (in the array's elements), IDENTIFIER_fg and IDENTIFIER_bg (the set and
/// blank cells' colours as `layout` writes a pixel); with the same guard, hooks and comment rules
/// as CArrayHeader. Lines end in `lineEnd`.
std::string ColorHeader(const ColorPicture& picture, ColorLayout layout, const Colors& colors,
                        std::string_view identifier, std::string_view source,
                        std::string_view lineEnd);

}  // namespace glyphcast
