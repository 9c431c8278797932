#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bitmap_layout.h"
#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// Whether `content` opens as the converter's C header of codes (`layout` none) or of a bitmap in
/// `layout`: by the comment that opens it, which names what it holds.
bool IsConverterHeader(std::string_view content, std::optional<BitmapLayout> layout);

/// What a C header that the converter wrote holds: codes (`layout` none), or a bitmap's cells in
/// `layout`. The array, its constants and their agreement are checked. Fails naming `name` and
/// the line and column of the first fault, the start where it does not open as such a header.
Expected<Decoded> ReadConverterHeader(std::string_view content, std::string_view name,
                                      std::optional<BitmapLayout> layout);

}  // namespace glyphcast
