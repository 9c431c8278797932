#pragma once

#include <string>
#include <string_view>

#include "file_system.h"

namespace glyphcast {

/// Decodes the content of a code list file back into its drawing: codes 0 and 1 become a blank
/// and "*", codes 2 and 3 end a row with LF. The grammar is strict: one line of "[", codes 0 to 3
/// separated by single commas, "]" and a line end (LF or CR LF); at least one code and at most
/// 32,767; exactly one 3, the last code. Anything else throws a Failure that names `name` and the
/// position (from 1) of the first character that breaks the grammar.
std::string DecodeCodeList(std::string_view content, const std::string& name);

/// Reads the code list file `name` (or, with Source::kStandardInput, standard input, which
/// messages call `name`) and decodes it. Throws a Failure.
std::string DecodeCodeListFile(FileSystem& fileSystem, const std::string& name,
                               Source source = Source::kNamedFile);

}  // namespace glyphcast
