#include "color_layout.h"

namespace glyphcast {

ColorPicture ColorPictureOfGrid(const Grid& grid, const Colors& colors) {
  ColorPicture picture{grid.width, grid.height, {}, false};
  picture.rgba.resize(grid.cells.size() * 4);
  std::uint8_t* out = picture.rgba.data();
  for (const std::uint8_t cell : grid.cells) {
    const Rgb& color = cell != 0 ? colors.set : colors.blank;
    *out++ = color.red;
    *out++ = color.green;
    *out++ = color.blue;
    *out++ = 255;
  }
  return picture;
}

ColorPicture ShapedPicture(const ColorPicture& picture, const Shape& shape) {
  ColorPicture turned = picture;
  if (shape.invert) {
    for (std::size_t at = 0; at < turned.rgba.size(); at += 4) {
      for (std::size_t channel = 0; channel < 3; ++channel) {
        turned.rgba[at + channel] = static_cast<std::uint8_t>(255 - turned.rgba[at + channel]);
      }
    }
  }
  const std::size_t width = picture.width, height = picture.height;
  const bool quarter = shape.rotate == 90 || shape.rotate == 270;
  ColorPicture out{quarter ? height : width, quarter ? width : height,
                   std::vector<std::uint8_t>(turned.rgba.size()), picture.transparent};
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      // Where the pixel at x, y goes: flipped, then turned clockwise.
      std::size_t fx = x, fy = y;
      if (shape.flip == Shape::Flip::kHorizontal) fx = width - 1 - x;
      if (shape.flip == Shape::Flip::kVertical) fy = height - 1 - y;
      std::size_t tx = fx, ty = fy;
      switch (shape.rotate) {
        case 90:
          tx = height - 1 - fy;
          ty = fx;
          break;
        case 180:
          tx = width - 1 - fx;
          ty = height - 1 - fy;
          break;
        case 270:
          tx = fy;
          ty = width - 1 - fx;
          break;
        default:
          break;
      }
      const std::uint8_t* from = turned.rgba.data() + (y * width + x) * 4;
      std::uint8_t* to = out.rgba.data() + (ty * out.width + tx) * 4;
      for (std::size_t channel = 0; channel < 4; ++channel) to[channel] = from[channel];
    }
  }
  return out;
}

ColorPicture PictureOnCanvas(const ColorPicture& picture, GridSize size, Rgb blank) {
  ColorPicture out{size.width, size.height, std::vector<std::uint8_t>(size.width * size.height * 4),
                   picture.transparent};
  for (std::size_t y = 0; y < size.height; ++y) {
    for (std::size_t x = 0; x < size.width; ++x) {
      std::uint8_t* to = out.rgba.data() + (y * size.width + x) * 4;
      if (x < picture.width && y < picture.height) {
        const std::uint8_t* from = picture.rgba.data() + (y * picture.width + x) * 4;
        for (std::size_t channel = 0; channel < 4; ++channel) to[channel] = from[channel];
      } else {
        to[0] = blank.red;
        to[1] = blank.green;
        to[2] = blank.blue;
        to[3] = picture.transparent ? 0 : 255;
      }
    }
  }
  return out;
}

const char* ColorLayoutDescription(ColorLayout layout) {
  switch (layout) {
    case ColorLayout::kRgb565:
      return "The pixels (RGB565 words, red in the high bits)";
    case ColorLayout::kRgb565BigEndian:
      return "The pixels (RGB565 as bytes, high byte first)";
    case ColorLayout::kGray4:
      return "The pixels (4-bit grey, two a byte, the left one in the high nibble)";
  }
  return "The pixels";
}

const char* ColorElementType(ColorLayout layout) {
  return layout == ColorLayout::kRgb565 ? "uint16_t" : "uint8_t";
}

std::size_t ColorStride(std::size_t width, ColorLayout layout) {
  switch (layout) {
    case ColorLayout::kRgb565:
      return width;
    case ColorLayout::kRgb565BigEndian:
      return 2 * width;
    case ColorLayout::kGray4:
      break;
  }
  return (width + 1) / 2;
}

std::uint16_t ColorValueAt(const std::vector<std::uint16_t>& elements, std::size_t width,
                           std::size_t row, std::size_t column, ColorLayout layout) {
  const std::size_t start = row * ColorStride(width, layout);
  switch (layout) {
    case ColorLayout::kRgb565:
      return elements[start + column];
    case ColorLayout::kRgb565BigEndian:
      return static_cast<std::uint16_t>(elements[start + 2 * column] << 8 |
                                        elements[start + 2 * column + 1]);
    case ColorLayout::kGray4:
      break;
  }
  const std::uint16_t pair = elements[start + column / 2];
  return static_cast<std::uint16_t>(column % 2 == 0 ? pair >> 4 : pair & 0xF);
}

std::uint32_t ColorDistance(std::uint16_t a, std::uint16_t b, ColorLayout layout) {
  const auto square = [](std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>((x - y) * (x - y));
  };
  if (layout == ColorLayout::kGray4) return square(a, b);
  // Each channel widened to 8 bits, so that green's sixth bit weighs as the others' fifth.
  const auto red = [](std::uint16_t v) { return static_cast<std::int32_t>((v >> 11) << 3); };
  const auto green = [](std::uint16_t v) {
    return static_cast<std::int32_t>(((v >> 5) & 0x3F) << 2);
  };
  const auto blue = [](std::uint16_t v) { return static_cast<std::int32_t>((v & 0x1F) << 3); };
  return square(red(a), red(b)) + square(green(a), green(b)) + square(blue(a), blue(b));
}

}  // namespace glyphcast
