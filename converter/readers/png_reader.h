#pragma once

#include <string_view>

#include "failure.h"
#include "grid.h"
#include "picture_reader.h"

namespace glyphcast {

/// Whether `content` starts with the PNG signature.
bool IsPng(std::string_view content);

/// Whether `head`, the first 64 bytes of a file or more, starts as the PNGs that Glyphcast draws
/// do: the signature, the header, then the text chunk of its note (see PictureNote).
bool IsOwnPng(std::string_view head);

/// The pixels of the PNG `content`, as ReadPng reads them before they become cells: of a picture
/// that Glyphcast drew, its cells.
Expected<PicturePixels> ReadPngPixels(std::string_view content, std::string_view name);

/// The cells of the PNG `content`. A picture that Glyphcast drew says so in its text chunk (see
/// PictureNote) and reads back to exactly its cells; any other is read pixel by pixel, a pixel set
/// where it is darker than `threshold` (see IsDark). Every colour type, bit depth and interlace
/// of the PNG standard reads. Fails naming `name` and what is broken (a damaged or cut chunk, or
/// what the decoder reports), or for a picture of more cells than a drawing may have, which is
/// refused before it is decoded. A palette index past the palette is taken as black, with a
/// note naming `name`.
Expected<PictureRead> ReadPng(std::string_view content, std::string_view name, unsigned threshold);

}  // namespace glyphcast
