#pragma once

#include <string>
#include <string_view>

#include "file_system.h"

namespace glyphcast {

/// The line end of code list files on the host: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr std::string_view kCodeListLineEnd = "\r\n";
#else
inline constexpr std::string_view kCodeListLineEnd = "\n";
#endif

/// The whole content of a code list file: "[", the code list, "]" and `lineEnd`.
std::string CodeListLine(std::string_view codeList, std::string_view lineEnd = kCodeListLineEnd);

/// Makes `content` the content of the file `name`, whose directory part is `directory`. The text
/// goes to a new temporary file in that directory, which replaces `name` only once it is complete:
/// on any failure `name` is as it was and no temporary file is left. The new file keeps the
/// permission bits of a file it replaces, and its owner and group where the process may set them.
/// A symbolic link, or a file with other names too, is written in place instead, through the
/// name, so that the link's target and the other names get the new content; only a failing write
/// can interrupt that, and it is reported. An existing `name` that this process may not write is
/// left alone. Throws a Failure naming `name`.
void WriteCodeListFile(FileSystem& fileSystem, const std::string& directory,
                       const std::string& name, std::string_view content);

}  // namespace glyphcast
