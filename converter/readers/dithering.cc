#include "dithering.h"

#include <array>
#include <cstdint>
#include <vector>

#include "picture_reader.h"

namespace glyphcast {
namespace {

// The Bayer matrix of side 8, counted from 0: the matrix of side n is its top left n x n corner
// divided by (8 / n)^2, which is how the matrices nest (each is the one half its side, repeated,
// with the finer steps between).
constexpr std::array<std::array<std::uint8_t, 8>, 8> kBayer8 = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

Grid Thresholded(const Pixels& pixels, unsigned threshold) {
  const GridSize size = pixels.size();
  Grid grid;
  grid.width = size.width;
  grid.height = size.height;
  grid.cells.resize(size.width * size.height);
  const std::uint64_t largest = pixels.largest();
  for (std::size_t y = 0; y < size.height; ++y) {
    for (std::size_t x = 0; x < size.width; ++x) {
      const Pixels::Rgba pixel = pixels.At(x, y);
      grid.cells[y * size.width + x] =
          IsDark(pixel.red, pixel.green, pixel.blue, pixel.alpha, largest, threshold) ? 1 : 0;
    }
  }
  return grid;
}

Grid Ordered(const Pixels& pixels, unsigned threshold, std::size_t side) {
  const GridSize size = pixels.size();
  Grid grid;
  grid.width = size.width;
  grid.height = size.height;
  grid.cells.resize(size.width * size.height);
  const std::int64_t largest = pixels.largest();
  const std::int64_t levels = static_cast<std::int64_t>(side * side) + 1;
  const std::size_t step = 8 / side;
  for (std::size_t y = 0; y < size.height; ++y) {
    for (std::size_t x = 0; x < size.width; ++x) {
      const Pixels::Rgba pixel = pixels.At(x, y);
      const auto entry = static_cast<std::int64_t>(kBayer8[y % side][x % side] / (step * step)) + 1;
      // Set where 255 L / (10000 largest^2) < threshold - 128 + 255 entry / levels, L the luma
      // over white in ten thousandths times largest (as IsDark): in whole numbers, at most
      // 255 * 65 * 10000 * 65535^2 on either side, below 2^63.
      const std::int64_t luma = 2126 * std::int64_t{pixel.red} + 7152 * std::int64_t{pixel.green} +
                                722 * std::int64_t{pixel.blue};
      const std::int64_t overWhite =
          luma * pixel.alpha + 10000 * largest * (largest - std::int64_t{pixel.alpha});
      const std::int64_t bound =
          (levels * (static_cast<std::int64_t>(threshold) - 128) + 255 * entry) * 10000 * largest *
          largest;
      grid.cells[y * size.width + x] = 255 * overWhite * levels < bound ? 1 : 0;
    }
  }
  return grid;
}

// One neighbour that an error diffusion gives a share of a pixel's error to.
struct Share {
  int right;
  int down;
  double weight;
};

constexpr Share kFloydSteinberg[] = {
    {1, 0, 7.0 / 16}, {-1, 1, 3.0 / 16}, {0, 1, 5.0 / 16}, {1, 1, 1.0 / 16}};
constexpr Share kAtkinson[] = {{1, 0, 1.0 / 8}, {2, 0, 1.0 / 8}, {-1, 1, 1.0 / 8},
                               {0, 1, 1.0 / 8}, {1, 1, 1.0 / 8}, {0, 2, 1.0 / 8}};

template <std::size_t kShares>
Grid Diffused(const Pixels& pixels, double threshold, const Share (&shares)[kShares]) {
  const GridSize size = pixels.size();
  Grid grid;
  grid.width = size.width;
  grid.height = size.height;
  grid.cells.resize(size.width * size.height);
  // The errors given to the next three rows (Atkinson's reach two below), each with two columns
  // of room either side, so that no share needs a test for the edge.
  constexpr std::size_t kRoom = 2;
  const std::size_t stride = size.width + 2 * kRoom;
  std::vector<double> errors(3 * stride, 0.0);
  for (std::size_t y = 0; y < size.height; ++y) {
    double* const rows[3] = {&errors[(y % 3) * stride + kRoom],
                             &errors[((y + 1) % 3) * stride + kRoom],
                             &errors[((y + 2) % 3) * stride + kRoom]};
    for (std::size_t x = 0; x < size.width; ++x) {
      const double value = LumaOverWhite(pixels.At(x, y), pixels.largest()) + rows[0][x];
      const bool set = value < threshold;
      grid.cells[y * size.width + x] = set ? 1 : 0;
      const double error = value - (set ? 0.0 : 255.0);
      for (const Share& share : shares) {
        rows[share.down][static_cast<std::ptrdiff_t>(x) + share.right] += error * share.weight;
      }
    }
    // This row's errors are spent: the row three below starts from none.
    std::fill(rows[0] - kRoom, rows[0] - kRoom + stride, 0.0);
  }
  return grid;
}

}  // namespace

Grid CellsOfPixels(const Pixels& pixels, unsigned threshold, Dither dither) {
  if (const Grid* cells = pixels.cells()) return *cells;
  switch (dither) {
    case Dither::kNone:
      break;
    case Dither::kFloydSteinberg:
      return Diffused(pixels, threshold, kFloydSteinberg);
    case Dither::kAtkinson:
      return Diffused(pixels, threshold, kAtkinson);
    case Dither::kBayer2:
      return Ordered(pixels, threshold, 2);
    case Dither::kBayer4:
      return Ordered(pixels, threshold, 4);
    case Dither::kBayer8:
      return Ordered(pixels, threshold, 8);
  }
  return Thresholded(pixels, threshold);
}

}  // namespace glyphcast
