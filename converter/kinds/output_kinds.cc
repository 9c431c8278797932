/*
 * Ties each output format to its properties and to the function that renders it, in one constant
 * table. Callers find a row by format or by name, then call its `render` with a RenderInput; the
 * renderers only pick the fields and the layout that the real writers need. The C names that a
 * format defines are kept apart from the table, in CNameFormsOf, and must agree with what those
 * writers emit.
 */
#include "output_kinds.h"

#include <algorithm>

#include "bitmap.h"
#include "c_array.h"
#include "output_files.h"
#include "picture.h"

namespace glyphcast {
namespace {

using Format = OutputRule::Format;

// The two renderers of codes leave `in.grid` alone, as it is null for them. Those below
// dereference it unchecked, so their rows in the table must have `bitmap` set.
Expected<std::string> Codes(const RenderInput& in) { return CodeListLine(in.codeList, in.lineEnd); }
Expected<std::string> CCodes(const RenderInput& in) {
  return CArrayHeader(in.codeList, in.identifier, in.source, in.lineEnd);
}
Expected<std::string> CRows(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kRowsMsbFirst, in.identifier, in.source, in.lineEnd);
}
Expected<std::string> CRowsLsb(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kRowsLsbFirst, in.identifier, in.source, in.lineEnd);
}
Expected<std::string> CPages(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kPages, in.identifier, in.source, in.lineEnd);
}
Expected<std::string> CPagesMsb(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kPagesMsbFirst, in.identifier, in.source, in.lineEnd);
}
Expected<std::string> Xbm(const RenderInput& in) {
  return XbmFile(*in.grid, in.identifier, in.lineEnd);
}
Expected<std::string> Pbm(const RenderInput& in) { return PbmFile(*in.grid); }
Expected<std::string> Bin(const RenderInput& in) { return BinFile(*in.grid); }
Expected<std::string> Png(const RenderInput& in) {
  auto raster = RasterOf(*in.grid, in.picture, in.source);
  // A raster that cannot be made ends the rendering with its own error; PngOf runs only on a
  // finished one.
  if (!raster) return std::move(raster).error();
  return PngOf(*raster, in.source);
}

// Short names for the rows of the table. Where `bitmap` is false, kMsb only fills the field.
constexpr auto kMsb = BitmapLayout::kRowsMsbFirst;
constexpr auto kLsb = BitmapLayout::kRowsLsbFirst;
constexpr auto kPages = BitmapLayout::kPages;
constexpr auto kPagesMsb = BitmapLayout::kPagesMsbFirst;

// Every C header starts with its comment; a code list, cut short or not, with its bracket.
constexpr std::string_view kHeader = "/* ";

// format, name, extension, what messages call it, bitmap, layout, C names, binary, signature,
// decodable, render
constexpr OutputKindInfo kKinds[] = {
    {Format::kCodeList, "codes", "", OutputKind::kCodeList, false, kMsb, false, false, "[", true,
     Codes},
    {Format::kCArray, "c-codes", "h", OutputKind::kCHeader, false, kMsb, true, false, kHeader, true,
     CCodes},
    {Format::kCRows, "c-rows", "h", OutputKind::kCHeader, true, kMsb, true, false, kHeader, true,
     CRows},
    {Format::kCRowsLsb, "c-rows-lsb", "h", OutputKind::kCHeader, true, kLsb, true, false, kHeader,
     true, CRowsLsb},
    {Format::kCPages, "c-pages", "h", OutputKind::kCHeader, true, kPages, true, false, kHeader,
     true, CPages},
    {Format::kCPagesMsb, "c-pages-msb", "h", OutputKind::kCHeader, true, kPagesMsb, true, false,
     kHeader, true, CPagesMsb},
    {Format::kXbm, "xbm", "xbm", OutputKind::kXbm, true, kLsb, true, false, "#define ", true, Xbm},
    {Format::kPbm, "pbm", "pbm", OutputKind::kPbm, true, kMsb, false, true, "P4", true, Pbm},
    {Format::kBin, "bin", "bin", OutputKind::kBin, true, kMsb, false, true, "", true, Bin},
    {Format::kPng, "png", "png", OutputKind::kPng, true, kMsb, false, true, "\x89PNG\r\n\x1a\n",
     false, Png},
};

}  // namespace

std::span<const OutputKindInfo> OutputKinds() { return kKinds; }

// The search result is dereferenced unchecked, so every Format needs a row in kKinds.
const OutputKindInfo& KindOf(OutputRule::Format format) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds),
                       [&](const OutputKindInfo& kind) { return kind.format == format; });
}

std::span<const CNameForm> CNameFormsOf(OutputRule::Format format) {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static constexpr CNameForm kCodes[] = {{"", ""}, {"", "_length"}, {kCGuardBefore, kCGuardAfter}};
  static constexpr CNameForm kRows[] = {{"", ""},        {"", "_width"},
                                        {"", "_height"}, {"", "_stride"},
                                        {"", "_size"},   {kCGuardBefore, kCGuardAfter}};
  // No bare identifier here, unlike the headers: for "x" an X bitmap defines x_width, x_height and
  // x_bits.
  static constexpr CNameForm kXbm[] = {{"", "_width"}, {"", "_height"}, {"", "_bits"}};
  switch (format) {
    case Format::kCArray:
      return kCodes;
    case Format::kCRows:
    case Format::kCRowsLsb:
    case Format::kCPages:
    case Format::kCPagesMsb:
      return kRows;
    case Format::kXbm:
      return kXbm;
    // An empty span has to go with `definesCNames` being false in the table; a new kind that
    // defines names needs a case above.
    default:
      return {};
  }
}

std::string CNameOf(const CNameForm& form, std::string_view identifier) {
  std::string name(form.before);
  name += identifier;
  name += form.after;
  return name;
}

// Matches the whole name exactly, case included. The pointer leads into the constant table, so it
// stays valid and the caller must not free it.
const OutputKindInfo* KindNamed(std::string_view name) {
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [&](const OutputKindInfo& kind) { return kind.name == name; });
  return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace glyphcast
