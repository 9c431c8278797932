#pragma once

#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// `font` as a PC Screen Font, version 2, with its Unicode table: the Linux console's font
/// (setfont). Every glyph is one cell, the line box high and the common advance wide. Fails,
/// naming the font `name` and the glyph, where the glyphs' advances differ or set cells lie
/// outside the cell.
Expected<std::string> PsfOf(const Font& font, std::string_view name);

/// The font of a PSF file (version 1 or 2), which messages call `name`. A glyph with several
/// code points in the Unicode table is read for each; one with none is left out with a note, and
/// a font without a table has glyph N at code point N. Fails for a file that ends early.
Expected<FontRead> ReadPsf(std::string_view content, std::string_view name);

/// Whether `content` starts with the mark of a PSF file, of either version.
bool LooksLikePsf(std::string_view content);

}  // namespace glyphcast
