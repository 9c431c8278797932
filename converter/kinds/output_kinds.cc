#include "output_kinds.h"

#include <algorithm>

#include "bitmap.h"
#include "bitmap_reader.h"
#include "c_header.h"
#include "c_names.h"
#include "code_list_reader.h"
#include "color_bitmap.h"
#include "color_header_reader.h"
#include "frames_header.h"
#include "header_reader.h"
#include "lvgl_image.h"
#include "lvgl_image_reader.h"
#include "output_files.h"
#include "picture.h"
#include "platform_messages.h"
#include "png_reader.h"
#include "reader_messages.h"
#include "writer_messages.h"

namespace glyphcast {
namespace {

using Format = OutputRule::Format;

Expected<std::string> Codes(const RenderInput& in) { return CodeListLine(in.codeList, in.lineEnd); }
Expected<std::string> CCodes(const RenderInput& in) {
  return CArrayHeader(in.codeList, in.identifier, in.source, in.lineEnd);
}
// The cells in `layout`: the grid's, or an animation's frames one after the other.
Expected<std::string> Bitmap(const RenderInput& in, BitmapLayout layout) {
  if (in.frames.size() > 1) {
    return BitmapFramesHeader(in.frames, layout, in.delays, in.identifier, in.source, in.lineEnd);
  }
  return BitmapHeader(*in.grid, layout, in.identifier, in.source, in.lineEnd);
}
Expected<std::string> CRows(const RenderInput& in) {
  return Bitmap(in, BitmapLayout::kRowsMsbFirst);
}
Expected<std::string> CRowsLsb(const RenderInput& in) {
  return Bitmap(in, BitmapLayout::kRowsLsbFirst);
}
Expected<std::string> CPages(const RenderInput& in) { return Bitmap(in, BitmapLayout::kPages); }
Expected<std::string> CPagesMsb(const RenderInput& in) {
  return Bitmap(in, BitmapLayout::kPagesMsbFirst);
}
Expected<std::string> Xbm(const RenderInput& in) {
  return XbmFile(*in.grid, in.identifier, in.lineEnd);
}
Expected<std::string> Pbm(const RenderInput& in) { return PbmFile(*in.grid); }
Expected<std::string> Bin(const RenderInput& in) { return BinFile(*in.grid); }
Expected<std::string> Png(const RenderInput& in) {
  auto raster = RasterOf(*in.grid, in.picture, in.source);
  if (!raster) return std::move(raster).error();
  return PngOf(*raster, in.source);
}

Expected<std::string> Lvgl(const RenderInput& in) {
  return LvglImageSource(*in.grid, in.colors, CNameOf({"", kLvglNameAfter}, in.identifier),
                         in.source, in.lineEnd);
}
Expected<std::string> LvglBin(const RenderInput& in) { return LvglImageFile(*in.grid, in.colors); }
// The pixels in colour or grey: a picture's own, else the cells in their colours (black set
// cells on white without --colors).
Expected<std::string> Colored(const RenderInput& in, ColorLayout layout) {
  const Colors colors = in.colors.value_or(Colors{});
  if (in.pixels.size() > 1) {
    return ColorFramesHeader(in.pixels, layout, colors, in.delays, in.identifier, in.source,
                             in.lineEnd);
  }
  if (in.pixels.size() == 1) {
    return ColorHeader(in.pixels.front(), layout, colors, in.identifier, in.source, in.lineEnd);
  }
  return ColorHeader(ColorPictureOfGrid(*in.grid, colors), layout, colors, in.identifier, in.source,
                     in.lineEnd);
}
Expected<std::string> CRgb565(const RenderInput& in) { return Colored(in, ColorLayout::kRgb565); }
Expected<std::string> CRgb565Be(const RenderInput& in) {
  return Colored(in, ColorLayout::kRgb565BigEndian);
}
Expected<std::string> CGray4(const RenderInput& in) { return Colored(in, ColorLayout::kGray4); }

// How each kind's files are read back: a code list by its bracket, a header by the comment that
// opens it (which names what it holds), bytes alone by their name only.
bool IsCodeList(std::string_view content) { return content.substr(0, 1) == "["; }
Expected<Decoded> ReadCodes(const ReadInput& in) {
  return DecodedOf(ReadCodeList(in.content, in.name));
}
bool IsCodesHeader(std::string_view content) { return IsConverterHeader(content, std::nullopt); }
Expected<Decoded> ReadCodesHeader(const ReadInput& in) {
  return ReadConverterHeader(in.content, in.name, std::nullopt);
}
template <BitmapLayout layout>
bool IsBitmapHeader(std::string_view content) {
  return IsConverterHeader(content, layout);
}
template <BitmapLayout layout>
Expected<Decoded> ReadBitmapHeader(const ReadInput& in) {
  return ReadConverterHeader(in.content, in.name, layout);
}
Expected<Decoded> ReadBytes(const ReadInput& in) {
  return DecodedOf(ReadBitmapBytes(in.content, in.name, *in.options.size, in.options.layout));
}
// The converter's X bitmaps start with their first #define; those of other programs are the
// input kind's, which takes a comment or blanks before it too.
bool IsOwnXbm(std::string_view content) { return content.starts_with("#define"); }
Expected<Decoded> ReadLvglSource(const ReadInput& in) {
  return DecodedOf(ReadLvglImageSource(in.content, in.name));
}
Expected<Decoded> ReadLvglFile(const ReadInput& in) {
  return DecodedOf(ReadLvglImageFile(in.content, in.name));
}

constexpr std::string_view kHeaderExtensions[] = {"h"};
constexpr std::string_view kBinExtensions[] = {"bin"};
constexpr ReadBack kCodeLists = {kCodeListFileNoun, {}, IsCodeList, ReadCodes};
constexpr ReadBack kCodesHeaders = {kCHeaderNoun, kHeaderExtensions, IsCodesHeader,
                                    ReadCodesHeader};
template <BitmapLayout layout>
constexpr ReadBack kBitmapHeaders = {kCHeaderNoun, kHeaderExtensions, IsBitmapHeader<layout>,
                                     ReadBitmapHeader<layout>};
constexpr ReadBack kBytes = {kBitmapFileNoun, kBinExtensions, nullptr, ReadBytes};
// Every colour header tells its own layout, which its reader takes.
bool IsColorHeader(std::string_view content) { return ColorHeaderLayout(content).has_value(); }
Expected<Decoded> ReadColorHeaderBack(const ReadInput& in) {
  return DecodedOf(ReadColorHeader(in.content, in.name));
}
constexpr ReadBack kColorHeaders = {kCHeaderNoun, kHeaderExtensions, IsColorHeader,
                                    ReadColorHeaderBack};
constexpr ReadBack kOwnXbms = {kXbmFileNoun, kXbmExtensions, IsOwnXbm, ReadXbmFile};
constexpr std::string_view kLvglSourceExtensions[] = {"lvgl.c"};
constexpr ReadBack kLvglSources = {kLvglImageSourceNoun, kLvglSourceExtensions, IsLvglImageSource,
                                   ReadLvglSource};
// LVGL's image file is known by its name whatever it holds, and, without --size, by its header
// under a bin file's name: a bin file of a given size may start with the same bytes.
constexpr std::string_view kLvglFileExtensions[] = {"lvgl.bin", "bin"};
constexpr ReadBack kLvglFiles = {kLvglImageFileNoun, kLvglFileExtensions, IsLvglImageFile,
                                 ReadLvglFile, true};

// Short names for the rows of the table. Where `bitmap` is false, kMsb only fills the field.
constexpr auto kMsb = BitmapLayout::kRowsMsbFirst;
constexpr auto kLsb = BitmapLayout::kRowsLsbFirst;
constexpr auto kPages = BitmapLayout::kPages;
constexpr auto kPagesMsb = BitmapLayout::kPagesMsbFirst;

// Every C header starts with its comment; a code list, cut short or not, with its bracket.
constexpr std::string_view kHeader = "/* ";

// The C names of each kind of header: the array, its constants and its include guard; an X
// bitmap's macros and array.
constexpr CNameForm kCodesNames[] = {{"", ""}, {"", "_length"}, {kCGuardBefore, kCGuardAfter}};
// A bitmap header's array, its constants and its guard, and an animation's frame count and
// delays (a GIF's).
constexpr CNameForm kRowsNames[] = {
    {"", ""},      {"", "_width"},       {"", "_height"}, {"", "_stride"},
    {"", "_size"}, {"", "_frame_count"}, {"", "_delays"}, {kCGuardBefore, kCGuardAfter}};
// A colour header's array, its mask (a picture's with transparency), its constants with the set
// and blank colours, an animation's frame count and delays, and its guard.
constexpr CNameForm kColorNames[] = {{"", ""},
                                     {"", "_mask"},
                                     {"", "_width"},
                                     {"", "_height"},
                                     {"", "_stride"},
                                     {"", "_size"},
                                     {"", "_fg"},
                                     {"", "_bg"},
                                     {"", "_frame_count"},
                                     {"", "_delays"},
                                     {kCGuardBefore, kCGuardAfter}};
constexpr CNameForm kXbmNames[] = {{"", "_width"}, {"", "_height"}, {"", "_bits"}};
// An LVGL image's descriptor and its data.
constexpr CNameForm kLvglNames[] = {{"", kLvglNameAfter}, {"", kLvglMapAfter}};
constexpr std::span<const CNameForm> kNoCNames;

// format, name, extension, what messages call it, bitmap, layout, C names, binary, signature,
// decodable, render, the C names' forms, how its files are read back, what --list-kinds says,
// what tells its own files
constexpr OutputKindInfo kKinds[] = {
    {Format::kCodeList, "codes", "", kCodeListFileNoun, false, kMsb, false, false, "[", true, Codes,
     kNoCNames, kCodeLists, "the code list of the drawing, as the Glyphcast window writes it"},
    {Format::kCArray, "c-codes", "h", kCHeaderNoun, false, kMsb, true, false, kHeader, true, CCodes,
     kCodesNames, kCodesHeaders,
     "C header of the codes (as --c-array): uint8_t NAME[], NAME_length"},
    {Format::kCRows, "c-rows", "h", kCHeaderNoun, true, kMsb, true, false, kHeader, true, CRows,
     kRowsNames, kBitmapHeaders<kMsb>,
     "C header of the cells in rows of bytes, the leftmost cell in the high bit (Adafruit GFX, "
     "u8g2 drawBitmap, LVGL)",
     nullptr, false, true},
    {Format::kCRowsLsb, "c-rows-lsb", "h", kCHeaderNoun, true, kLsb, true, false, kHeader, true,
     CRowsLsb, kRowsNames, kBitmapHeaders<kLsb>,
     "C header of the cells in rows of bytes, the leftmost cell in the low bit (u8g2 drawXBM)",
     nullptr, false, true},
    {Format::kCPages, "c-pages", "h", kCHeaderNoun, true, kPages, true, false, kHeader, true,
     CPages, kRowsNames, kBitmapHeaders<kPages>,
     "C header of pages of 8 rows, a byte a column, the top row in the low bit (SSD1306, SH1106, "
     "PCD8544)",
     nullptr, false, true},
    {Format::kCPagesMsb, "c-pages-msb", "h", kCHeaderNoun, true, kPagesMsb, true, false, kHeader,
     true, CPagesMsb, kRowsNames, kBitmapHeaders<kPagesMsb>,
     "C header of pages of 8 rows, the top row in the high bit (MAX7219 through LedControl "
     "setColumn)",
     nullptr, false, true},
    {Format::kCRgb565, "c-rgb565", "h", kCHeaderNoun, true, kMsb, true, false, kHeader, true,
     CRgb565, kColorNames, kColorHeaders,
     "C header of uint16_t RGB565 pixels, red in the high bits, a mask where transparent "
     "(Adafruit GFX drawRGBBitmap, TFT_eSPI pushImage)",
     nullptr, true, true, true, Rgb565Of},
    {Format::kCRgb565BigEndian, "c-rgb565-be", "h", kCHeaderNoun, true, kMsb, true, false, kHeader,
     true, CRgb565Be, kColorNames, kColorHeaders,
     "C header of RGB565 pixels as bytes, high byte first, as they go over SPI (ILI9341, ST7789)",
     nullptr, true, true, true, Rgb565Of},
    {Format::kCGray4, "c-gray4", "h", kCHeaderNoun, true, kMsb, true, false, kHeader, true, CGray4,
     kColorNames, kColorHeaders,
     "C header of 4-bit grey pixels, two a byte, the left one in the high nibble (SSD1322, "
     "SSD1327)",
     nullptr, true, true, true, [](Rgb color) -> std::uint16_t { return Gray4Of(color); }},
    {Format::kXbm, "xbm", "xbm", kXbmNoun, true, kLsb, true, false, "#define ", true, Xbm,
     kXbmNames, kOwnXbms, "X bitmap, C too: NAME_width, NAME_height, NAME_bits"},
    {Format::kPbm, "pbm", "pbm", kPbmFileNoun, true, kMsb, false, true, "P4", true, Pbm, kNoCNames,
     kPbmFiles, "netpbm bitmap (P4)"},
    {Format::kBin, "bin", "bin", kBitmapFileNoun, true, kMsb, false, true, "", true, Bin, kNoCNames,
     kBytes, "the bytes of c-rows alone (for #embed or incbin)"},
    {Format::kPng, "png", "png", kPngFileNoun, true, kMsb, false, true, "\x89PNG\r\n\x1a\n", false,
     Png, kNoCNames, kPngFiles, "a picture of the cells (--scale, --no-grid)", IsOwnPng},
    {Format::kLvgl, "lvgl", "lvgl.c", kLvglImageSourceNoun, true, kMsb, true, false, kHeader, true,
     Lvgl, kLvglNames, kLvglSources,
     "C source of an LVGL image, 1 bit a pixel: NAME_lvgl for lv_image_set_src (A1, or I1 with "
     "--colors; LVGL 8's too)",
     nullptr, true},
    {Format::kLvglBin, "lvgl-bin", "lvgl.bin", kLvglImageFileNoun, true, kMsb, false, true, "\x19",
     true, LvglBin, kNoCNames, kLvglFiles,
     "LVGL 9's image file, 1 bit a pixel (A1, or I1 with --colors), for lv_image_set_src", nullptr,
     true},
};

}  // namespace

std::span<const OutputKindInfo> OutputKinds() { return kKinds; }

// The search result is dereferenced unchecked, so every Format needs a row in kKinds.
const OutputKindInfo& KindOf(OutputRule::Format format) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds),
                       [&](const OutputKindInfo& kind) { return kind.format == format; });
}

std::string CNameOf(const CNameForm& form, std::string_view identifier) {
  std::string name(form.before);
  name += identifier;
  name += form.after;
  return name;
}

std::string OutputPattern(const OutputKindInfo& kind) {
  std::string pattern = "NAMEConv.";
  pattern += kind.extension.empty() ? std::string_view("EXT") : kind.extension;
  return pattern;
}

// Matches the whole name exactly, case included. The pointer leads into the constant table, so it
// stays valid and the caller must not free it.
const OutputKindInfo* KindNamed(std::string_view name) {
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [&](const OutputKindInfo& kind) { return kind.name == name; });
  return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace glyphcast
