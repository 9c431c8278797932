#include "scaling.h"

#include <cstdint>
#include <vector>

#include "reader_messages.h"

namespace glyphcast {

GridSize ScaledSize(GridSize size, Scaling scaling, GridSize target) {
  switch (scaling) {
    case Scaling::kNone:
      return size;
    case Scaling::kResize:
      return target;
    case Scaling::kFit:
      break;
  }
  if (size.width == 0 || size.height == 0) return target;
  // Round half up, as ImageMagick's geometry: floor(side * factor + 0.5), in whole numbers.
  const auto rounded = [](std::size_t side, std::size_t times, std::size_t over) {
    const std::size_t value = (2 * side * times + over) / (2 * over);
    return value == 0 ? std::size_t{1} : value;
  };
  if (target.width * size.height <= target.height * size.width) {
    return {target.width, std::min(target.height, rounded(size.height, target.width, size.width))};
  }
  return {std::min(target.width, rounded(size.width, target.height, size.height)), target.height};
}

namespace {

// How much of each source pixel along one side makes a new pixel, in units of 1 / `to` of a
// source pixel (so that every weight is a whole number): the new pixel `at` covers the source from
// at * from / to to (at + 1) * from / to, and its weights add up to `from`.
struct Span {
  std::size_t first = 0;
  std::vector<std::uint32_t> weights;
};

std::vector<Span> Spans(std::size_t from, std::size_t to) {
  std::vector<Span> spans(to);
  for (std::size_t at = 0; at < to; ++at) {
    // In units of 1 / to: the new pixel is [at * from, (at + 1) * from), source pixel i is
    // [i * to, (i + 1) * to).
    const std::size_t start = at * from;
    const std::size_t end = start + from;
    Span& span = spans[at];
    span.first = start / to;
    for (std::size_t i = span.first; i * to < end; ++i) {
      const std::size_t low = std::max(start, i * to);
      const std::size_t high = std::min(end, (i + 1) * to);
      span.weights.push_back(static_cast<std::uint32_t>(high - low));
    }
  }
  return spans;
}

// The source pixel under the centre of new pixel `at`: floor((at + 0.5) * from / to).
std::size_t Nearest(std::size_t at, std::size_t from, std::size_t to) {
  return ((2 * at + 1) * from) / (2 * to);
}

// (num / den) * times / over, rounded half up, where num / den is at most `over` and den below
// 2^48: in 64 bits, though num * times may not fit them. With num = q den + r, it is
// (q times + r times / den) / over; and a whole number plus a fraction below 2 over a whole
// divisor rounds down as the whole number plus the fraction's whole part does.
std::uint16_t Rounded(std::uint64_t num, std::uint64_t den, std::uint64_t times,
                      std::uint64_t over) {
  const std::uint64_t quotient = num / den;
  const std::uint64_t rest = (num % den) * times;
  const std::uint64_t whole = quotient * times + rest / den;
  return static_cast<std::uint16_t>((2 * whole + over + 2 * (rest % den) / den) / (2 * over));
}

}  // namespace

Expected<Pixels> ScalePixels(Pixels pixels, const PictureReading& reading, std::string_view name) {
  if (reading.scaling == Scaling::kNone) return pixels;
  const GridSize from = pixels.size();
  const GridSize canvas = reading.size;
  if (canvas.width * canvas.height > kMaxGridCells || canvas.width == 0 || canvas.height == 0) {
    return Failure(InvalidArgumentNumber(),
                   ScaledTooLargeDescription(name, canvas.width, canvas.height, kMaxGridCells));
  }
  const GridSize to = ScaledSize(from, reading.scaling, canvas);
  // Where the scaled picture stands on the canvas: as ImageMagick's -gravity center places it,
  // half the canvas less half the picture, each half rounded down.
  const std::size_t left = canvas.width / 2 - to.width / 2;
  const std::size_t top = canvas.height / 2 - to.height / 2;
  const auto inside = [&](std::size_t x, std::size_t y) {
    return x >= left && x < left + to.width && y >= top && y < top + to.height;
  };
  if (reading.filter == ScaleFilter::kNearest && pixels.cells() != nullptr) {
    const Grid& cells = *pixels.cells();
    Grid grid;
    grid.width = canvas.width;
    grid.height = canvas.height;
    grid.cells.assign(grid.width * grid.height, 0);
    for (std::size_t y = 0; y < canvas.height; ++y) {
      for (std::size_t x = 0; x < canvas.width; ++x) {
        if (!inside(x, y)) continue;
        grid.cells[y * grid.width + x] =
            cells.cells[Nearest(y - top, from.height, to.height) * from.width +
                        Nearest(x - left, from.width, to.width)];
      }
    }
    return Pixels::OfCells(std::move(grid));
  }
  std::vector<std::uint16_t> samples(canvas.width * canvas.height * 4, 0);
  if (from.width == 0 || from.height == 0) return Pixels::OfSamples(canvas, 4, 65535, samples);
  const std::uint64_t largest = pixels.largest();
  if (reading.filter == ScaleFilter::kNearest) {
    for (std::size_t y = 0; y < to.height; ++y) {
      const std::size_t sourceY = Nearest(y, from.height, to.height);
      for (std::size_t x = 0; x < to.width; ++x) {
        const Pixels::Rgba pixel = pixels.At(Nearest(x, from.width, to.width), sourceY);
        std::uint16_t* out = &samples[((top + y) * canvas.width + left + x) * 4];
        out[0] = static_cast<std::uint16_t>(pixel.red);
        out[1] = static_cast<std::uint16_t>(pixel.green);
        out[2] = static_cast<std::uint16_t>(pixel.blue);
        out[3] = static_cast<std::uint16_t>(pixel.alpha);
      }
    }
    return Pixels::OfSamples(canvas, 4, pixels.largest(), std::move(samples));
  }
  // Box: the sums of whole weights stay exact. A weight along a side is at most the source's side
  // and they add up to it, so a new pixel's weights add up to the source's pixels (at most 2^24);
  // times an alpha and a colour of 16 bits, at most 2^56.
  const std::vector<Span> across = Spans(from.width, to.width);
  const std::vector<Span> down = Spans(from.height, to.height);
  const std::uint64_t area = std::uint64_t{from.width} * from.height;
  // A row of the source's columns summed down one new row's span: alpha, then each colour
  // weighed by its alpha.
  std::vector<std::uint64_t> column(from.width * 4);
  for (std::size_t y = 0; y < to.height; ++y) {
    std::fill(column.begin(), column.end(), 0);
    const Span& rows = down[y];
    for (std::size_t i = 0; i < rows.weights.size(); ++i) {
      const std::size_t sourceY = rows.first + i;
      for (std::size_t x = 0; x < from.width; ++x) {
        const Pixels::Rgba pixel = pixels.At(x, sourceY);
        const std::uint64_t weight = rows.weights[i];
        const std::uint64_t alpha = weight * pixel.alpha;
        std::uint64_t* sum = &column[x * 4];
        sum[0] += alpha;
        sum[1] += alpha * pixel.red;
        sum[2] += alpha * pixel.green;
        sum[3] += alpha * pixel.blue;
      }
    }
    for (std::size_t x = 0; x < to.width; ++x) {
      const Span& columns = across[x];
      std::uint64_t sum[4] = {0, 0, 0, 0};
      for (std::size_t i = 0; i < columns.weights.size(); ++i) {
        const std::uint64_t* part = &column[(columns.first + i) * 4];
        for (std::size_t s = 0; s < 4; ++s) sum[s] += columns.weights[i] * part[s];
      }
      std::uint16_t* out = &samples[((top + y) * canvas.width + left + x) * 4];
      out[3] = Rounded(sum[0], area, 65535, largest);
      if (sum[0] == 0) continue;
      for (std::size_t s = 0; s < 3; ++s) out[s] = Rounded(sum[s + 1], sum[0], 65535, largest);
    }
  }
  return Pixels::OfSamples(canvas, 4, 65535, std::move(samples));
}

}  // namespace glyphcast
