/*
 * Ties an output format to its name and its render function in one constant table. The small
 * render functions bring builders with differing parameters to one signature, taking a
 * RenderInput, so that the table can hold them side by side. The lookups search that table by
 * format or by name and hand out references or pointers into it, which stay valid for the whole
 * run.
 */
#include "output_kinds.h"

#include <algorithm>

#include "bitmap.h"
#include "c_array.h"
#include "code_list_file.h"

namespace glyphcast {
namespace {

using Format = OutputRule::Format;

std::string Codes(const RenderInput& in) { return CodeListLine(in.codeList, in.lineEnd); }
std::string CCodes(const RenderInput& in) {
  return CArrayHeader(in.codeList, in.identifier, in.source, in.lineEnd);
}
// Dereferences in.grid, as the renderers below do too, so the grid must be set; the two code list
// renderers above never touch it.
std::string CRows(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kRowsMsbFirst, in.identifier, in.source, in.lineEnd);
}
std::string CRowsLsb(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kRowsLsbFirst, in.identifier, in.source, in.lineEnd);
}
std::string CPages(const RenderInput& in) {
  return BitmapHeader(*in.grid, BitmapLayout::kPages, in.identifier, in.source, in.lineEnd);
}
std::string Xbm(const RenderInput& in) { return XbmFile(*in.grid, in.identifier, in.lineEnd); }
std::string Pbm(const RenderInput& in) { return PbmFile(*in.grid); }
std::string Bin(const RenderInput& in) { return BinFile(*in.grid); }

// The first flag is true in just the rows whose renderer reads in.grid, the second in those whose
// renderer uses in.identifier; keep both in step when a renderer changes.
constexpr OutputKindInfo kKinds[] = {
    {Format::kCodeList, "codes", "", OutputKind::kCodeList, false, BitmapLayout::kRowsMsbFirst,
     false, Codes},
    {Format::kCArray, "c-codes", "h", OutputKind::kCHeader, false, BitmapLayout::kRowsMsbFirst,
     true, CCodes},
    {Format::kCRows, "c-rows", "h", OutputKind::kCHeader, true, BitmapLayout::kRowsMsbFirst, true,
     CRows},
    {Format::kCRowsLsb, "c-rows-lsb", "h", OutputKind::kCHeader, true, BitmapLayout::kRowsLsbFirst,
     true, CRowsLsb},
    {Format::kCPages, "c-pages", "h", OutputKind::kCHeader, true, BitmapLayout::kPages, true,
     CPages},
    {Format::kXbm, "xbm", "xbm", OutputKind::kXbm, true, BitmapLayout::kRowsLsbFirst, true, Xbm},
    {Format::kPbm, "pbm", "pbm", OutputKind::kPbm, true, BitmapLayout::kRowsMsbFirst, false, Pbm},
    {Format::kBin, "bin", "bin", OutputKind::kBin, true, BitmapLayout::kRowsMsbFirst, false, Bin},
};

}  // namespace

std::span<const OutputKindInfo> OutputKinds() { return kKinds; }

// The search result is dereferenced unchecked, so a new format needs its row in kKinds before it
// is passed here.
const OutputKindInfo& KindOf(OutputRule::Format format) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds),
                       [&](const OutputKindInfo& kind) { return kind.format == format; });
}

// Names must match exactly, case included: "c-rows" finds its row, "C-Rows" gives null.
const OutputKindInfo* KindNamed(std::string_view name) {
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [&](const OutputKindInfo& kind) { return kind.name == name; });
  return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace glyphcast
