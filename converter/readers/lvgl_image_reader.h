#pragma once

#include <string_view>

#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// Whether `content` opens as an LVGL image source that the converter wrote (its comment).
bool IsLvglImageSource(std::string_view content);

/// The cells of an LVGL image source that the converter wrote (LvglImageSource): its data's rows
/// after the palette, if it has one, a pixel of index 1 a set cell. Its descriptors (LVGL 9's,
/// and LVGL 8's where there is one) must agree with each other and with the data: colour
/// format, width, height, stride, data size. Fails naming `name` and the line and column of the
/// first fault.
Expected<Grid> ReadLvglImageSource(std::string_view content, std::string_view name);

/// Whether `content` opens as LVGL 9's image file of 1 bit a pixel: the magic number, then the
/// colour format A1 or I1.
bool IsLvglImageFile(std::string_view content);

/// The cells of LVGL 9's image file of 1 bit a pixel (A1, or I1 with its palette), as LVGL's and
/// other programs write it: rows of its header's stride, which may be more than a row's bytes,
/// the leftmost pixel in bit 7, a pixel of index 1 (or alpha 1) a set cell. Fails naming `name`
/// where it breaks the format: cut short, another colour format, compressed, a stride less than
/// a row, or another size than its header says.
Expected<Grid> ReadLvglImageFile(std::string_view content, std::string_view name);

}  // namespace glyphcast
