#include "batch_plan.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>

#include "batch_messages.h"
#include "c_names.h"
#include "code_list_reader.h"
#include "convert.h"
#include "earlier_output.h"
#include "key_table.h"
#include "naming.h"
#include "output_kinds.h"
#include "platform_messages.h"

namespace glyphcast {
namespace {

using FileId = FileSystem::FileId;
using Format = OutputRule::Format;
using Action = BatchStep::Action;

// Where a file is, whether or not it exists: its folder and its name there, as the platform
// compares names (regardless of ASCII case on Windows).
struct Location {
  FileId folder;
  std::string name;
  friend bool operator==(const Location&, const Location&) = default;
};

// A file by what it is, where it exists, and by its location (with the location's key, made
// once): two names are of one file when either matches.
struct KnownFile {
  std::optional<FileId> id;
  std::optional<Location> place;
  std::uint64_t placeKey = 0;
  bool Same(const KnownFile& other) const {
    return (id && other.id && *id == *other.id) || (place && other.place && *place == *other.place);
  }
};

std::uint64_t KeyOfFile(const FileId& id) { return MixKey(MixKey(1, id.device), id.file); }

// Which names have a file, by what it is and by where it is: a batch of tens of thousands of
// names finds its matches without comparing every pair, and with a few allocations where a hash
// map of lists would take two for every entry.
class KnownFileIndex {
 public:
  void Add(const KnownFile& spot, std::size_t entry) {
    if (spot.id) keys_.Add(KeyOfFile(*spot.id), entry);
    if (spot.place) keys_.Add(spot.placeKey, entry);
  }

  /// To be called once everything is added, before Candidates.
  void Seal() { keys_.Seal(); }

  /// The entries added with a file that may be the same as `spot`, each once and in the order
  /// they were added (whether it is the same is for the caller to tell), into `found`.
  void Candidates(const KnownFile& spot, std::vector<std::size_t>& found) const {
    found.clear();
    const auto add = [&](std::size_t entry) { found.push_back(entry); };
    if (spot.id) keys_.Find(KeyOfFile(*spot.id), add);
    if (spot.place) keys_.Find(spot.placeKey, add);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }

 private:
  KeyTable<std::size_t> keys_;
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

  /// The names in the folder `directory`, which is to be asked for `wanted` outputs in all, by
  /// their keys; nothing where any name may be there.
  const KeyFilter* Listing(const std::string& directory, std::size_t wanted) {
    if (wanted < kListFrom) return nullptr;
    const auto [at, added] = listings_.try_emplace(directory);
    if (added) {
      std::vector<std::string> entries;
      // A folder that cannot be listed is looked into name by name.
      if (fileSystem_.ListDirectory(directory.empty() ? std::string(".") : directory, entries) ==
          0) {
        KeyFilter names(entries.size());
        for (std::string& name : entries) names.Add(KeyOf(ComparableName(std::move(name))));
        at->second = std::move(names);
      }
    }
    return at->second ? &*at->second : nullptr;
  }

