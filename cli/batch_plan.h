#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert.h"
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
    /// The same file as an earlier name of the batch, which converts it: nothing to do.
    kSameAsEarlier,
    /// A code list file that another drawing of the batch writes anew (an earlier output, met
    /// again by a re-run over `*.txt`): passed over, not converted.
    kPassOver,
    /// Not converted: its output would replace a drawing of the batch, or is written for an
    /// earlier drawing of the batch. `refusal` says which.
    kRefuse,
  };
  Action action = Action::kConvert;
  /// For kSameAsEarlier and kPassOver, the name of the batch that converts it.
  std::string other;
  /// For kRefuse, the failure to report.
  std::optional<Failure> refusal;
};

/// Looks at the whole batch of drawing names `names` and says what to do with each, in order.
/// Files are told apart by what they are (device and inode, or the file ID on Windows), never by
/// the typed strings; an output that does not exist yet by its folder and name. The rules:
/// - a name of a file named earlier in the batch is kSameAsEarlier;
/// - a drawing whose output is the file of another name of the batch: when that file reads as a
///   code list it is an earlier output and is passed over (kPassOver); else it is a drawing of
///   the user's, and the drawing that would replace it is refused;
/// - a drawing whose output is the output of an earlier drawing of the batch is refused.
/// A name that cannot be looked at (a missing file) is converted, and fails there as usual.
std::vector<BatchStep> PlanBatch(const std::vector<std::string>& names,
                                 FileSystem& fileSystem = HostFileSystem(),
                                 const PathRules& rules = HostRules(), const OutputRule& rule = {});

}  // namespace glyphcast
