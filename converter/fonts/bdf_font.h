#pragma once

#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// `font` as a BDF 2.1 file (X11's Glyph Bitmap Distribution Format) in Unicode
/// (ISO10646-1): the font's metrics and properties, and each glyph's ENCODING, SWIDTH, DWIDTH,
/// BBX cropped to its set cells and BITMAP. `family` names the font where it has no name or
/// FAMILY_NAME of its own.
std::string BdfOf(const Font& font, std::string_view family);

/// The font of the BDF file whose content is `content`, which messages call `name`. Reads fonts
/// in ISO10646 and ISO8859-1; an unencoded glyph is left out with a note, and the line box grows,
/// with a note, where a glyph reaches past it. Fails, naming the line, for a file that is not
/// BDF, another charset, a malformed line and a glyph or font past the grid's limits.
Expected<FontRead> ReadBdf(std::string_view content, std::string_view name);

/// Whether `content` starts as a BDF file does.
bool LooksLikeBdf(std::string_view content);

}  // namespace glyphcast
