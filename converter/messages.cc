#include "messages.h"

#include <cstdio>

#include "text.h"

namespace glyphcast {

std::string SuccessMessage(std::string_view outputName) {
  return "Output-File '" + std::string(outputName) + "' created!";
}

std::string FailureMessage(int number, std::string_view description) {
  return "Error: (" + std::to_string(number) + ")/" + std::string(description);
}

std::string IllegalCharacterMessage(char32_t character) {
  return "Illegal character: '" + EncodeUtf8(character) + "'!";
}

std::string IllegalCharacterExplanation(char32_t character) {
  char codePoint[16];
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
  return std::string("character ") + codePoint +
         " is not a cell; a drawing may hold only blanks, '*', '<' and 'X'";
}

}  // namespace glyphcast
