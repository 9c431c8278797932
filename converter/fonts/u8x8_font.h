#pragma once

#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// What follows the font's identifier in the C name of a u8x8 font's header ("tiny_u8x8") and in
/// its include guard (not u8x8's own prefix "u8x8_font_", which u8x8.h declares its fonts by).
inline constexpr std::string_view kU8x8NameAfter = "_u8x8";
inline constexpr std::string_view kU8x8GuardAfter = "_u8x8_H";

/// `font` as a C header that defines the u8x8 font `identifier` and kU8x8NameAfter (for
/// u8x8_SetFont, U8x8::setFont) in bdfconv's 8x8 format: the first and last code, the tiles
/// across and down, then for each code from the first to the last its tiles, row by row, each 8
/// column bytes, the top row in bit 0; a code the font lacks has blank tiles. A glyph takes the
/// tiles that its advance and the line box's height fill. `source` is named in its opening
/// comment, which records the line box, the advance and the codes for the reader. Fails, naming
/// the font `name` and the glyph, for a code past 255, glyphs of more than one advance, a glyph
/// whose set cells leave its tiles, more than 255 tiles a glyph and fonts past u8x8's 16-bit
/// offsets.
Expected<std::string> U8x8HeaderOf(const Font& font, std::string_view identifier,
                                   std::string_view source, std::string_view name);

/// Whether `content` is a u8x8 font header that U8x8HeaderOf wrote (its opening comment).
bool LooksLikeU8x8Header(std::string_view content);

/// The font of a u8x8 font header that U8x8HeaderOf wrote, which messages call `name`: its
/// glyphs, line box and advance as its comment records them (without it, every code, the line
/// box the tiles' height, the advance their width). Fails, naming the line and column, where the
/// header breaks its kind or its bytes are not the font their first four say.
Expected<FontRead> ReadU8x8Header(std::string_view content, std::string_view name);

}  // namespace glyphcast
