#pragma once

#include <string>
#include <string_view>

#include "file_system.h"

namespace glyphcast {

/// The whole content of a code list file: "[", the code list, "]" and the host's line end.
std::string CodeListLine(std::string_view codeList);

/// Makes `content` the content of the file `name`, whose directory part is `directory`. The text
/// goes to a new temporary file in that directory, which replaces `name` only once it is complete:
/// on any failure `name` is as it was and no temporary file is left. An existing `name` that this
/// process may not write is not replaced. Throws a Failure naming `name`.
void WriteCodeListFile(FileSystem& fileSystem, const std::string& directory,
                       const std::string& name, std::string_view content);

}  // namespace glyphcast
