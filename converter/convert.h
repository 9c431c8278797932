#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "encoding.h"
#include "failure.h"
#include "file_system.h"
#include "grid.h"
#include "naming.h"
#include "output_rule.h"
#include "path_rules.h"
#include "picture.h"

namespace glyphcast {

class OutputFiles;

/// A conversion that wrote its code list file, named `outputName`, and what reading its drawing
/// had to say that is no failure (a picture's notes, each a line naming it).
struct Converted {
  std::string outputName;
  std::vector<std::string> notes;
};

/// How one conversion ended: the code list file was written, a Failure stopped it, or the drawing
/// holds a character outside the code table (not a failure: the front ends stop at it). In the
/// last two cases no output file was created or changed.
using Outcome = std::variant<Converted, Failure, IllegalCharacter>;

/// The Convert command: converts the drawing file named `typedName` (exactly as the user typed
/// it; a name without a directory part is taken in the current directory) into its code list
/// file. Never shows anything and never ends the process: the front ends do that with the
/// outcome.
Outcome Convert(std::string_view typedName, FileSystem& fileSystem = HostFileSystem(),
                const PathRules& rules = HostRules(), const OutputRule& rule = {});

/// Where the code list file of the drawing `typedName` goes, as Convert() places it. Fails when
/// the current directory is needed and cannot be had.
Expected<OutputPlace> PlaceOutput(std::string_view typedName,
                                  FileSystem& fileSystem = HostFileSystem(),
                                  const PathRules& rules = HostRules(),
                                  const OutputRule& rule = {});

/// Where the outputs of one drawing go in several kinds: in one folder, each under its own name.
struct OutputPlaces {
  /// As OutputPlace's `directory` and `reachDirectory`, the same for every kind.
  std::string directory;
  std::string reachDirectory;
  /// The file name of each kind's output in that folder.
  std::vector<std::string> files;
};

/// The places of the outputs of `typedName` in each of the kinds `formats` (in that order), as
/// PlaceOutput gives them one by one with the rule's other settings.
Expected<OutputPlaces> PlaceOutputs(std::string_view typedName,
                                    std::span<const OutputRule::Format> formats,
                                    FileSystem& fileSystem, const PathRules& rules,
                                    const OutputRule& rule);

/// Converts `typedName` as Convert() does, but hands its code list file to `files`, a group that
/// a batch commits for several drawings at once. Converted means that the file was added: it is
/// in place once `files` is committed, unless the commit reports a Failure for it.
/// With Source::kRegularFile the drawing must be a regular file, opened without waiting.
Outcome ConvertInto(OutputFiles& files, std::string_view typedName, FileSystem& fileSystem,
                    const PathRules& rules = HostRules(), const OutputRule& rule = {},
                    Source source = Source::kNamedFile);

/// A drawing from standard input, converted: the line its code list file would hold, or its C
/// header, without the final line end (a text stream adds the host's own).
struct Encoded {
  std::string line;
  /// Bytes to write as they are, with no line end added.
  bool binary = false;
  /// As Converted's.
  std::vector<std::string> notes;
};

/// How the conversion of standard input ended. Failures name the input kStandardInputName.
using StreamOutcome = std::variant<Encoded, Failure, IllegalCharacter>;

/// Converts the drawing on standard input exactly as Convert() converts a file, but writes no
/// file: the code list line comes back in the outcome. Reads no more of the input than a file's
/// limit allows.
StreamOutcome ConvertStandardInput(FileSystem& fileSystem = HostFileSystem(),
                                   const OutputRule& rule = {});

/// The text that a front end shows for an outcome.
std::string MessageFor(const Outcome& outcome);

}  // namespace glyphcast
