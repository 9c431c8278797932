#pragma once

#include <string>
#include <string_view>

#include "failure.h"

namespace glyphcast {

/// Whether `content` opens as one of the converter's C headers (of codes or of a bitmap).
bool IsConverterHeader(std::string_view content);

/// The drawing of a C header that the converter wrote: of codes (decoded as a code list is) or of
/// a bitmap in any layout (decoded as its grid, see DrawingOfGrid). The opening comment tells
/// which; the array, its constants and their agreement are checked. Fails naming `name` and the
/// line and column of the first fault.
Expected<std::string> ReadConverterHeader(std::string_view content, std::string_view name);

}  // namespace glyphcast
