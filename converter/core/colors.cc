#include "colors.h"

namespace glyphcast {
namespace {

// The value of the hexadecimal digit `c`, or nothing.
std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// The colour of "#RRGGBB", or nothing.
std::optional<Rgb> ParseRgb(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t channels[3];
  for (std::size_t channel = 0; channel < 3; ++channel) {
    const auto high = HexDigit(text[1 + 2 * channel]);
    const auto low = HexDigit(text[2 + 2 * channel]);
    if (!high || !low) return std::nullopt;
    channels[channel] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

}  // namespace

std::optional<Colors> ParseColors(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto set = ParseRgb(text.substr(0, comma));
  const auto blank = ParseRgb(text.substr(comma + 1));
  if (!set || !blank) return std::nullopt;
  return Colors{*set, *blank};
}

std::string ColorText(Rgb color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const std::uint8_t channel : {color.red, color.green, color.blue}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 15];
  }
  return text;
}

}  // namespace glyphcast
