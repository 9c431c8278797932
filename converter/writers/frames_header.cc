/*
 * Writes an animation as one C header, with all frames end to end in a single array.
 * BitmapFramesHeader and ColorFramesHeader each convert their frames, gather the elements in a
 * Frames and pass it to HeaderOf, which alone produces text. Sizes come from the first frame, so
 * the callers must give at least one frame, all of the same size, and one delay for each.
 */
#include "frames_header.h"

#include "bitmap.h"
#include "c_header.h"
#include "color_bitmap.h"

namespace glyphcast {
namespace {

// The header of `frames` frames of `elements` (each frame `size` of them, `stride` a row) in
// `digits` hex digits, of `element` type, after the comment `what`: the masks, delays and
// constants after them.
struct Frames {
  std::string_view what;
  std::string_view element;
  unsigned digits;
  std::size_t width;
  std::size_t height;
  std::size_t stride;
  // Elements in one frame, not in the array: a 10 x 9 grid in kRowsMsbFirst has a stride of 2 and
  // a size of 18, so frame 2 starts at element 36.
  std::size_t size;
  std::vector<std::uint16_t> elements;
  // Mask bytes, widened to the element type AppendRows takes. Empty means that no mask array is
  // written.
  std::vector<std::uint16_t> masks;
  std::size_t maskStride;
  // A view of the caller's delays, which must outlive this struct; both callers use it up before
  // they return.
  std::span<const std::uint32_t> delays;
  // The set and blank colours as a pixel holds them, for pixels; else none.
  std::optional<std::uint16_t> fg;
  std::optional<std::uint16_t> bg;
  // Apart from `digits` because a colour constant shows a whole pixel: big-endian RGB565 prints
  // its elements with two digits but its colours with four.
  unsigned colorDigits;
};

std::string HeaderOf(const Frames& frames, std::string_view identifier, std::string_view source,
                     std::string_view lineEnd) {
  std::string what(kFramesDescriptionStart);
  what += frames.what;
  std::string header = CHeaderOpening(identifier, what, source, lineEnd, frames.element);
  // Frames follow each other without a mark between them. Line breaks still fall at row ends,
  // since a frame is a whole number of strides.
  AppendRows(header, frames.elements, frames.stride, frames.digits, lineEnd);
  header.append("};").append(lineEnd);
  if (!frames.masks.empty()) {
    header.append("static const uint8_t ")
        .append(identifier)
        .append("_mask[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {")
        .append(lineEnd);
    AppendRows(header, frames.masks, frames.maskStride, 2, lineEnd);
    header.append("};").append(lineEnd);
  }
  header.append("static const uint32_t ")
      .append(identifier)
      .append("_delays[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {")
      .append(lineEnd);
  for (std::size_t at = 0; at < frames.delays.size(); ++at) {
    // Two spaces open each line of 16 delays and one space parts the rest. The values are decimal,
    // unlike the hex elements.
    header.append(at % 16 == 0 ? " " : "").append(" ").append(std::to_string(frames.delays[at]));
    header.append(",");
    if (at % 16 == 15 || at + 1 == frames.delays.size()) header.append(lineEnd);
  }
  header.append("};").append(lineEnd);
  // The `_width` suffix opens the enum and every other one continues it with a comma, so `_width`
  // has to be the first constant written.
  const auto constant = [&](std::string_view suffix, const std::string& value) {
    header.append(suffix == "_width" ? "enum { " : ", ")
        .append(identifier)
        .append(suffix)
        .append(" = ")
        .append(value);
  };
  constant("_width", std::to_string(frames.width));
  constant("_height", std::to_string(frames.height));
  constant("_stride", std::to_string(frames.stride));
  constant("_size", std::to_string(frames.size));
  // The number of frames is taken from the delays, so a list of another length than the frames
  // would give a wrong count.
  constant("_frame_count", std::to_string(frames.delays.size()));
  const auto hex = [&](std::uint16_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    // The test comes before the decrement, so four digits run through 3, 2, 1, 0 and the unsigned
    // counter is not used after it wraps.
    for (unsigned digit = frames.colorDigits; digit-- > 0;)
      text += kDigits[(value >> (4 * digit)) & 0xF];
    return text;
  };
  if (frames.fg) constant("_fg", hex(*frames.fg));
  if (frames.bg) constant("_bg", hex(*frames.bg));
  header.append(" };").append(lineEnd).append(lineEnd).append("#endif").append(lineEnd);
  return header;
}

}  // namespace

std::string BitmapFramesHeader(std::span<const Grid> cells, BitmapLayout layout,
                               std::span<const std::uint32_t> delays, std::string_view identifier,
                               std::string_view source, std::string_view lineEnd) {
  // front() needs a non-empty span; the first grid's size stands for all of them.
  const GridSize size{cells.front().width, cells.front().height};
  // The initialisers go by position and must keep the order of the fields in Frames. Cells have no
  // masks and no colours, hence the empty lists, the nullopts and the zeros.
  Frames frames{BitmapLayoutDescription(layout),
                "uint8_t",
                2,
                size.width,
                size.height,
                BitmapStride(size, layout),
                BitmapByteCount(size, layout),
                {},
                {},
                0,
                delays,
                std::nullopt,
                std::nullopt,
                0};
  for (const Grid& grid : cells) {
    const std::vector<std::uint8_t> bytes = BitmapBytes(grid, layout);
    frames.elements.insert(frames.elements.end(), bytes.begin(), bytes.end());
  }
  return HeaderOf(frames, identifier, source, lineEnd);
}

std::string ColorFramesHeader(std::span<const ColorPicture> pixels, ColorLayout colorLayout,
                              const Colors& colors, std::span<const std::uint32_t> delays,
                              std::string_view identifier, std::string_view source,
                              std::string_view lineEnd) {
  const ColorPicture& first = pixels.front();
  const std::size_t stride = ColorStride(first.width, colorLayout);
  // Also by position. Here `size` is the stride times the height, counted in elements: words for
  // kRgb565, bytes otherwise.
  Frames frames{ColorLayoutDescription(colorLayout),
                ColorElementType(colorLayout),
                colorLayout == ColorLayout::kRgb565 ? 4u : 2u,
                first.width,
                first.height,
                stride,
                stride * first.height,
                {},
                {},
                MaskStride(first.width),
                delays,
                ColorValueOf(colors.set, colorLayout),
                ColorValueOf(colors.blank, colorLayout),
                colorLayout == ColorLayout::kGray4 ? 1u : 4u};
  for (const ColorPicture& picture : pixels) {
    // Alpha is already blended into these elements, so they can be drawn without the mask.
    const std::vector<std::uint16_t> elements = ColorElements(picture, colorLayout, colors);
    frames.elements.insert(frames.elements.end(), elements.begin(), elements.end());
    if (picture.transparent) {
      const std::vector<std::uint8_t> mask = MaskBytes(picture);
      frames.masks.insert(frames.masks.end(), mask.begin(), mask.end());
    }
  }
  return HeaderOf(frames, identifier, source, lineEnd);
}

}  // namespace glyphcast
