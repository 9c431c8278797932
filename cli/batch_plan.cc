#include "batch_plan.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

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

// Which entries have a spot, by what it is and by where it is: a batch of tens of thousands of
// names finds its matches without comparing every pair.
class SpotIndex {
 public:
  void Add(const Spot& spot, std::size_t entry) {
    if (spot.id) byId_[*spot.id].push_back(entry);
    if (spot.place) byPlace_[*spot.place].push_back(entry);
  }

  /// The entries added with a spot that may be the same as `spot`, each once, in the order of
  /// the entries (whether it is the same is for the caller to tell).
  std::vector<std::size_t> Candidates(const Spot& spot) const {
    std::vector<std::size_t> found;
    if (spot.id) {
      if (const auto at = byId_.find(*spot.id); at != byId_.end()) found = at->second;
    }
    if (spot.place) {
      if (const auto at = byPlace_.find(*spot.place); at != byPlace_.end()) {
        found.insert(found.end(), at->second.begin(), at->second.end());
      }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

 private:
  // Hashes of the keys themselves: a batch builds hundreds of thousands of them, so none is
  // spelled out as a string.
  struct IdHash {
    std::size_t operator()(const FileId& id) const {
      return std::hash<std::uint64_t>()(id.file) * 31 + std::hash<std::uint64_t>()(id.device);
    }
  };
  struct PlaceHash {
    std::size_t operator()(const Place& place) const {
      return IdHash()(place.folder) * 31 + std::hash<std::string>()(place.name);
    }
  };

  std::unordered_map<FileId, std::vector<std::size_t>, IdHash> byId_;
  std::unordered_map<Place, std::vector<std::size_t>, PlaceHash> byPlace_;
};

// The folders of a batch, each looked at once: tens of thousands of names mostly share a few.
class Folders {
 public:
  // From this many outputs to look for in one folder, its entries are listed once and only the
  // names among them are looked at: most outputs of a batch of a whole folder are not there,
  // and one listing costs less than a look for each (getdents returns hundreds at a time).
  static constexpr std::size_t kListFrom = 64;

  explicit Folders(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

  /// The folder named `directory` (a name's directory part; empty for the current folder).
  const std::optional<FileId>& Identify(const std::string& directory) {
    const auto [at, added] = ids_.try_emplace(directory);
    if (added) {
      FileId id;
      if (fileSystem_.Identify(directory.empty() ? std::string(".") : directory, id) == 0) {
        at->second = id;
      }
    }
    return at->second;
  }

  /// Whether `entry` may be in the folder `directory`, which is to be asked for `wanted`
  /// outputs in all: false only where a listing of the folder shows it is not.
  bool MayHold(const std::string& directory, const std::string& entry, std::size_t wanted) {
    if (wanted < kListFrom) return true;
    const auto [at, added] = listings_.try_emplace(directory);
    if (added) {
      std::vector<std::string> entries;
      // A folder that cannot be listed is looked into name by name.
      if (fileSystem_.ListDirectory(directory.empty() ? std::string(".") : directory, entries) ==
          0) {
        std::unordered_set<std::string> names;
        names.reserve(entries.size());
        for (std::string& name : entries) names.insert(ComparableName(std::move(name)));
        at->second = std::move(names);
      }
    }
    return !at->second || at->second->count(ComparableName(entry)) != 0;
  }

 private:
  FileSystem& fileSystem_;
  std::unordered_map<std::string, std::optional<FileId>> ids_;
  std::unordered_map<std::string, std::optional<std::unordered_set<std::string>>> listings_;
};

Spot SpotOf(const std::string& directory, const std::string& entry, const std::string& name,
            FileSystem& fileSystem, Folders& folders, bool* mayWait = nullptr,
            bool mayExist = true) {
  Spot spot;
  FileSystem::Status status;
  if (mayExist && fileSystem.Look(name, status) == 0) {
    spot.id = status.id;
    if (mayWait != nullptr) *mayWait = WaitsToBeRead(status.mode);
  }
  if (const auto& folder = folders.Identify(directory)) {
    spot.place = Place{*folder, ComparableName(entry)};
  }
  return spot;
}

// One name of the batch as the plan sees it: itself, and its output in every kind.
struct Entry {
  Spot input;
  bool mayWait = false;
  std::vector<Spot> outputs;
  std::string outputName;  // of the kind being written
};

constexpr std::size_t kCurrent = 0;  // outputs[] is ordered with the kind being written first

}  // namespace

std::vector<BatchStep> PlanBatch(const std::vector<std::string>& names, FileSystem& fileSystem,
                                 const PathRules& rules, const OutputRule& rule) {
  std::vector<BatchStep> steps(names.size());
  std::vector<Entry> entries(names.size());
  // Kinds of one extension share their output files: each file is looked at once.
  // An earlier output of any kind is met by a re-run over `*`.
  std::vector<Format> formats = {rule.format};
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (std::none_of(formats.begin(), formats.end(),
                     [&](Format planned) { return KindOf(planned).extension == kind.extension; })) {
      formats.push_back(kind.format);
    }
  }
  Folders folders(fileSystem);
  // How many outputs are looked for in each folder: all of them in --output-dir, else those of
  // the names in each drawing's folder (as typed: a folder typed two ways counts twice, short).
  std::unordered_map<std::string, std::size_t> namesIn;
  for (const std::string& name : names) {
    std::string directory, file;
    if (TrennePfadDatei(name, directory, file, rules)) ++namesIn[directory];
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    Entry& entry = entries[i];
    entry.outputs.resize(formats.size());
    std::string directory, file;
    if (!TrennePfadDatei(names[i], directory, file, rules)) continue;
    entry.input = SpotOf(directory, file, names[i], fileSystem, folders, &entry.mayWait);
    const std::size_t wanted =
        (rule.directory.empty() ? namesIn[directory] : names.size()) * formats.size();
    for (std::size_t k = 0; k < formats.size(); ++k) {
      OutputRule kind = rule;
      kind.format = formats[k];
      // An output that cannot be placed is not planned for: its conversion meets the same
      // failure and reports it.
      const auto place = PlaceOutput(names[i], fileSystem, rules, kind);
      if (!place) continue;
      const std::string output = place->name.substr(place->directory.size());
      entry.outputs[k] =
          SpotOf(place->reachDirectory, output, place->reachName, fileSystem, folders, nullptr,
                 folders.MayHold(place->reachDirectory, output, wanted));
      if (k == kCurrent) entry.outputName = place->name;
    }
  }

  // What refusals call the output being written.
  const OutputKind noun = KindOf(rule.format).messages;
  const auto converts = [&](std::size_t i) {
    return steps[i].action == BatchStep::Action::kConvert;
  };
  // The same file named again: once, when its outputs are the same too.
  SpotIndex inputs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (const std::size_t j : inputs.Candidates(entries[i].input)) {
      if (converts(j) && entries[j].input.id && entries[j].input.id == entries[i].input.id &&
          entries[j].outputs[kCurrent].Same(entries[i].outputs[kCurrent])) {
        steps[i] = {BatchStep::Action::kSameAsEarlier, names[j], {}, std::nullopt};
        break;
      }
    }
    inputs.Add(entries[i].input, i);
  }
  // Names at the place of another name's output: an earlier output is passed over, a drawing
  // of the user's is kept and the drawing that would replace it refused.
  SpotIndex outputs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (const Spot& output : entries[i].outputs) outputs.Add(output, i);
  }
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!converts(k)) continue;
    for (const std::size_t i : outputs.Candidates(entries[k].input)) {
      if (i == k || steps[i].action == BatchStep::Action::kSameAsEarlier) continue;
      std::size_t kind = 0;
      while (kind < formats.size() && !entries[i].outputs[kind].Same(entries[k].input)) ++kind;
      if (kind == formats.size()) continue;
      if (IsEarlierOutput(names[k], formats[kind], fileSystem)) {
        const OutputKind earlier = KindOf(formats[kind]).messages;
        steps[k] = {BatchStep::Action::kPassOver, names[i],
                    kind == kCurrent ? PassedOverNote(names[k], names[i], earlier)
                                     : PassedOverEarlierNote(names[k], names[i], earlier),
                    std::nullopt};
        break;
      }
      if (kind == kCurrent && converts(i)) {
        steps[i] = {
            BatchStep::Action::kRefuse,
            names[k],
            {},
            Failure(InvalidArgumentNumber(),
                    ReplacesDrawingDescription(names[i], entries[i].outputName, names[k], noun))};
      }
    }
  }
  // A drawing whose output leads to the drawing itself (a link or a second name of it at the
  // output's place): writing the output would put the codes in place of the drawing.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Entry& entry = entries[i];
    if (converts(i) && entry.input.id && entry.outputs[kCurrent].id == entry.input.id) {
      steps[i] = {BatchStep::Action::kRefuse,
                  names[i],
                  {},
                  Failure(InvalidArgumentNumber(),
                          ReplacesDrawingDescription(names[i], entry.outputName, names[i], noun))};
    }
  }
  // Two drawings with one output: the first writes it.
  SpotIndex written;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (converts(i)) {
      for (const std::size_t j : written.Candidates(entries[i].outputs[kCurrent])) {
        if (converts(j) && entries[j].outputs[kCurrent].Same(entries[i].outputs[kCurrent])) {
          steps[i] = {
              BatchStep::Action::kRefuse,
              names[j],
              {},
              Failure(InvalidArgumentNumber(),
                      SameOutputDescription(names[i], entries[i].outputName, names[j], noun))};
          break;
        }
      }
    }
    written.Add(entries[i].outputs[kCurrent], i);
  }
  // C headers that would define the same name: neither is converted, for either would hide the
  // other where both are included.
  if (KindOf(rule.format).definesCNames) {
    std::vector<std::string> identifiers(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string directory, file;
      if (converts(i) && TrennePfadDatei(names[i], directory, file, rules)) {
        identifiers[i] = CIdentifierFor(file, rule.prefix);
      }
    }
    // Every name each header defines (the array, its constants, its guard), and who defines it.
    std::vector<std::vector<std::string>> defined(names.size());
    // Keys are views of defined[]'s names, which stay where they are from here on.
    std::unordered_map<std::string_view, std::vector<std::size_t>> definers;
    definers.reserve(names.size() * 4);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (identifiers[i].empty()) continue;
      defined[i] = CNamesOf(rule.format, identifiers[i]);
      for (const std::string& name : defined[i]) definers[name].push_back(i);
    }
    std::vector<std::optional<Failure>> clashes(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The earliest other drawing whose header defines one of this one's names.
      std::optional<std::size_t> first;
      std::string shared;
      for (const std::string& name : defined[i]) {
        const std::vector<std::size_t>& same = definers[name];
        const std::size_t j = same[0] != i ? same[0] : same.size() > 1 ? same[1] : i;
        if (j != i && (!first || j < *first)) {
          first = j;
          shared = name;
        }
      }
      if (first) {
        clashes[i] = Failure(InvalidArgumentNumber(),
                             IdentifierClashDescription(names[i], shared, names[*first]));
      }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (clashes[i]) steps[i] = {BatchStep::Action::kRefuse, {}, {}, std::move(clashes[i])};
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) steps[i].mayWait = entries[i].mayWait;
  return steps;
}

}  // namespace glyphcast
