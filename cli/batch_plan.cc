#include "batch_plan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <unordered_map>

#include "c_names.h"
#include "cli_messages.h"
#include "code_list_reader.h"
#include "convert.h"
#include "earlier_output.h"
#include "naming.h"
#include "output_kinds.h"
#include "platform_messages.h"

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

// A file by what it is, where it exists, and by its place (with the place's key, made once).
struct Spot {
  std::optional<FileId> id;
  std::optional<Place> place;
  std::uint64_t placeKey = 0;
  bool Same(const Spot& other) const {
    return (id && other.id && *id == *other.id) || (place && other.place && *place == *other.place);
  }
};

// A 64-bit key of a file's id, of a place, or of a name: equal things have equal keys, and
// different things rarely do. Every use checks what a key finds, so a collision costs a look.
std::uint64_t Mixed(std::uint64_t key, std::uint64_t value) {
  // The mixing step of splitmix64, over the key so far and the next value.
  std::uint64_t z = key ^ (value + 0x9E3779B97F4A7C15 + (key << 6) + (key >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}
std::uint64_t KeyOf(std::string_view name) { return Mixed(0, std::hash<std::string_view>()(name)); }
// The key of the name that `parts` make one after the other, made without joining them.
std::uint64_t KeyOf(std::initializer_list<std::string_view> parts) {
  std::uint64_t hash = 0xCBF29CE484222325;  // FNV-1a
  for (const std::string_view part : parts) {
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  }
  return Mixed(0, hash);
}
std::uint64_t KeyOf(const FileId& id) { return Mixed(Mixed(1, id.device), id.file); }

// Values by 64-bit keys, put in buckets by the keys' top bits once all are in, as many buckets
// as values: a look costs a step into the buckets and a scan of one or two values, not a
// binary search whose every step misses the cache (a batch of all of Unifont looks hundreds of
// thousands of keys up among as many), and the buckets are filled in two passes, not sorted.
template <typename Value>
class KeyTable {
 public:
  void Add(std::uint64_t key, Value value) { entries_.emplace_back(key, std::move(value)); }

  /// To be called once everything is added, before Find.
  void Seal() {
    std::size_t bits = 0;
    while (bits < 24 && (std::size_t{1} << bits) < entries_.size()) ++bits;
    shift_ = 64 - static_cast<int>(bits);
    // How many entries each bucket has, then where each starts.
    starts_.assign((std::size_t{1} << bits) + 1, 0);
    for (const auto& entry : entries_) ++starts_[Bucket(entry.first) + 1];
    for (std::size_t bucket = 1; bucket < starts_.size(); ++bucket) {
      starts_[bucket] += starts_[bucket - 1];
    }
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    std::vector<std::pair<std::uint64_t, Value>> placed(entries_.size());
    for (auto& entry : entries_) placed[next[Bucket(entry.first)]++] = std::move(entry);
    entries_ = std::move(placed);
  }

  /// Calls `found` with each value added with `key`, in the order they were added.
  template <typename Found>
  void Find(std::uint64_t key, Found found) const {
    const std::size_t bucket = Bucket(key);
    for (std::size_t at = starts_[bucket]; at < starts_[bucket + 1]; ++at) {
      if (entries_[at].first == key) found(entries_[at].second);
    }
  }

 private:
  std::size_t Bucket(std::uint64_t key) const {
    return shift_ == 64 ? 0 : static_cast<std::size_t>(key >> shift_);
  }

  std::vector<std::pair<std::uint64_t, Value>> entries_;
  std::vector<std::size_t> starts_{0, 0};
  int shift_ = 64;
};

// Whether a name may be among a folder's entries: a Bloom filter of their keys, sixteen bits an
// entry and two probes, small enough to stay in the processor's cache where a table of the keys
// is missed at every look (six looks for every drawing of a batch). At most about one name in
// seventy that is not there is taken for one that may be, which costs that name a look at the
// disk.
class NameFilter {
 public:
  explicit NameFilter(std::size_t names) {
    std::size_t bits = 64;
    while (bits < 16 * names) bits *= 2;
    words_.assign(bits / 64, 0);
    mask_ = bits - 1;
  }

  void Add(std::uint64_t key) {
    for (const std::uint64_t bit : Probes(key)) words_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }

  bool MayContain(std::uint64_t key) const {
    for (const std::uint64_t bit : Probes(key)) {
      if ((words_[bit / 64] >> (bit % 64) & 1) == 0) return false;
    }
    return true;
  }

 private:
  // Keys are mixed well in all their bits: the two halves serve as two hashes.
  std::array<std::uint64_t, 2> Probes(std::uint64_t key) const {
    return {key & mask_, ((key >> 32) | (key << 32)) & mask_};
  }

  std::vector<std::uint64_t> words_;
  std::uint64_t mask_ = 0;
};

// Which entries have a spot, by what it is and by where it is: a batch of tens of thousands of
// names finds its matches without comparing every pair, and with a few allocations where a hash
// map of lists would take two for every entry.
class SpotIndex {
 public:
  void Add(const Spot& spot, std::size_t entry) {
    if (spot.id) keys_.Add(KeyOf(*spot.id), entry);
    if (spot.place) keys_.Add(spot.placeKey, entry);
  }

  /// To be called once everything is added, before Candidates.
  void Seal() { keys_.Seal(); }

  /// The entries added with a spot that may be the same as `spot`, each once and in the order
  /// of the entries (whether it is the same is for the caller to tell), into `found`.
  void Candidates(const Spot& spot, std::vector<std::size_t>& found) const {
    found.clear();
    const auto add = [&](std::size_t entry) { found.push_back(entry); };
    if (spot.id) keys_.Find(KeyOf(*spot.id), add);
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
  const NameFilter* Listing(const std::string& directory, std::size_t wanted) {
    if (wanted < kListFrom) return nullptr;
    const auto [at, added] = listings_.try_emplace(directory);
    if (added) {
      std::vector<std::string> entries;
      // A folder that cannot be listed is looked into name by name.
      if (fileSystem_.ListDirectory(directory.empty() ? std::string(".") : directory, entries) ==
          0) {
        NameFilter names(entries.size());
        for (std::string& name : entries) names.Add(KeyOf(ComparableName(std::move(name))));
        at->second = std::move(names);
      }
    }
    return at->second ? &*at->second : nullptr;
  }

 private:
  FileSystem& fileSystem_;
  std::unordered_map<std::string, std::optional<FileId>> ids_;
  std::unordered_map<std::string, std::optional<NameFilter>> listings_;
};

// The spot of the file `name`, `entry` in the folder `folder`: looked at unless it is known not
// to exist. The entry comes as the platform compares it, with its key.
Spot SpotOf(const std::optional<FileId>& folder, std::string entry, std::uint64_t entryKey,
            const std::string& name, FileSystem& fileSystem, FileSystem::Status* looked = nullptr,
            bool mayExist = true) {
  Spot spot;
  FileSystem::Status status;
  if (mayExist && fileSystem.Look(name, status) == 0) {
    spot.id = status.id;
    if (looked != nullptr) *looked = status;
  }
  if (folder) {
    spot.placeKey = Mixed(KeyOf(*folder), entryKey);
    spot.place = Place{*folder, std::move(entry)};
  }
  return spot;
}

// One name of the batch as the plan sees it: itself, its output, and those of its earlier
// outputs of other kinds that may be there (a batch mostly has none: each name would cost six
// spots where it needs two).
struct Entry {
  Spot input;
  // What the look at the name showed: all zero where it showed nothing.
  FileSystem::Status looked;
  Spot output;
  std::vector<std::pair<std::size_t, Spot>> earlier;  // by the kind's index in the plan's list
  std::string outputName;
};

constexpr std::size_t kCurrent = 0;  // the plan's list of kinds starts with the kind being written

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
    std::string directory, file;
    if (!TrennePfadDatei(names[i], directory, file, rules)) continue;
    std::string input = ComparableName(file);
    const std::uint64_t inputKey = KeyOf(input);
    entry.input = SpotOf(folders.Identify(directory), std::move(input), inputKey, names[i],
                         fileSystem, &entry.looked);
    const std::size_t wanted =
        (rule.directory.empty() ? namesIn[directory] : names.size()) * formats.size();
    // Outputs that cannot be placed are not planned for: the conversion meets the same failure
    // and reports it.
    const auto places = PlaceOutputs(names[i], formats, fileSystem, rules, rule);
    if (!places) continue;
    const std::optional<FileId>& folder = folders.Identify(places->reachDirectory);
    const NameFilter* listing = folders.Listing(places->reachDirectory, wanted);
    for (std::size_t k = 0; k < formats.size(); ++k) {
      const std::string& output = places->files[k];
      std::string comparable = ComparableName(output);
      const std::uint64_t key = KeyOf(comparable);
      const bool mayExist = listing == nullptr || listing->MayContain(key);
      // An earlier output that is not there is no name of the batch: only the output being
      // written is placed all the same, for two drawings may both be about to write it.
      if (!mayExist && k != kCurrent) continue;
      Spot spot = SpotOf(folder, std::move(comparable), key, places->reachDirectory + output,
                         fileSystem, nullptr, mayExist);
      if (k == kCurrent) {
        entry.output = std::move(spot);
      } else {
        entry.earlier.emplace_back(k, std::move(spot));
      }
    }
    entry.outputName = places->directory + places->files[kCurrent];
    steps[i].planned = PlannedOutput{{places->directory, entry.outputName, places->reachDirectory,
                                      places->reachDirectory + places->files[kCurrent]},
                                     {}};
  }

  // What refusals call the output being written.
  const OutputKind noun = KindOf(rule.format).messages;
  const auto converts = [&](std::size_t i) {
    return steps[i].action == BatchStep::Action::kConvert;
  };
  // The same file named again: once, when its outputs are the same too.
  std::vector<std::size_t> found;
  SpotIndex inputs;
  for (std::size_t i = 0; i < names.size(); ++i) inputs.Add(entries[i].input, i);
  inputs.Seal();
  for (std::size_t i = 0; i < names.size(); ++i) {
    inputs.Candidates(entries[i].input, found);
    for (const std::size_t j : found) {
      if (j >= i) break;
      if (converts(j) && entries[j].input.id && entries[j].input.id == entries[i].input.id &&
          entries[j].output.Same(entries[i].output)) {
        steps[i] = {BatchStep::Action::kSameAsEarlier, names[j], {}, std::nullopt};
        break;
      }
    }
  }
  // Names at the place of another name's output: an earlier output is passed over, a drawing
  // of the user's is kept and the drawing that would replace it refused.
  SpotIndex outputs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    outputs.Add(entries[i].output, i);
    for (const auto& [kind, output] : entries[i].earlier) outputs.Add(output, i);
  }
  outputs.Seal();
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!converts(k)) continue;
    outputs.Candidates(entries[k].input, found);
    for (const std::size_t i : found) {
      if (i == k || steps[i].action == BatchStep::Action::kSameAsEarlier) continue;
      // Which of the outputs of i the name k is: the one being written, or an earlier one.
      std::optional<std::size_t> at;
      if (entries[i].output.Same(entries[k].input)) {
        at = kCurrent;
      } else {
        for (const auto& [other, output] : entries[i].earlier) {
          if (output.Same(entries[k].input)) {
            at = other;
            break;
          }
        }
      }
      if (!at) continue;
      const std::size_t kind = *at;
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
    if (converts(i) && entry.input.id && entry.output.id == entry.input.id) {
      steps[i] = {BatchStep::Action::kRefuse,
                  names[i],
                  {},
                  Failure(InvalidArgumentNumber(),
                          ReplacesDrawingDescription(names[i], entry.outputName, names[i], noun))};
    }
  }
  // Two drawings with one output: the first writes it.
  SpotIndex written;
  for (std::size_t i = 0; i < names.size(); ++i) written.Add(entries[i].output, i);
  written.Seal();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (converts(i)) {
      written.Candidates(entries[i].output, found);
      for (const std::size_t j : found) {
        if (j >= i) break;
        if (converts(j) && entries[j].output.Same(entries[i].output)) {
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
  }
  // C headers that would define the same name: neither is converted, for either would hide the
  // other where both are included.
  if (KindOf(rule.format).definesCNames) {
    std::vector<std::string> identifiers(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string directory, file;
      if (converts(i) && TrennePfadDatei(names[i], directory, file, rules)) {
        identifiers[i] = CIdentifierFor(OwnFileName(file, rules), rule.prefix);
      }
    }
    // Every name each header defines (the array, its constants, its guard), and who defines
    // each: by its key, the slot of the drawing's name, the drawing's index times the number of
    // names a header defines plus which of them it is. The names are keyed from their parts and
    // made only to tell apart two that share a key.
    const std::span<const CNameForm> forms = KindOf(rule.format).cNames;
    const auto defined = [&](std::size_t slot) {
      return CNameOf(forms[slot % forms.size()], identifiers[slot / forms.size()]);
    };
    std::vector<std::uint64_t> keys(names.size() * forms.size());
    KeyTable<std::size_t> definers;
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
      const std::string& identifier = identifiers[slot / forms.size()];
      if (identifier.empty()) continue;
      const CNameForm& form = forms[slot % forms.size()];
      keys[slot] = KeyOf({form.before, identifier, form.after});
      definers.Add(keys[slot], slot);
    }
    definers.Seal();
    std::vector<std::optional<Failure>> clashes(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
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
                             IdentifierClashDescription(names[i], shared, names[*first]));
      }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (clashes[i]) {
        steps[i] = {BatchStep::Action::kRefuse, {}, {}, std::move(clashes[i])};
      } else if (steps[i].planned) {
        steps[i].planned->identifier = std::move(identifiers[i]);
      }
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const FileSystem::Status& looked = entries[i].looked;
    steps[i].mayWait = looked.mode != 0 && WaitsToBeRead(looked.mode);
    if (steps[i].action != BatchStep::Action::kPassOver) steps[i].drawing = entries[i].input.id;
  }
  return steps;
}

}  // namespace glyphcast
