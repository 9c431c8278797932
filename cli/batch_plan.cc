#include "batch_plan.h"

#include <algorithm>

#include "cli_messages.h"
#include "code_list_reader.h"
#include "convert.h"
#include "naming.h"

namespace glyphcast {
namespace {

using FileId = FileSystem::FileId;

// What an output is: the file it leads to when it exists, else its folder and its name there.
struct OutputKey {
  FileId id;
  std::string entry;  // empty for an existing file
  friend bool operator==(const OutputKey&, const OutputKey&) = default;
};

// One name of the batch as the plan sees it.
struct Entry {
  std::optional<FileId> input;
  std::optional<OutputKey> output;
  std::string outputName;
};

std::optional<OutputKey> KeyOf(const OutputPlace& place, FileSystem& fileSystem) {
  OutputKey key;
  if (fileSystem.Identify(place.name, key.id) == 0) return key;
  if (fileSystem.Identify(place.directory, key.id) != 0) return std::nullopt;
  key.entry = place.name.substr(place.directory.size());
  return key;
}

bool ReadsAsCodeList(const std::string& name, FileSystem& fileSystem) {
  return DecodeCodeListFile(fileSystem, name).has_value();
}

}  // namespace

std::vector<BatchStep> PlanBatch(const std::vector<std::string>& names, FileSystem& fileSystem,
                                 const PathRules& rules, const OutputRule& rule) {
  std::vector<BatchStep> steps(names.size());
  std::vector<Entry> entries(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    Entry& entry = entries[i];
    FileId id;
    if (fileSystem.Identify(names[i], id) != 0) continue;
    entry.input = id;
    for (std::size_t j = 0; j < i; ++j) {
      if (entries[j].input == id && steps[j].action != BatchStep::Action::kSameAsEarlier) {
        steps[i] = {BatchStep::Action::kSameAsEarlier, names[j], std::nullopt};
        break;
      }
    }
    if (steps[i].action == BatchStep::Action::kSameAsEarlier) continue;
    // An output that cannot be placed is not planned for: its conversion meets the same failure
    // and reports it.
    if (const auto place = PlaceOutput(names[i], fileSystem, rules, rule)) {
      entry.output = KeyOf(*place, fileSystem);
      entry.outputName = place->name;
    }
  }

  const auto converts = [&](std::size_t i) {
    return steps[i].action == BatchStep::Action::kConvert;
  };
  // Outputs that are files of the batch: an earlier output is passed over, a drawing is kept.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!converts(i) || !entries[i].output || !entries[i].output->entry.empty()) continue;
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (!entries[k].input || *entries[k].input != entries[i].output->id) continue;
      if (steps[k].action == BatchStep::Action::kSameAsEarlier) continue;
      if (k != i && converts(k) && ReadsAsCodeList(names[k], fileSystem)) {
        steps[k] = {BatchStep::Action::kPassOver, names[i], std::nullopt};
      } else if (steps[k].action != BatchStep::Action::kPassOver) {
        steps[i] = {BatchStep::Action::kRefuse, names[k],
                    Failure(InvalidArgumentNumber(),
                            ReplacesDrawingDescription(names[i], entries[i].outputName, names[k]))};
      }
      break;
    }
  }
  // Two drawings with one output: the first writes it.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!converts(i) || !entries[i].output) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (converts(j) && entries[j].output == entries[i].output) {
        steps[i] = {BatchStep::Action::kRefuse, names[j],
                    Failure(InvalidArgumentNumber(),
                            SameOutputDescription(names[i], entries[i].outputName, names[j]))};
        break;
      }
    }
  }
  return steps;
}

}  // namespace glyphcast
