#pragma once

#include <string>
#include <string_view>

#include "grid.h"

namespace glyphcast {

/// The characters a preview is drawn with.
enum class PreviewCharacters {
  /// Half blocks, two rows of cells a line, in a box-drawing frame: for a UTF-8 terminal.
  kUnicode,
  /// '#' a set cell and '.' an empty one, a row a line, in a frame of '+', '-' and '|'.
  kAscii,
};

/// The picture of `grid` for a terminal: a line with `title` and the size ("W x H"), then the
/// cells inside a frame. Each line ends in LF.
std::string PreviewOf(const Grid& grid, std::string_view title, PreviewCharacters characters);

}  // namespace glyphcast
