#pragma once

#include <string>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "font.h"

namespace glyphcast {

/// The characters that the UTF-8 text file `name` holds (a strings table, a source file), so that
/// a font takes only those its firmware prints: ascending and each once, without the controls
/// (U+0000 to U+001F, U+007F to U+009F), which no font draws, and without a byte order mark. Fails,
/// naming the file, line and column, for bytes that are no UTF-8, and as a file's reading fails.
Expected<std::vector<char32_t>> CharactersOfText(FileSystem& fileSystem, const std::string& name);

/// The characters `characters` (ascending, each once) added to `ranges`, each run of characters
/// side by side one range.
void AddCharacters(CodePointRanges& ranges, const std::vector<char32_t>& characters);

}  // namespace glyphcast
