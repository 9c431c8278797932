#pragma once

#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// What follows the font's identifier in the C name of a Zephyr CFB font ("tiny_cfb") and of its
/// bytes ("tiny_cfb_bytes").
inline constexpr std::string_view kCfbNameAfter = "_cfb";
inline constexpr std::string_view kCfbBytesAfter = "_cfb_bytes";

/// `font` as a C source for Zephyr's character frame buffer: its bytes, `static const uint8_t
/// IDENTIFIER_cfb_bytes[]`, and `FONT_ENTRY_DEFINE(IDENTIFIER_cfb, width, height,
/// CFB_FONT_MONO_VPACKED, bytes, first, last)` (a static entry of the fonts' section: one
/// definition, in a source). Each code from the first to the last is `width` columns of
/// height / 8 bytes, the top row in bit 0; a code the font lacks is blank. The width is the
/// advance, the height the line box's. `source` is named in its opening comment, which records
/// the line box, the advance and the codes for the reader. Fails, naming the font `name` and
/// the glyph, for a code past 255, glyphs of more than one advance, an advance past 255, a height
/// not a multiple of 8 (naming the next) or past 248, and a glyph whose set cells leave its cell.
Expected<std::string> CfbSourceOf(const Font& font, std::string_view identifier,
                                  std::string_view source, std::string_view name);

/// A note, for the output `name`, that `font` has no space (U+0020), which Zephyr's frame buffer
/// draws in place of every character outside the font's codes (without one it reads past the
/// font's bytes); nothing where it has one.
std::string CfbNoSpaceNote(const Font& font, std::string_view name);

/// Whether `content` is a CFB font source that CfbSourceOf wrote (its opening comment).
bool LooksLikeCfbSource(std::string_view content);

/// The font of a CFB font source that CfbSourceOf wrote, which messages call `name`: its glyphs
/// and line box as its comment records them (without it, every code, the baseline at the
/// bottom). Fails, naming the line and column, where the source breaks its kind or its bytes are
/// not the font its entry says.
Expected<FontRead> ReadCfbSource(std::string_view content, std::string_view name);

}  // namespace glyphcast
