#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "exit_status.h"
#include "file_system.h"

namespace glyphcast {

/// The command-line converter: converts each name of `arguments` (the program name excluded)
/// as if it had been typed into the window, reporting on `out` and `err`. Returns the exit status.
/// Files are reached through `fileSystem`, so that tests can make each file operation fail.
/// `outputIsTerminal` tells whether `out` reaches a terminal, which is never sent bytes.
int RunConvertTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   FileSystem& fileSystem = HostFileSystem(), bool outputIsTerminal = false);

}  // namespace glyphcast
