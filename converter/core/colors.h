#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphcast {

/// A colour of 8 bits a channel, as "#RRGGBB" writes it.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// The colours of a picture's set and blank cells, as --colors FG,BG gives them to the kinds that
/// take colours (a palette's index 1 is `set`, its index 0 `blank`).
struct Colors {
  Rgb set;
  Rgb blank{255, 255, 255};

  friend bool operator==(const Colors&, const Colors&) = default;
};

/// The colours that "FG,BG" names, each "#RRGGBB" in hexadecimal digits of either case; nothing
/// for any other text.
std::optional<Colors> ParseColors(std::string_view text);

/// "#RRGGBB", in upper case digits: what ParseColors reads back of each.
std::string ColorText(Rgb color);

}  // namespace glyphcast
