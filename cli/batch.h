#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "batch_plan.h"
#include "convert.h"
#include "convert_steps.h"
#include "file_system.h"
#include "output_files.h"

namespace glyphcast {

/// Writes the failure message of `failure` on `err`.
void ReportFailure(std::ostream& err, const Failure& failure);

/// Writes the messages of an illegal character of the drawing `name` on `err`.
void ReportIllegal(std::ostream& err, const std::string& name, const IllegalCharacter& illegal);

/// Conversions reported in the order they were asked for, the one step that a batch and the watch
/// loop share. Code list files are written in groups (OutputFiles) so that the wait for the
/// disk is shared; the messages of a group wait for its commit, so that "created" is printed only
/// for a file that is durable.
class Batch {
 public:
  /// With `quiet`, only failures are reported, not the files created.
  Batch(std::ostream& out, std::ostream& err, FileSystem& fileSystem, Durability durability,
        OutputRule rule, bool quiet = false);

  /// Never writes an output into a drawing of the plan `steps` of the names `names`, whatever
  /// name or link leads there when it is written (OutputFiles::Protect).
  void Protect(const std::vector<std::string>& names, const std::vector<BatchStep>& steps);

  /// Converts the drawing `name`; false when it holds an illegal character, which is reported
  /// after the drawings before it are committed and reported. With `prepared`, its output as
  /// PrepareOutput made it ahead of its turn with this batch's rule, only written here.
  /// `planned` as for ConvertInto, with this batch's rule.
  bool Convert(const std::string& name, std::optional<PreparedOutput> prepared = std::nullopt,
               const PlannedOutput* planned = nullptr);

  /// Converts the drawing `name`, which must be a regular file (nothing can make this wait), and
  /// puts its output in place at once, after what is waiting; reports nothing: the caller
  /// reports the outcome with Report(), or drops it.
  Outcome ConvertNow(const std::string& name);

  /// Reports the outcome of the drawing `name` as Convert() would, at once.
  void Report(const std::string& name, const Outcome& outcome);

  /// Converts standard input onto `out`, after everything named before it; the code list line
  /// is the only thing written there. False when it holds an illegal character.
  bool ConvertStandardInput();

  /// Reports, in its turn, a drawing that is not converted.
  void Refuse(const Failure& refusal);

  /// True once standard output could not take a message.
  bool OutputBroken() const;

  /// Writes a note on standard error in its turn.
  void Note(std::string note);

  /// Puts the files converted so far in place and reports every conversion waiting for that.
  void Commit();

  /// Commits what is left and returns the exit status of everything so far: 0 all converted,
  /// 1 some failed, 3 an illegal character.
  int Finish();

 private:
  static constexpr std::size_t kNoFile = static_cast<std::size_t>(-1);

  // A conversion whose message waits for its group: `file` is its place in the group. Or, when
  // `note` is not empty, only that note.
  struct Waiting {
    Outcome outcome;
    std::size_t file;
    std::string note;
  };

  void Report(const Failure& failure);
  // Writes the notes of a conversion's reading on `err_`.
  void ReportNotes(const Outcome& outcome);

  std::ostream& out_;
  std::ostream& err_;
  FileSystem& fileSystem_;
  const OutputRule rule_;
  const bool quiet_;
  OutputFiles files_;
  std::vector<Waiting> waiting_;
  int status_ = 0;  // an ExitStatus
};

}  // namespace glyphcast
