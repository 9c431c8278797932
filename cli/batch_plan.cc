#include "batch_plan.h"

#include <algorithm>

#include "c_array.h"
#include "cli_messages.h"
#include "code_list_reader.h"
#include "convert.h"
#include "earlier_output.h"
#include "naming.h"
#include "output_kinds.h"

namespace glyphcast {
namespace {

using FileId = FileSystem::FileId;
using Format = OutputRule::Format;

// Every output kind the program writes: an earlier output of any of them is met by a re-run.
constexpr Format kFormats[] = {Format::kCodeList, Format::kCArray};

// Where a file is, whether or not it exists: its folder and its name there, as the platform
// compares names (regardless of ASCII case on Windows).
struct Place {
  FileId folder;
  std::string name;
  friend bool operator==(const Place&, const Place&) = default;
};

// A file by what it is, where it exists, and by its place.
struct Spot {
  std::optional<FileId> id;
  std::optional<Place> place;
  bool Same(const Spot& other) const {
    return (id && other.id && *id == *other.id) || (place && other.place && *place == *other.place);
  }
};

Spot SpotOf(const std::string& directory, const std::string& entry, const std::string& name,
            FileSystem& fileSystem) {
  Spot spot;
  FileId id;
  if (fileSystem.Identify(name, id) == 0) spot.id = id;
  FileId folder;
  if (fileSystem.Identify(directory.empty() ? std::string(".") : directory, folder) == 0) {
    spot.place = Place{folder, ComparableName(entry)};
  }
  return spot;
}

// One name of the batch as the plan sees it: itself, and its output in every kind.
struct Entry {
  Spot input;
  std::vector<Spot> outputs;
  std::string outputName;  // of the kind being written
};

constexpr std::size_t kCurrent = 0;  // outputs[] is ordered with the kind being written first

}  // namespace

std::vector<BatchStep> PlanBatch(const std::vector<std::string>& names, FileSystem& fileSystem,
                                 const PathRules& rules, const OutputRule& rule) {
  std::vector<BatchStep> steps(names.size());
  std::vector<Entry> entries(names.size());
  std::vector<Format> formats = {rule.format};
  for (const Format format : kFormats) {
    if (format != rule.format) formats.push_back(format);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    Entry& entry = entries[i];
    entry.outputs.resize(formats.size());
    std::string directory, file;
    if (!TrennePfadDatei(names[i], directory, file, rules)) continue;
    entry.input = SpotOf(directory, file, names[i], fileSystem);
    for (std::size_t k = 0; k < formats.size(); ++k) {
      OutputRule kind = rule;
      kind.format = formats[k];
      // An output that cannot be placed is not planned for: its conversion meets the same
      // failure and reports it.
      const auto place = PlaceOutput(names[i], fileSystem, rules, kind);
      if (!place) continue;
      entry.outputs[k] = SpotOf(place->reachDirectory, place->name.substr(place->directory.size()),
                                place->reachName, fileSystem);
      if (k == kCurrent) entry.outputName = place->name;
    }
  }

  const auto converts = [&](std::size_t i) {
    return steps[i].action == BatchStep::Action::kConvert;
  };
  // The same file named again: once, when its outputs are the same too.
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (converts(j) && entries[j].input.id && entries[j].input.id == entries[i].input.id &&
          entries[j].outputs[kCurrent].Same(entries[i].outputs[kCurrent])) {
        steps[i] = {BatchStep::Action::kSameAsEarlier, names[j], {}, std::nullopt};
        break;
      }
    }
  }
  // Names at the place of another name's output: an earlier output is passed over, a drawing
  // of the user's is kept and the drawing that would replace it refused.
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!converts(k)) continue;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i == k || steps[i].action == BatchStep::Action::kSameAsEarlier) continue;
      std::size_t kind = 0;
      while (kind < formats.size() && !entries[i].outputs[kind].Same(entries[k].input)) ++kind;
      if (kind == formats.size()) continue;
      if (IsEarlierOutput(names[k], formats[kind], fileSystem)) {
        steps[k] = {BatchStep::Action::kPassOver, names[i],
                    kind == kCurrent ? PassedOverNote(names[k], names[i])
                                     : PassedOverEarlierNote(names[k], names[i]),
                    std::nullopt};
        break;
      }
      if (kind == kCurrent && converts(i)) {
        steps[i] = {BatchStep::Action::kRefuse,
                    names[k],
                    {},
                    Failure(InvalidArgumentNumber(),
                            ReplacesDrawingDescription(names[i], entries[i].outputName, names[k]))};
      }
    }
  }
  // Two drawings with one output: the first writes it.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!converts(i)) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (converts(j) && entries[j].outputs[kCurrent].Same(entries[i].outputs[kCurrent])) {
        steps[i] = {BatchStep::Action::kRefuse,
                    names[j],
                    {},
                    Failure(InvalidArgumentNumber(),
                            SameOutputDescription(names[i], entries[i].outputName, names[j]))};
        break;
      }
    }
  }
  // C headers that would define the same name: neither is converted, for either would hide the
  // other where both are included.
  if (KindOf(rule.format).definesCNames) {
    std::vector<std::string> identifiers(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string directory, file;
      if (converts(i) && TrennePfadDatei(names[i], directory, file, rules)) {
        identifiers[i] = CIdentifierFor(file);
      }
    }
    const auto defines = [&](std::size_t i, std::size_t j) {
      const std::string& a = identifiers[i];
      const std::string& b = identifiers[j];
      return a == b || a == b + "_length" || b == a + "_length";
    };
    std::vector<std::optional<Failure>> clashes(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      for (std::size_t j = 0; j < names.size() && !identifiers[i].empty(); ++j) {
        if (j == i || identifiers[j].empty() || !defines(i, j)) continue;
        clashes[i] = Failure(InvalidArgumentNumber(),
                             IdentifierClashDescription(names[i], identifiers[i], names[j]));
        break;
      }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (clashes[i]) steps[i] = {BatchStep::Action::kRefuse, {}, {}, std::move(clashes[i])};
    }
  }
  return steps;
}

}  // namespace glyphcast
