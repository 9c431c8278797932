#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphcast {

// The texts of the lowest layer that a user can read: the messages that both front ends show,
// the descriptions of the failures of the text, the grid, the encoding and the naming, and the
// pieces every layer's message file builds its texts of. Each layer above keeps its own texts
// in its own message file (platform_messages.h, reader_messages.h, writer_messages.h,
// font_messages.h, convert_messages.h), so that the words are the same wherever they appear and
// a change of wording is one change.

/// `text` in the single quotes that every message puts around a name.
std::string Quoted(std::string_view text);

/// What messages call standard input.
inline constexpr const char* kStandardInputName = "<stdin>";

/// What the comment of a C header made from standard input calls its drawing.
inline constexpr const char* kStandardInputSource = "standard input";

/// "Output-File '<name>' created!"
std::string SuccessMessage(std::string_view outputName);

/// "Error: (<number>)/<description>"
std::string FailureMessage(int number, std::string_view description);

/// "Illegal character: '<character>'!", the character in UTF-8.
std::string IllegalCharacterMessage(char32_t character);

/// A short explanation of why `character` stopped a conversion, naming it by its code point, so
/// that invisible characters such as a tab can be told apart.
std::string IllegalCharacterExplanation(char32_t character);

/// Where an illegal character stands, in the form compilers use, which IDEs' problem matchers
/// catch: "<name>:<row>:<column>: error: " and its explanation.
std::string IllegalCharacterPlace(std::string_view name, std::size_t row, std::size_t column,
                                  char32_t character);

/// A drawing stream handed to the encoding past the limit.
std::string StreamTooLongDescription();

/// A digit string to separate that is empty, or past the limit.
std::string NoCodesDescription();
std::string CodeListTooLongDescription();

/// A name for the output naming past the limit.
std::string NameTooLongDescription();

/// A drawing with an 'X' cell at `row` and `column` (from 1), which a bitmap has no place for.
std::string XCellDescription(std::string_view name, std::size_t row, std::size_t column);

/// A drawing larger than the canvas `width` x `height`: its first set cell outside it is at
/// `row` and `column` (from 1), below the canvas or beside it.
std::string OutsideCanvasDescription(std::string_view name, std::size_t width, std::size_t height,
                                     std::size_t row, std::size_t column, bool below);

/// The same as a compiler's line: "NAME:ROW:COLUMN: error: a set cell below the WxH canvas
/// (--size)".
std::string OutsideCanvasPlace(std::string_view name, std::size_t width, std::size_t height,
                               std::size_t row, std::size_t column, bool below);

/// A canvas (--size) of more cells than any grid may hold.
std::string CanvasTooLargeDescription(std::size_t width, std::size_t height, std::size_t largest);

/// "Drawing file 'd.txt' spans 16383x16384 cells, more than the 16,777,216 a grid holds".
std::string GridTooLargeDescription(std::string_view name, std::size_t width, std::size_t height,
                                    std::size_t largest);

/// A preview, a listing or a folder of drawings of more cells than it holds of one name,
/// measured before any is made.
std::string ViewTooLargeDescription(std::string_view name, std::size_t largest);

/// A number as people read it: 16,777,216.
std::string GroupedNumber(std::size_t number);

/// A conversion that ran out of memory.
std::string OutOfMemoryDescription(std::string_view name);

/// kMaxLength as the messages write it: "32767".
const std::string& LengthLimitText();

/// `text` with its first letter made a capital, for a noun that starts a sentence.
std::string Capitalized(std::string text);

/// "<width>x<height>", as every message writes a size.
std::string SizeText(std::size_t width, std::size_t height);

}  // namespace glyphcast
