#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphcast {

// Looks among tens of thousands of names without comparing every pair: 64-bit keys, a table of
// values by key and a filter of keys. Equal things have equal keys and different things rarely
// do; every user checks what a key finds, so a collision costs a look, never a wrong answer.

/// `key` with `value` mixed in: the mixing step of splitmix64, over the key so far and the next
/// value, so that every bit of the result depends on every bit of both.
inline std::uint64_t MixKey(std::uint64_t key, std::uint64_t value) {
  std::uint64_t z = key ^ (value + 0x9E3779B97F4A7C15 + (key << 6) + (key >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

/// The key of the name `name`.
inline std::uint64_t KeyOf(std::string_view name) {
  return MixKey(0, std::hash<std::string_view>()(name));
}

/// The key of the name that `parts` make one after the other, made without joining them (not
/// the key KeyOf(std::string_view) gives the joined name).
inline std::uint64_t KeyOf(std::initializer_list<std::string_view> parts) {
  std::uint64_t hash = 0xCBF29CE484222325;  // FNV-1a
  for (const std::string_view part : parts) {
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  }
  return MixKey(0, hash);
}

/// Values by 64-bit keys, put in buckets by the keys' top bits once all are in, as many buckets
/// as values: a look costs a step into the buckets and a scan of one or two values, not a
/// binary search whose every step misses the cache (a batch of all of Unifont looks hundreds of
/// thousands of keys up among as many), and the buckets are filled in two passes, not sorted.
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

/// Whether a key may be among those added: a Bloom filter, sixteen bits a key and two probes,
/// small enough to stay in the processor's cache where a table of the keys is missed at every
/// look. At most about one key in seventy that was not added is taken for one that may have
/// been; one that was added is never denied.
class KeyFilter {
 public:
  /// For about `keys` keys.
  explicit KeyFilter(std::size_t keys) {
    std::size_t bits = 64;
    while (bits < 16 * keys) bits *= 2;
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

}  // namespace glyphcast
