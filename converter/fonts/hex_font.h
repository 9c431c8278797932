#pragma once

#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// `font` in GNU Unifont's hex format: a line a glyph, its code point in hex, ':' and its 16 rows
/// of 8, 16, 24 or 32 columns (its advance) in hex. Fails, naming the font `name` and the glyph,
/// for a line box not 16 rows high, an advance of another width and set cells outside the cell.
Expected<std::string> HexOf(const Font& font, std::string_view name);

/// A hex font keeps no baseline: the tools that read one put it 2 rows above the bottom, as GNU
/// Unifont has it. For a font whose baseline is elsewhere, a note that says where its glyphs will
/// stand, naming the output `name`; else nothing.
std::string HexBaselineNote(const Font& font, std::string_view name);

/// The font of a hex file's `content`, which messages call `name`: 16 rows a glyph, the baseline
/// two rows above the bottom as in GNU Unifont, each glyph as wide as its digits say. Fails,
/// naming the line, for a malformed line and a code point twice.
Expected<FontRead> ReadHex(std::string_view content, std::string_view name);

/// Whether `content` starts as a hex font does: a code point, ':' and hex digits.
bool LooksLikeHex(std::string_view content);

}  // namespace glyphcast
