#pragma once

#include <optional>
#include <string>

#include "colors.h"
#include "grid.h"
#include "picture.h"
#include "picture_reading.h"
#include "shape.h"

namespace glyphcast {

/// What a conversion writes, and where.
struct OutputRule {
  /// What is written; output_kinds.h says what each is called, its extension and how it is made.
  enum class Format {
    /// The code list file: one line of the codes in brackets.
    kCodeList,
    /// A C header that defines the codes as an array (see CArrayHeader), named as the code list
    /// file but with the extension "h".
    kCArray,
    /// C headers of the bitmap in each of its layouts (see BitmapHeader).
    kCRows,
    kCRowsLsb,
    kCPages,
    kCPagesMsb,
    /// An X bitmap file, a netpbm bitmap, the row bytes alone.
    kXbm,
    kPbm,
    kBin,
    /// A PNG picture of the cells.
    kPng,
    /// LVGL's image of 1 bit a pixel, as a C source and as LVGL 9's image file (see
    /// LvglImageSource).
    kLvgl,
    kLvglBin,
    /// C headers of the pixels in colour or grey (see ColorHeader).
    kCRgb565,
    kCRgb565BigEndian,
    kCGray4,
  };

  Format format = Format::kCodeList;
  /// For a bitmap, the canvas; without one, the drawing's own size.
  std::optional<GridSize> size;
  /// For a picture, how its cells are drawn.
  PictureStyle picture;
  /// How the drawing is turned before any kind is written (with a canvas, the whole canvas).
  Shape shape;
  /// The folder of the output, ending in a separator; empty for the drawing's own folder.
  std::string directory;
  /// What every C identifier of a kind that defines C names starts with (see CIdentifierFor);
  /// a valid prefix (ValidCPrefix) or empty.
  std::string prefix;
  /// Where given, pictures (PNG, netpbm files, X bitmaps) are read where a drawing is expected,
  /// as this says (the threshold, scaling and dithering, see ReadPicture), and the code list of a
  /// picture named with a picture's extension gets the extension "txt". Where not, every file is a
  /// drawing, as the window reads it.
  std::optional<PictureReading> pictures;
  /// Where given, the colours of the set and blank cells, for the kinds that take colours
  /// (OutputKindInfo::takesColors); where not, each such kind writes its own default.
  std::optional<Colors> colors;
};

}  // namespace glyphcast
