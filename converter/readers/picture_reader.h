#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color_layout.h"
#include "failure.h"
#include "grid.h"
#include "picture_reading.h"
#include "pixels.h"

namespace glyphcast {

/// Whether the pixel of sRGB `red`, `green`, `blue` and `alpha`, each from 0 to `largest` (255 for
/// 8 bits, 65535 for 16, a netpbm file's maxval), laid over white, is darker than `threshold` (0
/// to 255, in 8-bit levels): whether its luma 0.2126 R + 0.7152 G + 0.0722 B is below it. The sums
/// are exact at every depth, so a grey of the threshold itself is light, and a 16-bit pixel just
/// below it is dark.
inline bool IsDark(std::uint64_t red, std::uint64_t green, std::uint64_t blue, std::uint64_t alpha,
                   std::uint64_t largest, std::uint64_t threshold) {
  // Ten thousandths of the luma, times `largest` for the alpha, times 255 for the threshold's
  // levels: at most 255 * 10000 * 65535^2, far below 2^64.
  const std::uint64_t luma = 2126 * red + 7152 * green + 722 * blue;
  const std::uint64_t overWhite = luma * alpha + 10000 * largest * (largest - alpha);
  return 255 * overWhite < 10000 * threshold * largest * largest;
}

/// A picture read: its cells, and what reading it has to say that is no failure (each a line
/// naming the picture, for the front end to show).
struct PictureRead {
  Grid grid;
  std::vector<std::string> notes;
  /// Its pixels as brought to the size, for the kinds of colour and grey (where the reading asks
  /// to keep them and the picture is no bitmap of its own), and a GIF's frames, of which `grid`
  /// is the first's; else null.
  std::shared_ptr<const ColorFrames> pixels;
};

/// A picture's pixels read, before they are scaled and become cells, and what reading it has to
/// say that is no failure.
struct PicturePixels {
  Pixels pixels;
  std::vector<std::string> notes;
  /// Whether its format carries transparency: an alpha channel or a PNG's tRNS chunk, a GIF's
  /// transparent colour or a place its frames leave bare.
  bool transparent = false;
  /// A GIF's frames, of which `pixels` is the first; else null.
  std::shared_ptr<const ColorFrames> frames;
};

/// Which picture `content` is by its first bytes, if any: a PNG, a netpbm file (P1 to P6), a GIF,
/// a BMP ("BM") or an X bitmap. None of these starts as a drawing can (a drawing holds no '#', 'P',
/// 'G', 'B' or byte 0x89).
enum class PictureFormat { kNone, kPng, kNetpbm, kXbm, kGif, kBmp };
PictureFormat PictureFormatOf(std::string_view content);

/// The pixels of the picture `content` (PictureFormatOf is not kNone), as the reader of its format
/// gives them: a bitmap's as its cells, any other's as its samples. Fails naming `name` and the
/// fault.
Expected<PicturePixels> ReadPicturePixels(std::string_view content, std::string_view name);

/// The cells of the picture `content` (a PNG, GIF, BMP, PGM, PPM, PBM or X bitmap), in the steps
/// that every picture takes: its pixels read (ReadPicturePixels), brought to the size `reading`
/// asks (ScalePixels), then each weighed against its threshold, dithered as it asks
/// (CellsOfPixels, through CellsOfPicture). A kind of grey levels or colours takes the scaled
/// pixels before the last step (`reading.keepPixels`); a GIF of several frames keeps them all, each
/// scaled alike. Fails naming `name` and the fault.
Expected<PictureRead> ReadPicture(std::string_view content, std::string_view name,
                                  const PictureReading& reading);

/// The pixels of an X bitmap (ReadXbm), as ReadPicturePixels gives a bitmap's.
Expected<PicturePixels> ReadXbmPixels(std::string_view content, std::string_view name);

/// The cells of a picture whose pixels are `read` (ReadPicture's steps after the reading): brought
/// to the size `reading` asks, then weighed against its threshold, dithered as it asks.
Expected<PictureRead> CellsOfPicture(Expected<PicturePixels> read, std::string_view name,
                                     const PictureReading& reading);

/// The largest file that --decode reads, and a picture that is converted: a picture of
/// kMaxDecodedCells cells as plain PBM, with room to spare.
inline constexpr std::size_t kLargestDecodedFile = std::size_t{40} << 20;

}  // namespace glyphcast
