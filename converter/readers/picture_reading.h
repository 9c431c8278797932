#pragma once

#include <cstdint>

#include "grid.h"

namespace glyphcast {

/// The threshold of --threshold when none is given: the middle of the grey levels.
inline constexpr unsigned kDefaultThreshold = 128;

/// How a picture's grey levels become set and empty cells (see CellsOfPixels).
enum class Dither : std::uint8_t {
  /// Each pixel against the threshold alone.
  kNone,
  /// Error diffusion, each row left to right: 7/16 of a pixel's error to the right, 3/16, 5/16
  /// and 1/16 to the row below.
  kFloydSteinberg,
  /// Error diffusion as Bill Atkinson's: 1/8 of the error to each of six neighbours, 1/4 lost.
  kAtkinson,
  /// Ordered dithering by the Bayer matrix of 2, 4 or 8 a side.
  kBayer2,
  kBayer4,
  kBayer8,
};

/// How a picture is brought to a size before it becomes cells (see ScalePixels).
enum class Scaling : std::uint8_t {
  /// Its own size.
  kNone,
  /// Into the size whole, keeping its aspect, centred, the rest blank.
  kFit,
  /// To exactly the size.
  kResize,
};

/// Which pixels a scaled pixel is made of.
enum class ScaleFilter : std::uint8_t {
  /// The exact average of the area it covers.
  kBox,
  /// The one under its centre.
  kNearest,
};

/// How a picture (PNG, netpbm file, X bitmap, BMP) is read as cells: read, scaled, then each
/// pixel weighed against the threshold, dithered or not.
struct PictureReading {
  /// Below which luma, 0 to 255 in 8-bit levels, a pixel is a set cell (see IsDark); with
  /// dithering, the luma after its error or matrix offset is added.
  unsigned threshold = kDefaultThreshold;
  Dither dither = Dither::kNone;
  Scaling scaling = Scaling::kNone;
  /// The size of kFit and kResize.
  GridSize size;
  ScaleFilter filter = ScaleFilter::kBox;
  /// Whether the pixels are kept beside the cells, as they are brought to the size, for a kind
  /// of colour or grey (see PictureRead).
  bool keepPixels = false;
};

}  // namespace glyphcast
