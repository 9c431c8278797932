#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "font_job.h"
#include "watch_engine.h"

namespace glyphcast {

/// The rules of a batch of fonts, one source (a font folder or a font file) after the other, as
/// the batch and the watch of fonts both follow them: a source named twice (by what it is) is
/// made once, and a source whose font would be the file just made of an earlier source (two
/// folders of one name, with an output folder) is refused, for it would replace that font.
class FontBatch {
 public:
  enum class Action { kMake, kSameAsEarlier, kRefuse };
  struct Step {
    Action action = Action::kMake;
    /// For kRefuse, the failure to report.
    std::optional<Failure> refusal;
  };

  FontBatch(FileSystem& fileSystem, const FontJob& job) : fileSystem_(fileSystem), job_(job) {}

  /// What to do with the next source, `name`.
  Step Next(const std::string& name);

  /// The font of the source `name` was written, as `output`.
  void Made(const std::string& name, const std::string& output);

 private:
  FileSystem& fileSystem_;
  const FontJob& job_;
  std::vector<FileSystem::FileId> sources_;
  std::vector<std::pair<FileSystem::FileId, std::string>> outputs_;
};

/// What a watch of the font source `name` follows: a font folder's glyphs and its description
/// (a file still open for writing counts once it is closed), or a font file itself, as a
/// drawing is followed. A name that is not there is taken for a folder.
WatchTarget FontWatchTarget(FileSystem& fileSystem, const std::string& name);

}  // namespace glyphcast