 private:
  FileSystem& fileSystem_;
  std::unordered_map<std::string, std::optional<FileId>> ids_;
  std::unordered_map<std::string, std::optional<KeyFilter>> listings_;
};

// The file `name`, known, `entry` in the folder `folder`: looked at unless it is known not
// to exist. The entry comes as the platform compares it, with its key.
KnownFile KnownFileOf(const std::optional<FileId>& folder, std::string entry,
                      std::uint64_t entryKey, const std::string& name, FileSystem& fileSystem,
                      FileSystem::Status* looked = nullptr, bool mayExist = true) {
  KnownFile spot;
  FileSystem::Status status;
  if (mayExist && fileSystem.Look(name, status) == 0) {
    spot.id = status.id;
    if (looked != nullptr) *looked = status;
  }
  if (folder) {
    spot.placeKey = MixKey(KeyOfFile(*folder), entryKey);
    spot.place = Location{*folder, std::move(entry)};
  }
  return spot;
}

// One name of the batch as the plan sees it: itself, its output, and those of its earlier
// outputs of other kinds that may be there (a batch mostly has none: each name would cost six
// looks where it needs two).
struct PlannedName {
  KnownFile input;
  // What the look at the name showed: all zero where it showed nothing.
  FileSystem::Status looked;
  KnownFile output;
  std::vector<std::pair<std::size_t, KnownFile>> earlier;  // by the kind's index in the plan's list
  std::string outputName;
};

constexpr std::size_t kCurrent = 0;  // the plan's list of kinds starts with the kind being written

// The whole batch as the plan sees it, and what it has decided so far: each rule below is one
// pass over it, in the order of their precedence.
class Plan {
 public:
  Plan(const std::vector<std::string>& names, FileSystem& fileSystem, const PathRules& rules,
       const OutputRule& rule)
      : names_(names),
        fileSystem_(fileSystem),
        rules_(rules),
        rule_(rule),
        noun_(KindOf(rule.format).noun),
        steps_(names.size()),
        entries_(names.size()) {}

  // Looks at every name, its output and its earlier outputs there.
  void LookAtTheNames();
  // The same file named again converts once, when its outputs are the same too.
  void SameFileOnce();
  // A name at the place of another name's output: an earlier output is passed over; a drawing
  // of the user's is kept and the drawing that would replace it refused.
  void KeepTheDrawingsOfTheBatch();
  // A drawing whose output leads to the drawing itself (a link or a second name of it at the
  // output's place): writing the output would put the codes in place of the drawing.
  void NeverIntoItself();
  // Two drawings with one output: the first writes it.
  void OneDrawingAnOutput();
  // C headers that would define the same name: neither is converted, for either would hide
  // the other where both are included.
  void OneHeaderACName();
  // What is left to know of each name: whether reading it may wait, and its file.
  std::vector<BatchStep> Steps() &&;

 private:
  bool Converts(std::size_t i) const { return steps_[i].action == Action::kConvert; }
  BatchStep Refusal(std::string other, std::string description) const {
    return {Action::kRefuse,
            std::move(other),
            {},
            Failure(InvalidArgumentNumber(), std::move(description))};
  }

