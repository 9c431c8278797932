#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "failure.h"

namespace glyphcast {

/// Marks of the drawing stream: the end of every row but the last, and the end of the drawing.
inline constexpr char kRowMark = '<';
inline constexpr char kEndMark = 'X';
/// Stands in a drawing stream for a character beyond ASCII, which is never a cell; the reader
/// keeps the character itself aside.
inline constexpr char kWideMark = '\x80';

/// The first character of a drawing stream that the code table does not know. `position` counts
/// stream characters from 0; `row` and `column` (both from 1) place it in the drawing file and are
/// filled in by the reader's caller, which knows where the rows start, and which puts the
/// character itself in place of a kWideMark.
struct IllegalCharacter {
  char32_t character = 0;
  std::size_t position = 0;
  std::size_t row = 0;
  std::size_t column = 0;
};

/// A digit string, or the character that stopped the encoding.
using Encoding = std::variant<std::string, IllegalCharacter>;

/// Encodes a drawing stream, one byte per character (see kWideMark), as one digit per character:
/// blank 0, "*" 1, "<" 2, "X" 3. Stops at the first other character and returns it instead;
/// nothing after it is looked at. Fails with an overflow for a stream of more than 32,767
/// characters before looking at any of them.
Expected<Encoding> TauscheZeichen(std::string_view sQ);

/// Separates the characters of a digit string by single commas. Fails with an invalid argument
/// for an empty string and with an overflow for more than 32,767 characters.
Expected<std::string> MitKommas(std::string_view sQ);

}  // namespace glyphcast
