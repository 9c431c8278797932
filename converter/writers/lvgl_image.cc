/*
 * Writes a one-bit grid as an LVGL image, either as C source or as a binary file. Both forms take
 * the rows from BitmapBytes, most significant bit leftmost, and put the palette from PaletteOf
 * before them when colours are given; without colours the image is alpha only. The C source holds
 * the data once, in a static array, and leaves the choice between the LVGL 8 and LVGL 9 descriptor
 * to the preprocessor of whoever compiles it.
 */
#include "lvgl_image.h"

#include <cstdint>
#include <vector>

#include "bitmap.h"
#include "c_names.h"

namespace glyphcast {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& text, std::uint8_t byte) {
  text += "0x";
  text += kHexDigits[byte >> 4];
  text += kHexDigits[byte & 0xF];
  text += ',';
}

// The palette of `colors`, B, G, R, A each, blank then set; none without colours.
std::vector<std::uint8_t> PaletteOf(const std::optional<Colors>& colors) {
  // An empty palette adds nothing to the data or to its size, so the callers can append it without
  // asking for colours again.
  if (!colors) return {};
  std::vector<std::uint8_t> palette;
  // Blank comes first because a clear bit in the rows selects index 0 and a set bit index 1. Both
  // entries are fully opaque.
  for (const Rgb& color : {colors->blank, colors->set}) {
    palette.insert(palette.end(), {color.blue, color.green, color.red, 0xff});
  }
  return palette;
}

}  // namespace

