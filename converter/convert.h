#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "encoding.h"
#include "failure.h"
#include "file_system.h"
#include "path_rules.h"

namespace glyphcast {

/// A conversion that wrote its code list file, named `outputName`.
struct Converted {
  std::string outputName;
};

/// How one conversion ended: the code list file was written, a Failure stopped it, or the drawing
/// holds a character outside the code table. In the last two cases no output file was created
/// or changed.
using Outcome = std::variant<Converted, Failure, IllegalCharacter>;

/// The Convert command: converts the drawing file named `typedName` (exactly as the user typed
/// it; a name without a directory part is taken in the current directory) into its code list
/// file. Never throws, never shows anything and never ends the process: the front ends do that
/// with the outcome.
Outcome Convert(std::string_view typedName, FileSystem& fileSystem = HostFileSystem(),
                const PathRules& rules = HostRules());

/// The text that a front end shows for an outcome.
std::string MessageFor(const Outcome& outcome);

}  // namespace glyphcast
