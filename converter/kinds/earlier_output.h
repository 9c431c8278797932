#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "output_kinds.h"

namespace glyphcast {

/// Whether the file `name`, at the place of an output of the kind `format`, is an earlier output
/// of the program rather than a drawing of the user's: it is not there (or only as a dangling
/// link), or it starts with the kind's signature (a code list cut short too), or, for a kind
/// without one, it is a regular file that does not read as a drawing. Never waits on a FIFO or a
/// device, which is no earlier output.
bool IsEarlierOutput(const std::string& name, OutputRule::Format format, FileSystem& fileSystem);

/// Of the entries `entries` of the folder `folder` (as typed, ending in a separator; empty for
/// the current folder), those that are the code list of another entry beside them: named as that
/// entry's output and reading as a code list (IsEarlierOutput). Names compare as the platform
/// compares them (regardless of ASCII case on Windows). In the order of `entries`.
std::vector<std::string> CodeListsBeside(std::string_view folder,
                                         const std::vector<std::string>& entries,
                                         FileSystem& fileSystem = HostFileSystem());

}  // namespace glyphcast