std::string LvglImageSource(const Grid& grid, const std::optional<Colors>& colors,
                            std::string_view identifier, std::string_view source,
                            std::string_view lineEnd) {
  const std::string id(identifier), end(lineEnd);
  const std::vector<std::uint8_t> rows = BitmapBytes(grid, BitmapLayout::kRowsMsbFirst);
  // Rounds up to whole bytes: a width of 10 gives 17 / 8 = 2. This has to agree with the row
  // length BitmapBytes uses, as the rows are indexed by it below.
  const std::size_t stride = (grid.width + 7) / 8;
  const std::vector<std::uint8_t> palette = PaletteOf(colors);
  // The palette counts as image data: a 10 x 9 grid has 18 bytes of rows, and 26 with the two
  // four-byte colours.
  const std::string size = std::to_string(palette.size() + rows.size());
  const std::string width = std::to_string(grid.width), height = std::to_string(grid.height);

  std::string text = CHeaderCommentStart(kLvglImageDescription) + CommentSafe(source) +
                     "', made by glyphcast-convert. */" + end;
  // As LVGL's own images find it: lvgl.h where the include path has it (Arduino, ESP-IDF), else
  // the lvgl folder beside the project.
  text += "#ifdef __has_include" + end + "#if __has_include(\"lvgl.h\")" + end +
          "#ifndef LV_LVGL_H_INCLUDE_SIMPLE" + end + "#define LV_LVGL_H_INCLUDE_SIMPLE" + end +
          "#endif" + end + "#endif" + end + "#endif" + end;
  text += "#ifdef LV_LVGL_H_INCLUDE_SIMPLE" + end + "#include \"lvgl.h\"" + end + "#else" + end +
          "#include \"lvgl/lvgl.h\"" + end + "#endif" + end + end;
  // The attributes LVGL's configuration gives its images' data: alignment, and where large
  // constants go.
  text += "#ifndef LV_ATTRIBUTE_MEM_ALIGN" + end + "#define LV_ATTRIBUTE_MEM_ALIGN" + end +
          "#endif" + end + "#ifndef LV_ATTRIBUTE_LARGE_CONST" + end +
          "#define LV_ATTRIBUTE_LARGE_CONST" + end + "#endif" + end + end;
  // Static, so only the descriptor below is visible to other units. No include guard is written,
  // as the text is a source file and not a header.
  text += "static const LV_ATTRIBUTE_MEM_ALIGN LV_ATTRIBUTE_LARGE_CONST uint8_t " + id +
          "_map[] = {" + end;
  // The palette must precede the rows in the array, because the indexed formats look for it at the
  // start of the data.
  if (colors) {
    const char* const what[] = {"0, the blank cells: ", "1, the set cells: "};
    for (std::size_t index = 0; index < 2; ++index) {
      text += " ";
      for (std::size_t at = 0; at < 4; ++at) {
        text += ' ';
        AppendHex(text, palette[index * 4 + at]);
      }
      text += " /* index ";
      text += what[index];
      text += ColorText(index == 0 ? colors->blank : colors->set);
      text += " */" + end;
    }
  }
  for (std::size_t row = 0; row < grid.height; ++row) {
    text += " ";
    for (std::size_t at = 0; at < stride; ++at) {
      text += ' ';
      AppendHex(text, rows[row * stride + at]);
    }
    text += " /* ";
    for (std::size_t column = 0; column < grid.width; ++column) {
      // Draws the real cells only, so the padding bits that fill a row's last byte do not show in
      // the comment.
      text += grid.At(row, column) ? '#' : '.';
    }
    text += " */" + end;
  }
  text += "};" + end + end;

  // Both branches define the same identifier over the same `_map` array, so code that uses the
  // image names it alike under either version, though its type differs.
  text += "#if LVGL_VERSION_MAJOR >= 9" + end;
  text += "const lv_image_dsc_t " + id + " = {" + end;
  text += "  .header = {" + end;
  text += "    .magic = LV_IMAGE_HEADER_MAGIC," + end;
  // The format must match the data: I1 expects the palette in front, A1 expects rows alone.
  text += std::string("    .cf = ") + (colors ? "LV_COLOR_FORMAT_I1" : "LV_COLOR_FORMAT_A1") + "," +
          end;
  text += "    .flags = 0," + end;
  text += "    .w = " + width + "," + end;
  text += "    .h = " + height + "," + end;
  text += "    .stride = " + std::to_string(stride) + "," + end;
  text += "  }," + end;
  text += "  .data_size = " + size + "," + end;
  text += "  .data = " + id + "_map," + end;
  text += "};" + end;
  text += "#else" + end;
  // The limit is checked here but takes effect later: the #error sits in the #else branch, so a
  // larger image still compiles with LVGL 9.
  if (grid.width > kLvgl8LargestSide || grid.height > kLvgl8LargestSide) {
    // LVGL 8's header holds 11 bits a side: the image is LVGL 9's alone.
    text += "#error \"" + id + " is " + width + "x" + height + " pixels: LVGL 8 takes " +
            std::to_string(kLvgl8LargestSide) + " a side at most\"" + end;
  } else {
    text += "const lv_img_dsc_t " + id + " = {" + end;
    text += std::string("  .header.cf = ") +
            (colors ? "LV_IMG_CF_INDEXED_1BIT" : "LV_IMG_CF_ALPHA_1BIT") + "," + end;
    text += "  .header.always_zero = 0," + end;
    text += "  .header.reserved = 0," + end;
    text += "  .header.w = " + width + "," + end;
    text += "  .header.h = " + height + "," + end;
    text += "  .data_size = " + size + "," + end;
    text += "  .data = " + id + "_map," + end;
    text += "};" + end;
  }
  text += "#endif" + end;
  return text;
}

// The same data as in the C source, behind a 12-byte header: two single bytes and five 16-bit
// fields, in the order of the LVGL 9 descriptor above.
std::string LvglImageFile(const Grid& grid, const std::optional<Colors>& colors) {
  const std::vector<std::uint8_t> rows = BitmapBytes(grid, BitmapLayout::kRowsMsbFirst);
  const std::size_t stride = (grid.width + 7) / 8;
  std::string file;
  // Low byte first, whatever the host's byte order: 300 is written as 0x2c, 0x01. Only 16 bits are
  // kept, so values must stay below 65536.
  const auto put16 = [&file](std::size_t value) {
    file += static_cast<char>(value & 0xff);
    file += static_cast<char>((value >> 8) & 0xff);
  };
  file += static_cast<char>(kLvglMagic);
  file += static_cast<char>(colors ? kLvglFormatI1 : kLvglFormatA1);
  // No flags are set, but the field must be written to keep the width at offset 4.
  put16(0);
  put16(grid.width);
  put16(grid.height);
  put16(stride);
  put16(0);
  const std::vector<std::uint8_t> palette = PaletteOf(colors);
  file.append(palette.begin(), palette.end());
  file.append(rows.begin(), rows.end());
  return file;
}

}  // namespace glyphcast
