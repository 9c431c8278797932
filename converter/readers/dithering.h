#pragma once

#include "grid.h"
#include "picture_reading.h"
#include "pixels.h"

namespace glyphcast {

/// The cells of `pixels`: a bitmap's own cells as they are; else a cell set where the pixel's luma
/// (LumaOverWhite, in the sRGB levels the file holds) is below `threshold`, after what `dither`
/// adds to it:
/// - Dither::kNone adds nothing: the pixel is weighed exactly, as IsDark weighs it.
/// - kFloydSteinberg and kAtkinson add the error spread to the pixel from those before it, each
///   row left to right: a pixel's error is its luma plus what it was given, less 0 where set and
///   255 where not, shared out by the method's weights (see Dither).
/// - kBayer2, kBayer4 and kBayer8 add 128 - 255 m / (n^2 + 1), m the pixel's entry of the Bayer
///   matrix of side n counted from 1 (the matrix repeated over the picture): at the default
///   threshold, a pixel is set where its luma is below m / (n^2 + 1) of white, as ImageMagick's
///   `-ordered-dither o2x2` (o4x4, o8x8) sets it, so that n^2 + 1 levels of grey show.
Grid CellsOfPixels(const Pixels& pixels, unsigned threshold, Dither dither);

}  // namespace glyphcast
