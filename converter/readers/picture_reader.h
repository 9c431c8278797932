#pragma once

#include <cstdint>
#include <string_view>

#include "failure.h"
#include "grid.h"

namespace glyphcast {

/// The threshold of --threshold when none is given: the middle of the grey levels.
inline constexpr unsigned kDefaultThreshold = 128;

/// Whether the pixel of 8-bit sRGB `red`, `green`, `blue` and `alpha`, laid over white, is darker
/// than `threshold` (0 to 255): whether its luma 0.2126 R + 0.7152 G + 0.0722 B is below it. The
/// sum is exact, so a grey of the threshold itself is light.
inline bool IsDark(unsigned red, unsigned green, unsigned blue, unsigned alpha,
                   unsigned threshold) {
  // Ten thousandths of the luma, times 255 for the alpha: at most 650,250,000.
  const std::uint64_t luma =
      std::uint64_t{2126} * red + std::uint64_t{7152} * green + std::uint64_t{722} * blue;
  const std::uint64_t overWhite = luma * alpha + std::uint64_t{10000} * 255 * (255 - alpha);
  return overWhite < std::uint64_t{10000} * 255 * threshold;
}

/// Which picture `content` is by its first bytes, if any: a PNG, a netpbm file (P1 to P6) or an
/// X bitmap. None of these starts as a drawing can (a drawing holds no '#', 'P' or byte 0x89).
enum class PictureFormat { kNone, kPng, kNetpbm, kXbm };
PictureFormat PictureFormatOf(std::string_view content);

/// The cells of the picture `content` (PictureFormatOf is not kNone): a PNG as ReadPng reads
/// it, a PBM or an X bitmap bit by bit, a PGM or PPM (plain or raw) pixel by pixel as IsDark
/// takes it. Fails naming `name` and the fault.
Expected<Grid> ReadPicture(std::string_view content, std::string_view name, unsigned threshold);

}  // namespace glyphcast
