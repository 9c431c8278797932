#pragma once

#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// Whether `content` starts as a TrueType font or a collection of them does: the sfnt version
/// 1.0, "true" or "typ1" (Apple's), or "ttcf".
bool LooksLikeTrueType(std::string_view content);

/// Whether `content` starts as an OpenType font of PostScript outlines does: "OTTO".
bool LooksLikeOpenType(std::string_view content);

/// Whether `content` starts as a WOFF or WOFF2 web font does: "wOFF", "wOF2".
bool LooksLikeWoff(std::string_view content);

/// Whether `content` starts as an X11 PCF bitmap font does: "\1fcp", or gzip's mark, as X ships
/// them.
bool LooksLikePcf(std::string_view content);

/// Whether `content` starts as a PostScript Type 1 font does: a PFB segment or "%!PS-AdobeFont",
/// "%!FontType1".
bool LooksLikeType1(std::string_view content);

/// The font of a file that FreeType reads (the rows of FontFileKinds() whose reader this is),
/// which messages call `name`, each glyph FreeType's own one-bit rendering: an outline font at
/// `options.outline`'s size (pixels per em, or points at 141 dpi; one is needed) with its hinting
/// (for kNormal the interpreter of version 35 runs a font's instructions), a bitmap font at its
/// strike of that size or else its first. The line box is the face's ascender and descender at
/// that size, rounded outwards and grown to hold every glyph read; each glyph stands where
/// FreeType puts its bitmap (bitmap_left, bitmap_top) and advances its advance rounded to whole
/// pixels. Only the code points of `options.ranges` are drawn, where given. The first face of a
/// collection is read, with a note; a glyph FreeType cannot draw is left out, with a note. Fails,
/// naming the file and what is wrong, for a file FreeType cannot open, an outline font without a
/// size, a size the font has no strike of, a font without a Unicode character map, and glyphs past
/// Glyphcast's limits (4,096 pixels a side, kMostFontCells cells in all), each measured before it
/// is drawn.
Expected<FontRead> ReadFreeTypeFont(std::string_view content, std::string_view name,
                                    const FontReadOptions& options);

}  // namespace glyphcast
