#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap_layout.h"
#include "color_layout.h"
#include "colors.h"
#include "grid.h"

namespace glyphcast {

/// What a frames header starts its comment with, before the layout's own description.
inline constexpr std::string_view kFramesDescriptionStart = "The frames of ";

/// A C header of an animation's frames, all of one size, one after the other in one array
/// `IDENTIFIER[]`: each frame's cells in `layout` (of `cells`), or, with `pixels`, each frame's
/// pixels in `colorLayout` laid over `colors.blank` (and the masks of all frames one after the
/// other in `IDENTIFIER_mask[]` where they are transparent). Beside them `uint32_t
/// IDENTIFIER_delays[]`, each frame's delay in milliseconds, and the constants IDENTIFIER_width,
/// IDENTIFIER_height, IDENTIFIER_stride, IDENTIFIER_size (one frame's elements: frame i starts at
/// IDENTIFIER + i * IDENTIFIER_size) and IDENTIFIER_frame_count, and for pixels IDENTIFIER_fg and
/// IDENTIFIER_bg as ColorHeader writes them. Lines end in `lineEnd`.
std::string BitmapFramesHeader(std::span<const Grid> cells, BitmapLayout layout,
                               std::span<const std::uint32_t> delays, std::string_view identifier,
                               std::string_view source, std::string_view lineEnd);
std::string ColorFramesHeader(std::span<const ColorPicture> pixels, ColorLayout colorLayout,
                              const Colors& colors, std::span<const std::uint32_t> delays,
                              std::string_view identifier, std::string_view source,
                              std::string_view lineEnd);

}  // namespace glyphcast