  const std::vector<std::string>& names_;
  FileSystem& fileSystem_;
  const PathRules& rules_;
  const OutputRule& rule_;
  // What refusals call the output being written.
  const std::string_view noun_;
  std::vector<Format> formats_;
  std::vector<BatchStep> steps_;
  std::vector<PlannedName> entries_;
  std::vector<std::size_t> found_;
};

void Plan::LookAtTheNames() {
  // Kinds of one extension share their output files: each file is looked at once.
  // An earlier output of any kind is met by a re-run over `*`.
  formats_ = {rule_.format};
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (std::none_of(formats_.begin(), formats_.end(),
                     [&](Format planned) { return KindOf(planned).extension == kind.extension; })) {
      formats_.push_back(kind.format);
    }
  }
  Folders folders(fileSystem_);
  // How many outputs are looked for in each folder: all of them in --output-dir, else those of
  // the names in each drawing's folder (as typed: a folder typed two ways counts twice, short).
  std::unordered_map<std::string, std::size_t> namesIn;
  for (const std::string& name : names_) {
    std::string directory, file;
    if (TrennePfadDatei(name, directory, file, rules_)) ++namesIn[directory];
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    PlannedName& entry = entries_[i];
    std::string directory, file;
    if (!TrennePfadDatei(names_[i], directory, file, rules_)) continue;
    std::string input = ComparableName(file);
    const std::uint64_t inputKey = KeyOf(input);
    entry.input = KnownFileOf(folders.Identify(directory), std::move(input), inputKey, names_[i],
                              fileSystem_, &entry.looked);
    const std::size_t wanted =
        (rule_.directory.empty() ? namesIn[directory] : names_.size()) * formats_.size();
    // Outputs that cannot be placed are not planned for: the conversion meets the same failure
    // and reports it.
    const auto places = PlaceOutputs(names_[i], formats_, fileSystem_, rules_, rule_);
    if (!places) continue;
    const std::optional<FileId>& folder = folders.Identify(places->reachDirectory);
    const KeyFilter* listing = folders.Listing(places->reachDirectory, wanted);
    for (std::size_t k = 0; k < formats_.size(); ++k) {
      const std::string& output = places->files[k];
      std::string comparable = ComparableName(output);
      const std::uint64_t key = KeyOf(comparable);
      const bool mayExist = listing == nullptr || listing->MayContain(key);
      // An earlier output that is not there is no name of the batch: only the output being
      // written is placed all the same, for two drawings may both be about to write it.
      if (!mayExist && k != kCurrent) continue;
      KnownFile known =
          KnownFileOf(folder, std::move(comparable), key, places->reachDirectory + output,
                      fileSystem_, nullptr, mayExist);
      if (k == kCurrent) {
        entry.output = std::move(known);
      } else {
        entry.earlier.emplace_back(k, std::move(known));
      }
    }
    entry.outputName = places->directory + places->files[kCurrent];
    steps_[i].planned = PlannedOutput{{places->directory, entry.outputName, places->reachDirectory,
                                       places->reachDirectory + places->files[kCurrent]},
                                      {}};
  }
}

void Plan::SameFileOnce() {
  KnownFileIndex inputs;
  for (std::size_t i = 0; i < names_.size(); ++i) inputs.Add(entries_[i].input, i);
  inputs.Seal();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    inputs.Candidates(entries_[i].input, found_);
    for (const std::size_t j : found_) {
      if (j >= i) break;
      if (Converts(j) && entries_[j].input.id && entries_[j].input.id == entries_[i].input.id &&
          entries_[j].output.Same(entries_[i].output)) {
        steps_[i] = {Action::kSameAsEarlier, names_[j], {}, std::nullopt};
        break;
      }
    }
  }
}

void Plan::KeepTheDrawingsOfTheBatch() {
  KnownFileIndex outputs;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    outputs.Add(entries_[i].output, i);
    for (const auto& [kind, output] : entries_[i].earlier) outputs.Add(output, i);
  }
  outputs.Seal();
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (!Converts(k)) continue;
    outputs.Candidates(entries_[k].input, found_);
    for (const std::size_t i : found_) {
      if (i == k || steps_[i].action == Action::kSameAsEarlier) continue;
      // Which of the outputs of i the name k is: the one being written, or an earlier one.
      std::optional<std::size_t> at;
      if (entries_[i].output.Same(entries_[k].input)) {
        at = kCurrent;
      } else {
        for (const auto& [other, output] : entries_[i].earlier) {
          if (output.Same(entries_[k].input)) {
            at = other;
            break;
          }
        }
      }
      if (!at) continue;
      const std::size_t kind = *at;
      if (IsEarlierOutput(names_[k], formats_[kind], fileSystem_)) {
        const std::string_view earlier = KindOf(formats_[kind]).noun;
        steps_[k] = {Action::kPassOver, names_[i],
                     kind == kCurrent ? PassedOverNote(names_[k], names_[i], earlier)
                                      : PassedOverEarlierNote(names_[k], names_[i], earlier),
                     std::nullopt};
        break;
      }
      if (kind == kCurrent && Converts(i)) {
        steps_[i] = Refusal(names_[k], ReplacesDrawingDescription(names_[i], entries_[i].outputName,
                                                                  names_[k], noun_));
      }
    }
  }
}

void Plan::NeverIntoItself() {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const PlannedName& entry = entries_[i];
    if (Converts(i) && entry.input.id && entry.output.id == entry.input.id) {
      steps_[i] = Refusal(
          names_[i], ReplacesDrawingDescription(names_[i], entry.outputName, names_[i], noun_));
    }
  }
}

