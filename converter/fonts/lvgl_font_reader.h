#pragma once

#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// Whether `content` is an LVGL C font that glyphcast-convert wrote (--to lvgl), known by the
/// comment that opens it.
bool LooksLikeLvglFont(std::string_view content);

/// Whether `content` is an LVGL binary font: its first table is "head".
bool LooksLikeLvglBinary(std::string_view content);

/// The font of an LVGL C font, which messages call `name`: its tables glyph_bitmap, glyph_dsc,
/// cmaps (and their lists), and the line_height and base_line of its lv_font_t, each glyph placed
/// as LVGL draws it: its box's top row (line_height - base_line) - box_h - ofs_y rows below the
/// line's top, its advance adv_w / 16 rounded. The line box grows to hold a glyph that reaches
/// past it. Fails, naming the place, for a table missing or out of its bounds (a glyph's bits past
/// the bitmap, a map pointing past the glyph table), a code point past Unicode or mapped twice,
/// and for more than 1 bit a pixel; before building them for more than kMostFontCells cells.
Expected<FontRead> ReadLvglFont(std::string_view content, std::string_view name);

/// The font of an LVGL binary font (as lv_font_conv --format bin and --to lvgl-bin write it),
/// placed as ReadLvglFont places it; fails as ReadLvglFont does, and for tables whose sizes or
/// offsets lie, fields of more bits than LVGL reads, and a compressed bitmap.
Expected<FontRead> ReadLvglBinary(std::string_view content, std::string_view name);

}  // namespace glyphcast
