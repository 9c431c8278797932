#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colors.h"
#include "grid.h"
#include "lvgl_format.h"

namespace glyphcast {

// LVGL's images of 1 bit a pixel: rows top to bottom, each padded to whole bytes, the leftmost
// pixel in bit 7. Without colours an alpha image (LVGL 9's A1, LVGL 8's ALPHA_1BIT), whose set
// pixels are drawn in the image's recolour; with them an indexed one (I1, INDEXED_1BIT) whose
// data starts with its palette of two colours, each 4 bytes B, G, R, A: index 0 the blank cells,
// index 1 the set cells.

/// A C source that defines `static const uint8_t IDENTIFIER_map[]` (the palette, with
/// `colors`, then the rows) and `const lv_image_dsc_t IDENTIFIER` for LVGL 9, or, under
/// LVGL_VERSION_MAJOR < 9, `const lv_img_dsc_t IDENTIFIER` for LVGL 8; with a comment naming the
/// drawing `source` (see CommentSafe). It includes "lvgl.h" (where that is on the include path or
/// LV_LVGL_H_INCLUDE_SIMPLE is defined) or else "lvgl/lvgl.h". Lines end in `lineEnd`.
std::string LvglImageSource(const Grid& grid, const std::optional<Colors>& colors,
                            std::string_view identifier, std::string_view source,
                            std::string_view lineEnd);

/// LVGL 9's image file (lv_image_set_src with a file name): its header, then the palette with
/// `colors`, then the rows.
std::string LvglImageFile(const Grid& grid, const std::optional<Colors>& colors);

}  // namespace glyphcast
