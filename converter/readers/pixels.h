#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid.h"

namespace glyphcast {

/// A picture's pixels as read, before they become cells: sRGB red, green, blue and alpha, each
/// from 0 to `largest()` (255 for 8 bits, 65535 for 16, a netpbm file's maxval). The samples are
/// kept as the file's decoder gave them (grey, RGB or RGBA, of one or two bytes), so a picture
/// costs no more here than it did decoded; or the picture is a bitmap's cells, exact whatever a
/// threshold says (a PBM, an X bitmap, a PNG that Glyphcast drew).
class Pixels {
 public:
  struct Rgba {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
  };

  Pixels() = default;

  /// The pixels of `grid`: a set cell black, an empty one white, both opaque.
  static Pixels OfCells(Grid grid);

  /// `size` pixels of `channels` samples each (1 grey, 3 RGB, 4 RGBA), of one byte each or, with
  /// `wide`, of two (native order), row by row from `samples`, which the pixels keep alive.
  static Pixels OfSamples(GridSize size, unsigned channels, bool wide, std::uint32_t largest,
                          std::shared_ptr<const void> samples);
  static Pixels OfSamples(GridSize size, unsigned channels, std::uint32_t largest,
                          std::vector<std::uint8_t> samples);
  static Pixels OfSamples(GridSize size, unsigned channels, std::uint32_t largest,
                          std::vector<std::uint16_t> samples);

  GridSize size() const { return size_; }
  std::uint32_t largest() const { return largest_; }
  /// The cells, where the pixels are a bitmap's; else null.
  const Grid* cells() const { return cells_ ? &*cells_ : nullptr; }
  /// The cells, taken out, where the pixels are a bitmap's.
  Grid TakeCells() { return std::move(*cells_); }

  /// The pixel at column `x`, row `y`.
  Rgba At(std::size_t x, std::size_t y) const {
    const std::size_t at = (y * size_.width + x) * channels_;
    if (cells_) {
      const std::uint32_t level = cells_->cells[y * size_.width + x] != 0 ? 0 : 1;
      return {level, level, level, 1};
    }
    const auto sample = [&](std::size_t i) -> std::uint32_t {
      return wide_ ? static_cast<const std::uint16_t*>(samples_.get())[at + i]
                   : static_cast<const std::uint8_t*>(samples_.get())[at + i];
    };
    switch (channels_) {
      case 1:
        return {sample(0), sample(0), sample(0), largest_};
      case 3:
        return {sample(0), sample(1), sample(2), largest_};
      default:
        return {sample(0), sample(1), sample(2), sample(3)};
    }
  }

 private:
  GridSize size_;
  unsigned channels_ = 1;
  bool wide_ = false;
  std::uint32_t largest_ = 1;
  std::shared_ptr<const void> samples_;
  std::shared_ptr<Grid> cells_;
};

/// The luma of `pixel` of samples from 0 to `largest`, laid over white, in 8-bit levels (0 black
/// to 255 white): 0.2126 R + 0.7152 G + 0.0722 B of its sRGB values, as IsDark weighs it. The sums
/// are whole numbers and the one division is the last step, so that white is exactly 255, black
/// exactly 0, and an 8-bit grey exactly its level.
inline double LumaOverWhite(const Pixels::Rgba& pixel, std::uint32_t largest) {
  const std::uint64_t whole = largest;
  const std::uint64_t luma = 2126 * std::uint64_t{pixel.red} + 7152 * std::uint64_t{pixel.green} +
                             722 * std::uint64_t{pixel.blue};
  // At most 10000 * 65535^2, below 2^53: exact as a double.
  const std::uint64_t overWhite = luma * pixel.alpha + 10000 * whole * (whole - pixel.alpha);
  return static_cast<double>(overWhite) * 255.0 / static_cast<double>(10000 * whole * whole);
}

}  // namespace glyphcast
