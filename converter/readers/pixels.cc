/*
 * Wraps a bitmap's cells or a decoder's samples as Pixels; the vector overloads pass their buffer
 * through Kept to the shared-pointer one, so copies of a Pixels share it.
 */
#include "pixels.h"

#include <utility>

namespace glyphcast {

Pixels Pixels::OfCells(Grid grid) {
  Pixels pixels;
  pixels.size_ = {grid.width, grid.height};
  pixels.channels_ = 1;
  pixels.largest_ = 1;
  // Moved only after the size above is read from the grid.
  pixels.cells_ = std::make_shared<Grid>(std::move(grid));
  return pixels;
}

// The length is not checked: At needs width * height * channels samples, 24 for 2 x 3 RGBA pixels.
Pixels Pixels::OfSamples(GridSize size, unsigned channels, bool wide, std::uint32_t largest,
                         std::shared_ptr<const void> samples) {
  Pixels pixels;
  pixels.size_ = size;
  pixels.channels_ = channels;
  pixels.wide_ = wide;
  pixels.largest_ = largest;
  pixels.samples_ = std::move(samples);
  return pixels;
}

namespace {

template <typename Sample>
std::shared_ptr<const void> Kept(std::vector<Sample> samples) {
  auto kept = std::make_shared<std::vector<Sample>>(std::move(samples));
  // Taken before `kept` is moved from; the move leaves the vector's buffer in place.
  const void* data = kept->data();
  // The pointer to the samples, owning the vector that holds them.
  return {std::move(kept), data};
}

}  // namespace

Pixels Pixels::OfSamples(GridSize size, unsigned channels, std::uint32_t largest,
                         std::vector<std::uint8_t> samples) {
  return OfSamples(size, channels, false, largest, Kept(std::move(samples)));
}

Pixels Pixels::OfSamples(GridSize size, unsigned channels, std::uint32_t largest,
                         std::vector<std::uint16_t> samples) {
  // `wide` must match the element type, as At casts the untyped pointer by it.
  return OfSamples(size, channels, true, largest, Kept(std::move(samples)));
}

}  // namespace glyphcast
