#include "encoding.h"

#include "failure.h"
#include "text.h"

namespace glyphcast {

Encoding TauscheZeichen(std::u32string_view sQ) {
  if (sQ.size() > kMaxLength) {
    throw Failure(OverflowNumber(), "Drawing has more than 32767 characters");
  }
  std::string digits(sQ.size(), '\0');
  for (std::size_t i = 0; i < sQ.size(); ++i) {
    switch (sQ[i]) {
      case U' ':
        digits[i] = '0';
        break;
      case U'*':
        digits[i] = '1';
        break;
      case kRowMark:
        digits[i] = '2';
        break;
      case kEndMark:
        digits[i] = '3';
        break;
      default:
        return IllegalCharacter{sQ[i], i};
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
  for (std::size_t i = 0; i < sQ.size(); ++i) list[2 * i] = sQ[i];
  return list;
}

}  // namespace glyphcast
