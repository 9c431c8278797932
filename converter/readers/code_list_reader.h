#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "failure.h"
#include "file_system.h"
#include "grid.h"

namespace glyphcast {

/// The drawing of `codes` (each 0 to 3, the last a 3), by the rules of DecodeCodeList.
std::string DrawingOfCodes(std::span<const std::uint8_t> codes);

/// The codes of the content of a code list file, by the grammar of DecodeCodeList.
Expected<Codes> ReadCodeList(std::string_view content, const std::string& name);

/// Decodes the content of a code list file back into the drawing that the converter wrote it
/// from: codes 0 and 1 become a blank and "*"; 2 ends a row with LF, except after a blank, where
/// it can only have been a '<' cell (a row end drops trailing blanks); a 3 before the last code
/// is an 'X' cell, and the last 3 ends the last row. Converting the result gives the same code
/// list again. The grammar is strict otherwise: one line of "[", codes 0 to 3 separated by single
/// commas, "]" and a line end (LF or CR LF) or none; at least one code and at most 32,767; the
/// last code 3. Anything else fails, naming `name` and the position (from 1) of the first
/// character that breaks the grammar.
Expected<std::string> DecodeCodeList(std::string_view content, const std::string& name);

/// Reads the code list file `name` (or, with Source::kStandardInput, standard input, which
/// messages call `name`) and decodes it.
Expected<std::string> DecodeCodeListFile(FileSystem& fileSystem, const std::string& name,
                                         Source source = Source::kNamedFile);

}  // namespace glyphcast
