#pragma once

#include <string>
#include <string_view>

namespace glyphcast {

// The names a C header of the converter gives: its array's identifier, made from the drawing's
// name, its include guard, the name of data it defines once for a program, and the comment that
// names its drawing, which the header reader knows the converter's headers by.

/// The C identifier of a drawing's array, made from the drawing's file name `file` (no folder):
/// its text before the first dot, or all of it without one. Its runs of letters and digits are
/// kept and joined by single underscores; everything else between them (blanks, punctuation,
/// underscores, characters beyond ASCII) is dropped, at the ends too: "my glyph-2.txt" gives
/// my_glyph_2, "__x__.txt" gives x. A name that starts with a digit, or that C or C++ reserves
/// (ReservedCName: a keyword, a macro of the compilers or the standard headers, a name of the C
/// library: int, linux, NULL, INT8_MAX, stdin, ...), gets the prefix "glyph_" ("3d.txt" gives
/// glyph_3d, "int.txt" glyph_int, "linux.txt" glyph_linux); a name with nothing left is
/// "glyph". So the name and the name with "_length" added are never reserved in C or C++.
///
/// A `prefix` (see ValidCPrefix) goes before it, so that drawings of one name in two folders can
/// be told apart: "A.txt" with the prefix "font_" gives font_A, "3d.txt" font_3d. The whole name
/// is checked as above, and one that is still reserved gets "glyph_" after the prefix
/// ("INT" and "8_MAX.txt" give INTglyph_8_MAX).
std::string CIdentifierFor(std::string_view file, std::string_view prefix = {});

/// Whether `prefix` can start C identifiers: empty, or a letter followed by letters, digits and
/// underscores, never two underscores in a row (C++ reserves such names).
bool ValidCPrefix(std::string_view prefix);

/// `name` as a C comment may hold it: printable ASCII as it is, every other byte (controls,
/// bidirectional marks and all of UTF-8), '\\', '%', the '/' of a "*/" and the '*' of a "/*" as
/// %XX, so that no name ends the comment, opens one within it or hides what follows it.
std::string CommentSafe(std::string_view name);

/// The C name of data that a header defines once for the whole program (under GLYPHCAST_ONCE):
/// "glyphcast_<kind>_<hash>", where the hash is the 64-bit FNV-1a of `content` in hex, so that
/// headers of the same bytes share it and headers of other bytes (a font of the same name in
/// another folder) never do.
std::string COnceName(std::string_view kind, std::string_view content);

/// What the include guard of a header adds before and after its identifier.
inline constexpr std::string_view kCGuardBefore = "GLYPHCAST_";
inline constexpr std::string_view kCGuardAfter = "_H";

/// The include guard of the header that defines `identifier`: as unique as the identifier, case
/// and all.
std::string CGuardFor(std::string_view identifier);

/// What a C header of codes says it holds, in the comment that opens it.
inline constexpr const char* kCodesDescription = "The codes";

/// The comment that opens a C header holding `what`, up to the drawing's name; what a reader
/// knows the converter's headers by.
std::string CHeaderCommentStart(std::string_view what);

}  // namespace glyphcast
