#include "messages.h"

#include <cstdio>

#include "text.h"

namespace glyphcast {

const std::string& LengthLimitText() {
  static const std::string limit = std::to_string(kMaxLength);
  return limit;
}

// Built step by step: GCC 12 warns of a false overlap in "'" + std::string(text) + "'".
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string SuccessMessage(std::string_view outputName) {
  return "Output-File " + Quoted(outputName) + " created!";
}

std::string FailureMessage(int number, std::string_view description) {
  return "Error: (" + std::to_string(number) + ")/" + std::string(description);
}

std::string IllegalCharacterMessage(char32_t character) {
  return "Illegal character: " + Quoted(EncodeUtf8(character)) + "!";
}

std::string IllegalCharacterExplanation(char32_t character) {
  char codePoint[16];
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
  return std::string("character ") + codePoint +
         " is not a cell; a drawing may hold only blanks, '*', '<' and 'X'";
}

std::string IllegalCharacterPlace(std::string_view name, std::size_t row, std::size_t column,
                                  char32_t character) {
  return std::string(name) + ':' + std::to_string(row) + ':' + std::to_string(column) +
         ": error: " + IllegalCharacterExplanation(character);
}

std::string StreamTooLongDescription() {
  return "Drawing has more than " + LengthLimitText() + " characters";
}

std::string NoCodesDescription() { return "No codes to separate"; }

std::string CodeListTooLongDescription() {
  return "Code list has more than " + LengthLimitText() + " codes";
}

std::string NameTooLongDescription() {
  return "Name has more than " + LengthLimitText() + " characters";
}

std::string XCellDescription(std::string_view name, std::size_t row, std::size_t column) {
  return "Drawing file " + Quoted(name) + " has an 'X' cell at row " + std::to_string(row) +
         ", column " + std::to_string(column) + ", which a bitmap has no place for";
}

std::string OutsideCanvasDescription(std::string_view name, std::size_t width, std::size_t height,
                                     std::size_t row, std::size_t column, bool below) {
  std::string text = "Drawing file ";
  text += Quoted(name);
  text += " does not fit ";
  text += std::to_string(width);
  text += 'x';
  text += std::to_string(height);
  text += ": the set cell at row ";
  text += std::to_string(row);
  text += ", column ";
  text += std::to_string(column);
  text += below ? " is below it" : " is beside it";
  return text;
}

std::string OutsideCanvasPlace(std::string_view name, std::size_t width, std::size_t height,
                               std::size_t row, std::size_t column, bool below) {
  std::string text(name);
  text += ':';
  text += std::to_string(row);
  text += ':';
  text += std::to_string(column);
  text += ": error: a set cell ";
  text += below ? "below" : "beside";
  text += " the ";
  text += std::to_string(width);
  text += 'x';
  text += std::to_string(height);
  text += " canvas (--size)";
  return text;
}

std::string GroupedNumber(std::size_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

std::string CanvasTooLargeDescription(std::size_t width, std::size_t height, std::size_t largest) {
  return "The canvas " + std::to_string(width) + "x" + std::to_string(height) + " has more than " +
         GroupedNumber(largest) + " cells";
}

std::string GridTooLargeDescription(std::string_view name, std::size_t width, std::size_t height,
                                    std::size_t largest) {
  return "Drawing file " + Quoted(name) + " spans " + std::to_string(width) + "x" +
         std::to_string(height) + " cells, more than the " + GroupedNumber(largest) +
         " a grid holds";
}

std::string ViewTooLargeDescription(std::string_view name, std::size_t largest) {
  return "The drawings of " + Quoted(name) + " would hold more than the " + GroupedNumber(largest) +
         " cells that a preview, a listing or a folder of drawings holds of one font";
}

std::string OutOfMemoryDescription(std::string_view name) {
  return "Out of memory while converting " + Quoted(name);
}

std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text;
}

std::string SizeText(std::size_t width, std::size_t height) {
  std::string text = std::to_string(width);
  text += 'x';
  text += std::to_string(height);
  return text;
}

}  // namespace glyphcast
