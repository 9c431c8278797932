#pragma once

#include <string>
#include <string_view>

#include "path_rules.h"

namespace glyphcast {

// The procedures that build the code list file's name from the typed name. They work on text
// only and never touch the file system. Each throws an overflow Failure for an argument of more
// than 32,767 characters, the most their 16-bit positions can hold.

/// Splits `sGesamt` after its last separator into the directory part `sPfad` (empty when there
/// is no separator) and the file part `sDatei` (empty when the name ends in a separator).
void TrennePfadDatei(std::string_view sGesamt, std::string& sPfad, std::string& sDatei,
                     const PathRules& rules = HostRules());

/// Normalises a directory path: removes double quotes (where the rules say so), collapses every
/// run of directory separators into one and makes it end in exactly one separator. The empty
/// path becomes a lone separator.
std::string CheckePfadangabe(std::string_view sPfad, const PathRules& rules = HostRules());

/// The text of a file part before its first ".", or the empty text when it has no dot.
std::string Dateiname(std::string_view sDatei);

/// The text of a file part after its first ".", or the empty text when it has no dot.
std::string Extension(std::string_view sDatei);

/// The name of the code list file for a drawing file `file` in `directory`: the directory, the
/// base name, "Conv." and the extension.
std::string OutputName(std::string_view directory, std::string_view file);

}  // namespace glyphcast
