/*
 * Sources and outputs are compared by file identity, not spelling, so `tiny` and `tiny/` count as
 * one. Next judges a source by those it saw before and by the outputs Made recorded, so Made must
 * be called after each font is written and before the following Next.
 */
#include "font_batch.h"

#include <algorithm>

#include "batch_messages.h"
#include "font_folder.h"
#include "font_kinds.h"

namespace glyphcast {

FontBatch::Step FontBatch::Next(const std::string& name) {
  FileSystem::FileId source;
  if (fileSystem_.Identify(name, source) == 0) {
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) {
      return {Action::kSameAsEarlier, std::nullopt};
    }
    // Recorded before the output check, so a refused source named again gives kSameAsEarlier, not
    // a second refusal.
    sources_.push_back(source);
  }
  if (auto output = FontOutputName(fileSystem_, name, job_.outputDirectory, job_.kind->extension)) {
    FileSystem::FileId id;
    // An output that cannot be identified, such as one not there yet, clashes with nothing.
    if (fileSystem_.Identify(*output, id) == 0) {
      const auto earlier = std::find_if(outputs_.begin(), outputs_.end(),
                                        [&](const auto& made) { return made.first == id; });
      if (earlier != outputs_.end()) {
        return {Action::kRefuse,
                Failure(InvalidArgumentNumber(), SameFontOutputText(name, earlier->second))};
      }
    }
  }
  return {Action::kMake, std::nullopt};
}

void FontBatch::Made(const std::string& name, const std::string& output) {
  FileSystem::FileId id;
  if (fileSystem_.Identify(output, id) == 0) outputs_.emplace_back(id, name);
}

WatchTarget FontWatchTarget(FileSystem& fileSystem, const std::string& name) {
  FileSystem::Status status;
  std::vector<std::string> entries;
  if (fileSystem.Look(name, status) == 0 && fileSystem.ListDirectory(name, entries) != 0) {
    // The empty `takes` makes the watch engine treat the name as a file.
    return {name, {}};
  }
  return {name, [](std::string_view entry) {
            return entry == kFontDescriptionFile || CodePointOfFileName(entry).has_value();
          }};
}

}  // namespace glyphcast
