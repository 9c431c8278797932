#include "text.h"

namespace glyphcast {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

char32_t Windows1252(unsigned char byte) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

bool Utf8Decoder::Next(std::string_view bytes, bool complete, char32_t& character,
                       std::size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    character = lead;
    length = 1;
    return true;
  }
  // The valid range of the second byte depends on the lead byte; it is what excludes overlong
  // forms, surrogates and values above U+10FFFF.
  std::size_t size = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t value = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    size = 2, value = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    size = 3, value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    size = 4, value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  for (std::size_t i = 1; i < size; ++i) {
    if (i == bytes.size()) {
      if (!complete) return false;
      size = 0;
      break;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!InRange(byte, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) {
      size = 0;
      break;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  if (size == 0) {
    character = Windows1252(lead);
    length = 1;
  } else {
    character = value;
    length = size;
  }
  return true;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    char32_t character;
    std::size_t length;
    Utf8Decoder::Next(text, true, character, length);
    text.remove_prefix(length);
    ++count;
  }
  return count;
}

}  // namespace glyphcast
