#include "encoding.h"

#include <array>

#include "failure.h"
#include "text.h"

namespace glyphcast {
namespace {

// Cell codes by character, 0 for a character outside the code table.
constexpr std::array<char, 128> kCodes = [] {
  std::array<char, 128> codes{};
  codes[' '] = '0';
  codes['*'] = '1';
  codes[kRowMark] = '2';
  codes[kEndMark] = '3';
  return codes;
}();

}  // namespace

Encoding TauscheZeichen(std::u32string_view sQ) {
  if (sQ.size() > kMaxLength) {
    throw Failure(OverflowNumber(), "Drawing has more than 32767 characters");
  }
  std::string digits(sQ.size(), '\0');
  // No branch on the character in this loop: blanks and asterisks alternate unpredictably. An
  // unknown character leaves a 0 behind, which the search below finds.
  // Through a plain pointer: a char store may alias the string's own members, which would
  // otherwise be read again after every character.
  char* const out = digits.data();
  bool unknown = false;
  for (std::size_t i = 0; i < sQ.size(); ++i) {
    const char32_t character = sQ[i];
    const char code = kCodes[character & 0x7F];
    out[i] = code;
    unknown |= (code == '\0') | (character >= kCodes.size());
  }
  if (unknown) {
    for (std::size_t i = 0;; ++i) {
      if (sQ[i] >= kCodes.size() || kCodes[sQ[i]] == '\0') return IllegalCharacter{sQ[i], i};
    }
  }
  return digits;
}

std::string MitKommas(std::string_view sQ) {
  if (sQ.empty()) throw Failure(InvalidArgumentNumber(), "No codes to separate");
  if (sQ.size() > kMaxLength) {
    throw Failure(OverflowNumber(), "Code list has more than 32767 codes");
  }
  std::string list(2 * sQ.size() - 1, ',');
  char* const out = list.data();
  for (std::size_t i = 0; i < sQ.size(); ++i) out[2 * i] = sQ[i];
  return list;
}

}  // namespace glyphcast
