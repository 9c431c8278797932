#pragma once

#include <string_view>

#include "failure.h"
#include "grid.h"
#include "picture_reading.h"
#include "pixels.h"

namespace glyphcast {

/// The size that `scaling` brings a picture of `size` to: its own for kNone, `target` for
/// kResize; for kFit, the largest that fits `target` keeping the aspect, each side rounded to the
/// nearest pixel and at least 1 (as ImageMagick's `-resize WxH`).
GridSize ScaledSize(GridSize size, Scaling scaling, GridSize target);

/// `pixels` brought to the size of `reading` (ScaledSize), before they become cells: as they are
/// for Scaling::kNone; for kFit on a canvas of the size whole, the picture centred (half the
/// canvas less half the picture from its left and top, each half rounded down, as ImageMagick's
/// `-gravity center` places it), the rest transparent, which is white laid over white.
/// ScaleFilter::kBox averages the area each new pixel covers exactly, the colours weighed by
/// their alpha, and rounds to 16 bits (as ImageMagick's `-scale` does); kNearest takes the pixel
/// under each new pixel's centre (as ImageMagick's `-filter point -resize`), and keeps a bitmap's
/// cells a bitmap. Fails naming `name` for a size of more cells than a grid holds.
Expected<Pixels> ScalePixels(Pixels pixels, const PictureReading& reading, std::string_view name);

}  // namespace glyphcast
