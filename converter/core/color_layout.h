#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "colors.h"
#include "grid.h"
#include "shape.h"

namespace glyphcast {

/// How the pixels of a picture in colour or grey are packed, as colour TFTs and grey OLEDs take
/// them.
enum class ColorLayout : std::uint8_t {
  /// uint16_t words of RGB565, red in the high bits (Adafruit GFX drawRGBBitmap, TFT_eSPI
  /// pushImage).
  kRgb565,
  /// The same words as bytes, high byte first, as they go over SPI.
  kRgb565BigEndian,
  /// 4-bit grey, two pixels a byte, the left one in the high nibble, 0 black and 15 white
  /// (SSD1322, SSD1327).
  kGray4,
};

/// The pixels of a picture in colour: 8-bit sRGB and alpha, row by row, four bytes a pixel.
struct ColorPicture {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> rgba;
  /// Whether its format carries transparency (an alpha channel or a PNG's tRNS chunk): its
  /// header then has a mask beside the pixels.
  bool transparent = false;
};

/// A picture's pixels as its file gives them: one picture, or an animation's frames, each
/// composed as a viewer shows it, all of one size.
struct ColorFrames {
  std::vector<ColorPicture> frames;
  /// Each frame's delay, in milliseconds.
  std::vector<std::uint32_t> delays;
};

/// The pixels of the cells of `grid`: a set cell `colors.set`, a blank one `colors.blank`, each
/// opaque.
ColorPicture ColorPictureOfGrid(const Grid& grid, const Colors& colors);

/// `picture` in `shape`, as Shaped turns cells: its colours inverted (each channel 255 less it),
/// then flipped, then turned clockwise.
ColorPicture ShapedPicture(const ColorPicture& picture, const Shape& shape);

/// `picture` at the top left of a canvas of `size` (at least its own), the rest `blank` and, in a
/// picture with transparency, transparent.
ColorPicture PictureOnCanvas(const ColorPicture& picture, GridSize size, Rgb blank);

/// `color` as RGB565, by truncation as Adafruit GFX's color565: (r & 0xF8) << 8 | (g & 0xFC) << 3
/// | b >> 3.
inline std::uint16_t Rgb565Of(Rgb color) {
  return static_cast<std::uint16_t>((color.red & 0xF8u) << 8 | (color.green & 0xFCu) << 3 |
                                    color.blue >> 3);
}

/// The 4-bit grey of `color`: its luma 0.2126 R + 0.7152 G + 0.0722 B (as --threshold weighs it),
/// rounded, shifted right by 4.
inline std::uint8_t Gray4Of(Rgb color) {
  // Ten thousandths, rounded half up: exact, where a double's sum of the weights might land a
  // hair below a half.
  const unsigned luma =
      (2126u * color.red + 7152u * color.green + 722u * color.blue + 5000u) / 10000u;
  return static_cast<std::uint8_t>(luma >> 4);
}

/// A pixel's value in `layout`: its RGB565 word, or its 4-bit grey.
inline std::uint16_t ColorValueOf(Rgb color, ColorLayout layout) {
  return layout == ColorLayout::kGray4 ? Gray4Of(color) : Rgb565Of(color);
}

/// `color` of `alpha` (0 to 255) laid over `under`, each channel rounded.
inline Rgb Over(Rgb color, std::uint8_t alpha, Rgb under) {
  const auto mix = [&](unsigned top, unsigned bottom) {
    return static_cast<std::uint8_t>((top * alpha + bottom * (255u - alpha) + 127u) / 255u);
  };
  return {mix(color.red, under.red), mix(color.green, under.green), mix(color.blue, under.blue)};
}

/// Whether a pixel of `alpha` is drawn by the mask: alpha at least 128.
inline bool MaskSet(std::uint8_t alpha) { return alpha >= 128; }

/// What a C header of `layout` says it holds, in the comment that opens it; the header reader
/// knows the layout by it.
const char* ColorLayoutDescription(ColorLayout layout);

/// The C type of the array's elements: "uint16_t" for kRgb565, else "uint8_t".
const char* ColorElementType(ColorLayout layout);

/// The elements from one row to the next.
std::size_t ColorStride(std::size_t width, ColorLayout layout);

/// The bytes of a row of the 1-bit mask, most significant bit leftmost.
inline std::size_t MaskStride(std::size_t width) { return (width + 7) / 8; }

/// The largest value an element of `layout` holds.
inline std::uint32_t ColorElementLargest(ColorLayout layout) {
  return layout == ColorLayout::kRgb565 ? 0xFFFF : 0xFF;
}

/// The value of the pixel at `row`, `column` of a picture `width` pixels wide whose elements, in
/// `layout`, are `elements` (each a word or a byte).
std::uint16_t ColorValueAt(const std::vector<std::uint16_t>& elements, std::size_t width,
                           std::size_t row, std::size_t column, ColorLayout layout);

/// How far apart two values of `layout` are, to tell which of two colours a pixel is nearer: the
/// square of the distance between their colours as RGB565 holds them (each channel widened to 8
/// bits), or between two greys.
std::uint32_t ColorDistance(std::uint16_t a, std::uint16_t b, ColorLayout layout);

}  // namespace glyphcast
