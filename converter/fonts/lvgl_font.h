#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// What follows the font's identifier in the C name of an LVGL font ("tiny_lvgl"), so that it
/// lives beside the GFX and u8g2 fonts of one folder.
inline constexpr std::string_view kLvglNameAfter = "_lvgl";

/// The comment that opens an LVGL C font written here, up to the source's name: what the reader
/// knows it by.
inline constexpr std::string_view kLvglStart = "/* The LVGL font '";

/// One entry of LVGL's glyph table (lv_font_fmt_txt_glyph_dsc_t), in pixels: the box of its set
/// cells, its bottom row `y` rows above the baseline and its left column `x` from the pen.
struct LvglGlyph {
  /// The glyph's code point; 0 for entry 0, which LVGL reserves, and for a blank stand-in.
  char32_t codePoint = 0;
  /// Where its bits start in the bitmap, in bytes.
  std::uint32_t bitmapIndex = 0;
  long advance = 0;
  long width = 0, height = 0;
  long x = 0, y = 0;
};

/// One of LVGL's character maps (lv_font_fmt_txt_cmap_t): the code points `start` to
/// `start + length - 1`, every one a glyph from `glyphStart` on (format 0 tiny), or, where
/// `offsets` is not empty, those at the offsets listed from `start`, the glyphs from `glyphStart`
/// on in their order (sparse tiny).
struct LvglCmap {
  char32_t start = 0;
  std::uint32_t length = 0;
  std::uint32_t glyphStart = 0;
  std::vector<std::uint16_t> offsets;
  bool sparse() const { return !offsets.empty(); }
};

/// A font as LVGL's tables hold it at 1 bit a pixel.
struct LvglTables {
  /// Line height and rows below the baseline, as lv_font_t has them.
  int lineHeight = 0, baseLine = 0;
  /// Each glyph's box, row after row without padding, most significant bit first; each glyph
  /// starts on a byte.
  std::vector<std::uint8_t> bitmap;
  /// Entry 0 reserved, then the glyphs in order of code point, with a blank stand-in after each
  /// format-0 map that a hole follows: LVGL 8 takes the code point just past a map's range for
  /// one of it (its lookup tests rcp > range_length), and finds the stand-in there rather than
  /// the next map's first glyph, or an entry past the table's end.
  std::vector<LvglGlyph> glyphs;
  /// Sorted, not overlapping, no more than the 511 that cmap_num's 9 bits count.
  std::vector<LvglCmap> cmaps;
  /// Why the font needs LVGL's large format (LV_FONT_FMT_TXT_LARGE): the first glyph past the
  /// normal format's fields, or the bitmap past its 20-bit index; empty where it fits.
  std::string large;
};

/// The tables of `font` without its glyph of U+0000, which refusals call `name`. Fails for a font
/// of no other glyph, for more glyphs than LVGL numbers
/// (65,535) and a glyph past even the large format's fields (a box past 65,535, an offset past
/// 16 bits), naming it.
Expected<LvglTables> LvglTablesOf(const Font& font, std::string_view name);

/// `font` as an LVGL C font, one source for LVGL 8 and 9 (through LVGL_VERSION_MAJOR): its tables
/// static, the font `const lv_font_t` IDENTIFIER and kLvglNameAfter (which LV_FONT_DECLARE declares
/// where it is used), lvgl.h included as LVGL's own fonts include it; past the normal format's
/// fields, guarded by an #error unless LV_FONT_FMT_TXT_LARGE is on. Fails as LvglTablesOf does.
Expected<std::string> LvglFontOf(const Font& font, std::string_view identifier,
                                 std::string_view source, std::string_view name);

/// `font` as an LVGL binary font (lv_binfont_create, lv_font_load): the little-endian tables
/// head, cmap, loca and glyf, each glyph's fields and pixels one stream of bits. Fails as
/// LvglTablesOf does.
Expected<std::string> LvglBinaryOf(const Font& font, std::string_view name);

/// What the user should know of `font` as the LVGL output `name`: its glyph of U+0000 left out
/// (LVGL never looks it up), and that it needs LVGL's large format, and why; nothing where
/// neither is so.
std::string LvglNote(const Font& font, std::string_view name);

}  // namespace glyphcast
