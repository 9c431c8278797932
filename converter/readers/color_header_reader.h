#pragma once

#include <optional>
#include <string_view>

#include "color_layout.h"
#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// The layout of a C header of pixels in colour or grey that the converter wrote (see
/// ColorHeader), known by its opening comment; nothing for any other text.
std::optional<ColorLayout> ColorHeaderLayout(std::string_view content);

/// The cells of the C header of pixels `content` (ColorHeaderLayout is not nothing): each pixel a
/// set cell where its value is nearer the header's IDENTIFIER_fg than its IDENTIFIER_bg (a tie is
/// blank), and a pixel its mask leaves out blank. The arrays, their element type and their
/// constants are checked against each other. Fails naming `name` and the line and column of the
/// first fault.
Expected<Grid> ReadColorHeader(std::string_view content, std::string_view name);

}  // namespace glyphcast
