/*
 * Turns an RGBA picture into C array text for displays. ColorElements lays each pixel over the
 * blank colour and packs it as the layout asks, MaskBytes reduces the alpha channel to one bit a
 * pixel, and AppendRows prints either result as hex. ColorHeader joins them: it continues the text
 * CHeaderOpening starts, so it has to close both the array's brace and the include guard. Elements
 * travel as 16-bit values even where the C array is of bytes, which lets one printer serve both.
 */
#include "color_bitmap.h"

#include <charconv>

#include "c_header.h"

namespace glyphcast {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The elements a line holds at most: a row of a splash screen is hundreds.
constexpr std::size_t kElementsALine = 16;

}  // namespace

// `elements` must hold whole rows, since the inner loop reads `stride` elements from each start
// without checking the end. A stride of 0 is fine only with no elements: the outer loop then never
// runs, and the reserve avoids dividing by it.
void AppendRows(std::string& text, const std::vector<std::uint16_t>& elements, std::size_t stride,
                unsigned digits, std::string_view lineEnd) {
  text.reserve(
      text.size() + elements.size() * (digits + 4) +
      (elements.size() / kElementsALine + elements.size() / (stride == 0 ? 1 : stride) + 1) *
          (lineEnd.size() + 1));
  for (std::size_t start = 0; start < elements.size(); start += stride) {
    for (std::size_t at = start; at < start + stride; ++at) {
      // One space here and the one that opens `hex` make the two-space indent of a line; later
      // elements get the single space.
      text += (at - start) % kElementsALine == 0 ? " " : "";
      const std::uint16_t value = elements[at];
      char hex[] = {' ', '0', 'x', '0', '0', '0', '0', ','};
      // Writes the highest digit first. With two digits, 0x80 is shifted by 4 and then by 0, the
      // comma lands in hex[5], and the six characters ` 0x80,` are appended. The buffer has room
      // for four digits at most.
      for (unsigned digit = 0; digit < digits; ++digit) {
        hex[3 + digit] = kHexDigits[(value >> (4 * (digits - 1 - digit))) & 0xF];
      }
      hex[3 + digits] = ',';
      text.append(hex, 4 + digits);
      // A row of 20 elements ends lines after 16 and after 4. In a row of exactly 16 both
      // conditions meet on the same element, so no empty line follows.
      if ((at - start) % kElementsALine == kElementsALine - 1 || at + 1 == start + stride) {
        text += lineEnd;
      }
    }
  }
}

std::vector<std::uint16_t> ColorElements(const ColorPicture& picture, ColorLayout layout,
                                         const Colors& colors) {
  const std::size_t stride = ColorStride(picture.width, layout);
  // The zeros matter for kGray4, which ORs its pixels in: with an odd width the low half of a
  // row's last byte stays 0.
  std::vector<std::uint16_t> elements(stride * picture.height, 0);
  const std::uint8_t* pixel = picture.rgba.data();
  for (std::size_t row = 0; row < picture.height; ++row) {
    std::uint16_t* const out = elements.data() + row * stride;
    for (std::size_t column = 0; column < picture.width; ++column, pixel += 4) {
      const Rgb color = Over({pixel[0], pixel[1], pixel[2]}, pixel[3], colors.blank);
      const std::uint16_t value = ColorValueOf(color, layout);
      switch (layout) {
        case ColorLayout::kRgb565:
          out[column] = value;
          break;
        case ColorLayout::kRgb565BigEndian:
          // Two elements a pixel, high byte first: 0xF800 becomes 0xF8, 0x00 whatever the byte
          // order of the target.
          out[2 * column] = static_cast<std::uint16_t>(value >> 8);
          out[2 * column + 1] = static_cast<std::uint16_t>(value & 0xFF);
          break;
        case ColorLayout::kGray4:
          // The even column takes the high four bits and the odd one the low four, so columns 0
          // and 1 share byte 0.
          out[column / 2] |= static_cast<std::uint16_t>(column % 2 == 0 ? value << 4 : value);
          break;
      }
    }
  }
  return elements;
}

std::vector<std::uint8_t> MaskBytes(const ColorPicture& picture) {
  const std::size_t stride = MaskStride(picture.width);
  std::vector<std::uint8_t> mask(stride * picture.height, 0);
  for (std::size_t row = 0; row < picture.height; ++row) {
    for (std::size_t column = 0; column < picture.width; ++column) {
      // Alpha is the fourth byte of a pixel. Column 10 sets bit 0x80 >> 2 = 0x20 in the second
      // byte of its row.
      if (MaskSet(picture.rgba[(row * picture.width + column) * 4 + 3])) {
        mask[row * stride + column / 8] |= static_cast<std::uint8_t>(0x80u >> (column % 8));
      }
    }
  }
  return mask;
}

std::string ColorHeader(const ColorPicture& picture, ColorLayout layout, const Colors& colors,
                        std::string_view identifier, std::string_view source,
                        std::string_view lineEnd) {
  const std::size_t stride = ColorStride(picture.width, layout);
  // Only kRgb565 has 16-bit elements; the big-endian layout is already split into bytes and prints
  // two digits.
  const unsigned digits = layout == ColorLayout::kRgb565 ? 4 : 2;
  std::string header = CHeaderOpening(identifier, ColorLayoutDescription(layout), source, lineEnd,
                                      ColorElementType(layout));
  const std::vector<std::uint16_t> elements = ColorElements(picture, layout, colors);
  AppendRows(header, elements, stride, digits, lineEnd);
  header.append("};").append(lineEnd);
  if (picture.transparent) {
    const std::vector<std::uint8_t> mask = MaskBytes(picture);
    header.append("static const uint8_t ")
        .append(identifier)
        .append("_mask[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {")
        .append(lineEnd);
    // The mask is widened to 16-bit values only to pass through AppendRows; two digits still show
    // each byte in full.
    AppendRows(header, std::vector<std::uint16_t>(mask.begin(), mask.end()),
               MaskStride(picture.width), 2, lineEnd);
    header.append("};").append(lineEnd);
  }
  // 24 characters hold the 20 digits of the largest 64-bit value, so the conversion has room and
  // its error code is not read.
  const auto number = [&header](std::size_t value) {
    char digitsOf[24];
    const char* const last = std::to_chars(digitsOf, digitsOf + sizeof digitsOf, value).ptr;
    header.append(digitsOf, static_cast<std::size_t>(last - digitsOf));
  };
  // A colour as a pixel holds it: an RGB565 word's four digits, a grey's one.
  const auto hex = [&header, layout](std::uint16_t value) {
    header += "0x";
    for (unsigned digit = layout == ColorLayout::kGray4 ? 1 : 4; digit-- > 0;) {
      header += kHexDigits[(value >> (4 * digit)) & 0xF];
    }
  };
  header.append("enum { ").append(identifier).append("_width = ");
  number(picture.width);
  header.append(", ").append(identifier).append("_height = ");
  number(picture.height);
  header.append(", ").append(identifier).append("_stride = ");
  number(stride);
  header.append(", ").append(identifier).append("_size = ");
  number(elements.size());
  header.append(", ").append(identifier).append("_fg = ");
  hex(ColorValueOf(colors.set, layout));
  header.append(", ").append(identifier).append("_bg = ");
  hex(ColorValueOf(colors.blank, layout));
  header.append(" };").append(lineEnd).append(lineEnd).append("#endif").append(lineEnd);
  return header;
}

}  // namespace glyphcast