void Plan::OneDrawingAnOutput() {
  KnownFileIndex written;
  for (std::size_t i = 0; i < names_.size(); ++i) written.Add(entries_[i].output, i);
  written.Seal();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (!Converts(i)) continue;
    written.Candidates(entries_[i].output, found_);
    for (const std::size_t j : found_) {
      if (j >= i) break;
      if (Converts(j) && entries_[j].output.Same(entries_[i].output)) {
        steps_[i] = Refusal(
            names_[j], SameOutputDescription(names_[i], entries_[i].outputName, names_[j], noun_));
        break;
      }
    }
  }
}

void Plan::OneHeaderACName() {
  if (!KindOf(rule_.format).definesCNames) return;
  std::vector<std::string> identifiers(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    std::string directory, file;
    if (Converts(i) && TrennePfadDatei(names_[i], directory, file, rules_)) {
      identifiers[i] = CIdentifierFor(OwnFileName(file, rules_), rule_.prefix);
    }
  }
  // Every name each header defines (the array, its constants, its guard), and who defines
  // each: by its key, the slot of the drawing's name, the drawing's index times the number of
  // names a header defines plus which of them it is. The names are keyed from their parts and
  // made only to tell apart two that share a key.
  const std::span<const CNameForm> forms = KindOf(rule_.format).cNames;
  const auto defined = [&](std::size_t slot) {
    return CNameOf(forms[slot % forms.size()], identifiers[slot / forms.size()]);
  };
  std::vector<std::uint64_t> keys(names_.size() * forms.size());
  KeyTable<std::size_t> definers;
  for (std::size_t slot = 0; slot < keys.size(); ++slot) {
    const std::string& identifier = identifiers[slot / forms.size()];
    if (identifier.empty()) continue;
    const CNameForm& form = forms[slot % forms.size()];
    keys[slot] = KeyOf({form.before, identifier, form.after});
    definers.Add(keys[slot], slot);
  }
  definers.Seal();
  std::vector<std::optional<Failure>> clashes(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (identifiers[i].empty()) continue;
    // The earliest other drawing whose header defines one of this one's names.
    std::optional<std::size_t> first;
    std::string shared;
    for (std::size_t own = i * forms.size(); own < (i + 1) * forms.size(); ++own) {
      definers.Find(keys[own], [&](std::size_t other) {
        const std::size_t j = other / forms.size();
        if (j != i && (!first || j < *first) && defined(other) == defined(own)) {
          first = j;
          shared = defined(own);
        }
      });
    }
    if (first) {
      clashes[i] = Failure(InvalidArgumentNumber(),
                           IdentifierClashDescription(names_[i], shared, names_[*first]));
    }
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (clashes[i]) {
      steps_[i] = {Action::kRefuse, {}, {}, std::move(clashes[i])};
    } else if (steps_[i].planned) {
      steps_[i].planned->identifier = std::move(identifiers[i]);
    }
  }
}

std::vector<BatchStep> Plan::Steps() && {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const FileSystem::Status& looked = entries_[i].looked;
    steps_[i].mayWait = looked.mode != 0 && WaitsToBeRead(looked.mode);
    if (steps_[i].action != Action::kPassOver) steps_[i].drawing = entries_[i].input.id;
  }
  return std::move(steps_);
}

}  // namespace

std::vector<BatchStep> PlanBatch(const std::vector<std::string>& names, FileSystem& fileSystem,
                                 const PathRules& rules, const OutputRule& rule) {
  Plan plan(names, fileSystem, rules, rule);
  plan.LookAtTheNames();
  plan.SameFileOnce();
  plan.KeepTheDrawingsOfTheBatch();
  plan.NeverIntoItself();
  plan.OneDrawingAnOutput();
  plan.OneHeaderACName();
  return std::move(plan).Steps();
}

}  // namespace glyphcast
