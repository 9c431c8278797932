#pragma once

#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// Whether `content` is a font header that glyphcast-convert wrote (--to gfx or u8g2): known by
/// the comment that opens it.
bool LooksLikeFontHeader(std::string_view content);

/// The font of a header that glyphcast-convert wrote, which messages call `name`: an Adafruit
/// GFX font (its bitmap, glyph table and line height) or a u8g2 font (its bytes). Neither format
/// keeps the line box's baseline: it is put under the highest set cell's row, the line box as
/// high as the GFX font's line or as the u8g2 font's glyphs reach. A GFX entry that the table's
/// comment names as standing in for a missing character is no glyph; the one it stands in with is
/// the default character. Fails, naming the line and column, for a header that does
/// not read as the kind its comment names.
Expected<FontRead> ReadFontHeader(std::string_view content, std::string_view name);

}  // namespace glyphcast
