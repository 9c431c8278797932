#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "file_system.h"
#include "font_job.h"

namespace glyphcast {

/// Makes a font of each font folder of `names`, or, for the drawings, a folder of drawings of
/// each font file, as `job` says: the notes and failures on `err`, each file made on `out` unless
/// `quiet`. Goes on past a failure to the next name, and stops between two names at a stop
/// request. Returns the exit status.
int MakeFonts(const std::vector<std::string>& names, const FontJob& job, bool quiet,
              std::ostream& out, std::ostream& err, FileSystem& fileSystem,
              const std::function<int()>& stopRequest);

}  // namespace glyphcast
