#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphcast {

// The texts of the Convert command and of the reading of many names into pictures or a sheet.

/// The code list of the picture or turned drawing `name` past the limit that readers take.
std::string CodesPastLimitDescription(std::string_view name);

/// A picture of more cells than a grid holds, measured before it is made: a glyph's (`glyph` its
/// code point) or, for an empty `glyph`, the one of `name`.
std::string PictureCellsDescription(std::string_view name, std::string_view glyph,
                                    std::size_t width, std::size_t height, std::size_t largest);

/// A drawing of blank rows only, which has no width of its own for a bitmap.
std::string NoWidthDescription(std::string_view name);

/// The GIF `name` of `frames` frames, for the kind `kind` that takes one picture: the C header
/// kinds of frames are `frameKinds`.
std::string FramesForOnePictureDescription(std::string_view name, std::size_t frames,
                                           std::string_view kind, std::string_view frameKinds);

/// The picture `name` of `width` x `height` pixels, larger than the canvas of --size.
std::string PicturePastCanvasDescription(std::string_view name, std::size_t width,
                                         std::size_t height, std::size_t canvasWidth,
                                         std::size_t canvasHeight);

/// "Not writing the sheet '<sheet>': none of its NAMEs has a picture"
std::string NoPictureForSheetDescription(std::string_view sheet);

/// Why a sheet is not written: it is the file `name`, one of those it draws, which it would
/// replace.
std::string SheetIsANameDescription(std::string_view sheet, std::string_view name);

}  // namespace glyphcast
