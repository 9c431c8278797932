#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bitmap_layout.h"
#include "failure.h"
#include "grid.h"
#include "picture_reader.h"
#include "reader_messages.h"

namespace glyphcast {

/// The most cells a picture that --decode reads may have: 4096 x 4096, or a row of 16 million.
inline constexpr std::size_t kMaxDecodedCells = kMaxGridCells;

/// The grid whose bytes in `layout` are `bytes`, which hold BitmapByteCount(size, layout) bytes;
/// the bits that pad rows or pages carry nothing. The reverse of BitmapBytes.
Grid GridOfBytes(std::span<const std::uint8_t> bytes, GridSize size, BitmapLayout layout);

/// The drawing of `grid`: a row a line, '*' for a set cell and a blank for an empty one, the
/// row's trailing blanks dropped. Converting it on a canvas of the grid's size gives the grid.
std::string DrawingOfGrid(const Grid& grid);

/// The picture of a netpbm bitmap, plain (P1) or raw (P4), as netpbm, ImageMagick and GIMP write
/// it: set cells are black. Fails naming `name` and the line and column of the first fault.
Expected<Grid> ReadPbm(std::string_view content, std::string_view name);

/// The picture of a netpbm file of any kind (P1 to P6), as netpbm, ImageMagick and GIMP write
/// it: a bitmap as ReadPbm reads it, a greymap (PGM) or pixmap (PPM) pixel by pixel, each sample
/// scaled to 8 bits and a pixel set where IsDark takes it for darker than `threshold`. Fails
/// naming `name` and the line and column of the first fault.
Expected<Grid> ReadPnm(std::string_view content, std::string_view name, unsigned threshold);

/// The pixels of a netpbm file as ReadPnm reads them before they become cells: a bitmap's cells,
/// a greymap's or pixmap's samples as they stand, of the file's maxval.
Expected<PicturePixels> ReadPnmPixels(std::string_view content, std::string_view name);

/// The picture of an X bitmap (X11's bytes or X10's 16-bit words, the least significant bit the
/// leftmost cell), as X11, GIMP, ImageMagick and netpbm write it. Fails naming `name` and the
/// line and column of the first fault.
Expected<Grid> ReadXbm(std::string_view content, std::string_view name);

/// The picture of `size` whose bytes in `layout` are `content` alone (a bin output); fails when
/// `content` holds another number of bytes.
Expected<Grid> ReadBitmapBytes(std::string_view content, std::string_view name, GridSize size,
                               BitmapLayout layout);

/// The size of a `width` x `height` picture that can be decoded: each side from 0 to 32,767 and
/// at most kMaxDecodedCells cells. Fails with the text of the fault as its description, for the
/// caller to place in the file (MalformedFileDescription).
Expected<GridSize> CheckDecodedSize(unsigned long long width, unsigned long long height);

}  // namespace glyphcast
