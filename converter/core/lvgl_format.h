#pragma once

#include <cstddef>
#include <string_view>

namespace glyphcast {

// What LVGL's images of 1 bit a pixel are, as its headers lv_image_dsc.h (LVGL 9) and
// lv_img_buf.h (LVGL 8) describe them, for the writer and the reader alike.

/// What the comment that opens an LVGL image source says it holds; the reader knows it by it.
inline constexpr const char* kLvglImageDescription = "The LVGL image";

/// What the C names of an image source add to the drawing's identifier: its descriptor, and
/// the data that it points to.
inline constexpr std::string_view kLvglNameAfter = "_lvgl";
inline constexpr std::string_view kLvglMapAfter = "_lvgl_map";

/// The largest width or height that LVGL 8's image header holds (11 bits): a larger image is an
/// #error under LVGL 8 in its source, and LVGL 9's alone.
inline constexpr std::size_t kLvgl8LargestSide = 2047;

/// The bytes of LVGL 9's header of an image file: magic, colour format, flags (2), width (2),
/// height (2), stride (2), reserved (2), little-endian.
inline constexpr std::size_t kLvglFileHeaderSize = 12;
/// LVGL 9's magic number, the first byte of every image header.
inline constexpr unsigned char kLvglMagic = 0x19;
/// LVGL 9's colour formats of 1 bit a pixel (lv_color_format_t).
inline constexpr unsigned char kLvglFormatI1 = 0x07;
inline constexpr unsigned char kLvglFormatA1 = 0x0B;
/// The bytes of an indexed image's palette: two colours of 4 bytes.
inline constexpr std::size_t kLvglPaletteSize = 8;

}  // namespace glyphcast
