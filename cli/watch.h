#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "convert.h"
#include "directory_watcher.h"
#include "file_system.h"
#include "output_files.h"

namespace glyphcast {

/// What is done after each conversion that wrote its output, given the drawing's name and the
/// output's (as messages name them), once the output is reported: `--watch --preview` draws the
/// output there.
using AfterConversion = std::function<void(const std::string& drawing, const std::string& output)>;

/// Watch mode for drawings, on the batch layer's watch engine: converts every drawing of `names`
/// once, as a batch does, then again each time one of them is saved, until the process is asked
/// to stop; returns the exit status then (0, or 1 when a folder could not be watched). Each
/// conversion is reported as a batch reports it, at once, and followed by `after` when it wrote
/// its output; an illegal character does not stop the watching. Folders are watched, one watch
/// each, since editors save by renaming a new file over the old one; a change of any other file
/// of a folder (an output, a temporary file) is not looked at.
int RunWatch(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
             FileSystem& fileSystem, Durability durability, const OutputRule& rule,
             DirectoryWatcher& watcher, AfterConversion after = {});

}  // namespace glyphcast
