#pragma once

#include <string>
#include <string_view>

#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// Whether `content` opens as one of the converter's C headers (of codes or of a bitmap).
bool IsConverterHeader(std::string_view content);

/// What a C header that the converter wrote holds: codes, or a bitmap's cells in any layout. The
/// opening comment tells which; the array, its constants and their agreement are checked. Fails
/// naming `name` and the line and column of the first fault.
Expected<Decoded> ReadConverterHeader(std::string_view content, std::string_view name);

}  // namespace glyphcast
