#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// The largest side of a picture in pixels: larger ones are refused before any memory is taken.
inline constexpr std::size_t kMaxPictureSide = 16384;

/// How cells are drawn as pixels.
struct PictureStyle {
  /// The side of a cell's square, in pixels: 1 to 64.
  unsigned scale = 8;
  /// A one-pixel line between cells, at scales of 4 and more.
  bool gridLines = true;
  /// In a sheet, each picture's label under it, and the slot beyond its own canvas grey.
  bool labels = false;
};

/// A picture of grey levels, row by row, packed as a PNG of 2 bits a pixel packs them: four
/// pixels a byte, the leftmost in the high bits, each row starting on a byte. A picture of 16384
/// pixels a side takes 64 MiB, where a byte a pixel took 256 MiB.
struct Raster {
  /// Each level is its grey in 2 bits: dark, a grid line (light grey), light.
  enum Level : std::uint8_t { kSet = 0, kLine = 2, kEmpty = 3 };
  std::size_t width = 0;
  std::size_t height = 0;
  /// Bytes a row: (width + 3) / 4.
  std::size_t stride = 0;
  std::vector<std::uint8_t> pixels;
  /// What the PNG says of itself in its text chunk (see PictureNote); empty for none.
  std::string note;

  /// Makes `pixels` room for `width` x `height` pixels, all of `level`.
  void Clear(Level level);
  Level At(std::size_t x, std::size_t y) const {
    return static_cast<Level>((pixels[y * stride + x / 4] >> (6 - 2 * (x % 4))) & 3);
  }
  /// Sets `count` pixels of row `y` from `x` on to `level`.
  void Fill(std::size_t x, std::size_t y, std::size_t count, Level level);
};

/// The picture of `grid`: each cell a square of `style.scale` pixels, set cells dark on light,
/// with the grid lines between them. Fails, naming `name`, for a picture wider or higher than
/// kMaxPictureSide or without a pixel.
Expected<Raster> RasterOf(const Grid& grid, PictureStyle style, std::string_view name);

/// The pictures of `grids` in one sheet, in rows of `columns` (from 1), in the order given,
/// each in a slot as large as the largest grid and at the same scale, the slots apart by a
/// line of a cell's width. With `style.labels`, each slot has `labels` (one for each grid) under
/// it, drawn in Glyphcast's own small font (data/labels) as far as they fit, and the slot beyond
/// the picture's own canvas is grey. Where `baselines` gives a grid its rows above its baseline
/// (a font's glyph), every slot has a mark column a cell wide to its right, as a preview marks the
/// baseline right of its frame: a dark bar on that grid's baseline, at the bottom of its last row
/// above it (the top of its first row where none is above it). Fails, naming `name`, as RasterOf
/// does.
Expected<Raster> SheetOf(const std::vector<Grid>& grids, const std::vector<std::string>& labels,
                         std::size_t columns, PictureStyle style, std::string_view name,
                         const std::vector<std::optional<std::size_t>>& baselines = {});

/// The pixels of one font pixel of a sheet's labels at `style`'s scale, and the height of the
/// band under each slot that holds a label: 0 without labels.
std::size_t LabelPixel(PictureStyle style);
std::size_t LabelBand(PictureStyle style);

/// Checks that the sheet of `count` pictures of at most `widest` x `highest` cells, as SheetOf
/// draws them, has pixels and at most kMaxPictureSide a side. A sheet that fails stays too large
/// with more or larger pictures, so a caller gathering pictures can stop keeping them then.
/// Fails, naming `name`, with the sheet's size.
/// With `marks`, each slot has the mark column of a baseline (see SheetOf).
Expected<void> CheckSheetSize(std::size_t widest, std::size_t highest, std::size_t count,
                              std::size_t columns, PictureStyle style, std::string_view name,
                              bool marks = false);

/// The PNG file of `raster`: greyscale of 1 bit (dark and light only) or 2 bits (with grid
/// lines), with its note in a text chunk. Fails, naming `name`, where memory runs out.
Expected<std::string> PngOf(const Raster& raster, std::string_view name);

}  // namespace glyphcast
