#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert.h"
#include "convert_steps.h"
#include "earlier_output.h"
#include "failure.h"
#include "file_system.h"
#include "path_rules.h"

namespace glyphcast {

/// What a batch does with one of its drawing names, decided before anything is converted, so
/// that no file of the batch is both read and overwritten and no output is written twice.
struct BatchStep {
  enum class Action {
    /// Converted as usual.
    kConvert,
    /// The same file as an earlier name of the batch, with the same output, which converts it:
    /// nothing to do.
    kSameAsEarlier,
    /// An earlier output of another drawing of the batch (met again by a re-run over `*.txt`,
    /// of this output kind or another): passed over with `note`, not read as a drawing.
    kPassOver,
    /// Not converted: its output would replace a drawing of the batch, or is written for an
    /// earlier drawing of the batch. `refusal` says which.
    kRefuse,
  };
  Action action = Action::kConvert;
  /// For kSameAsEarlier and kPassOver, the name of the batch that converts it.
  std::string other;
  /// For kPassOver, the note to show.
  std::string note;
  /// For kRefuse, the failure to report.
  std::optional<Failure> refusal;
  /// The name leads to something that is neither a regular file nor a folder (a FIFO, a
  /// device): reading it may wait for its writer.
  bool mayWait = false;
  /// For kConvert, where the output goes and the C name it defines (none where it cannot be
  /// placed: the conversion meets that failure and reports it).
  std::optional<PlannedOutput> planned{};
  /// The file of a drawing of the batch (any step but kPassOver), where it exists: no output of
  /// the batch may be written into it, whatever link leads there by then.
  std::optional<FileSystem::FileId> drawing{};
};

/// Looks at the whole batch of drawing names `names` and says what to do with each, in order.
/// A file is told apart from another by what it is (device and inode, or the file ID on
/// Windows) where it exists, and by its place (its folder's identity and its name there, as the
/// platform compares names) whether it exists or not, never by the typed strings. The rules:
/// - a name of a file named earlier in the batch, with the same output, is kSameAsEarlier;
/// - a name at the place of another name's output, of this output kind or another, that reads
///   as such an output (or is not there yet, or is a dangling link, or a code list cut short) is
///   an earlier output and passed over (kPassOver); else it is a drawing of the user's, and the
///   drawing whose output (of this kind) would replace it is refused;
/// - a drawing whose output is the output of an earlier drawing of the batch is refused.
/// A name that cannot be looked at at all (in a missing folder) is converted, and fails there.
std::vector<BatchStep> PlanBatch(const std::vector<std::string>& names,
                                 FileSystem& fileSystem = HostFileSystem(),
                                 const PathRules& rules = HostRules(), const OutputRule& rule = {});

}  // namespace glyphcast
