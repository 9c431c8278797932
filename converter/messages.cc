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

std::string SameOutputDescription(std::string_view name, std::string_view output,
                                  std::string_view other) {
  return "Not converting '" + std::string(name) + "': its code list file '" + std::string(output) +
         "' is written for '" + std::string(other) + "' in this batch";
}

std::string ReplacesDrawingDescription(std::string_view name, std::string_view output,
                                       std::string_view drawing) {
  return "Not converting '" + std::string(name) + "': its code list file '" + std::string(output) +
         "' would replace the drawing '" + std::string(drawing) + "' of this batch";
}

std::string PassedOverNote(std::string_view name, std::string_view drawing) {
  return "Passing over '" + std::string(name) + "': it is the code list file of '" +
         std::string(drawing) + "', written anew in this batch";
}

}  // namespace glyphcast
