#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyphcast {

/// The longest text that the conversion's signed 16-bit counters can hold, in characters.
inline constexpr std::size_t kMaxLength = 32767;

/// Decodes UTF-8 one character at a time. A byte that does not begin a valid, complete UTF-8
/// sequence (overlong forms, surrogates and values above U+10FFFF included) is one character of
/// its own, taken as its Windows-1252 character, so every byte of a file is accounted for.
class Utf8Decoder {
 public:
  /// Decodes the character at the start of `bytes`, which must not be empty. Sets `length` to the
  /// number of bytes it used. With `complete` false the bytes may end inside a sequence: then it
  /// returns false and decodes nothing, so the caller can fetch more bytes first.
  static bool Next(std::string_view bytes, bool complete, char32_t& character, std::size_t& length);
};

/// The Windows-1252 character of a single byte (bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which
/// Windows-1252 leaves open, map to the control characters of the same number, as Windows does).
char32_t Windows1252(unsigned char byte);

/// `character` in UTF-8.
std::string EncodeUtf8(char32_t character);

/// Number of characters of the UTF-8 text `text` (each invalid byte counting as one).
std::size_t CharacterCount(std::string_view text);

}  // namespace glyphcast
