#pragma once

#include <string_view>

#include "failure.h"
#include "picture_reader.h"

namespace glyphcast {

/// Whether `content` starts as a BMP file does: "BM".
bool IsBmp(std::string_view content);

/// The pixels of the BMP `content`: 1, 4 or 8 bits a pixel through a palette of any size
/// (uncompressed, or RLE8 at 8 and RLE4 at 4 bits), 16 bits (5-5-5, or the bit fields it gives:
/// 5-6-5 among them), 24 bits, 32 bits (the fourth byte alpha unless it is 0 in every pixel, as
/// ImageMagick reads it, or bit fields, alpha among them), a field's bits repeated to 8 (or 16)
/// bits so that its largest value is white;
/// bottom-up or top-down; of the BITMAPCOREHEADER, BITMAPINFOHEADER and its V2 to V5 followers.
/// The pixels are where the headers place them: bfOffBits and each row of width x bits padded to
/// 4 bytes (or the RLE stream), whatever bfSize and biSizeImage say, as e-paper libraries read
/// them; fails naming `name` and the fault where they are not there (a file cut short, a side or
/// depth of no BMP, a palette past the end, an RLE run past its row or its picture), and for a
/// picture of more cells than a drawing may have, before any pixel is read. An index past the
/// palette is black, as the note says that is added.
Expected<PicturePixels> ReadBmpPixels(std::string_view content, std::string_view name);

}  // namespace glyphcast
