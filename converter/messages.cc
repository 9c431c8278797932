/*
 * Builds the texts that the program shows for its outcomes, from plain values such as names,
 * positions and reasons. Each message function returns a new string and prints nothing, so where
 * the text goes is the caller's choice. Quoted puts names in quotes and Limit supplies the one
 * length limit that several messages cite, which keeps their wording alike. Reasons are passed in
 * as finished text and placed after a colon.
 */
#include "messages.h"

#include <cstdio>

#include "text.h"

namespace glyphcast {
namespace {

// Made from kMaxLength on the first call and kept, so the messages follow the constant when it
// changes and the returned reference stays valid.
const std::string& Limit() {
  static const std::string limit = std::to_string(kMaxLength);
  return limit;
}

}  // namespace

// Built step by step: GCC 12 warns of a false overlap in "'" + std::string(text) + "'".
std::string Quoted(std::string_view text) {
  std::string quoted;
  // Room for the text and its two quotes, so that appending needs no second allocation.
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string SuccessMessage(std::string_view outputName) {
  return "Output-File " + Quoted(outputName) + " created!";
}

// The number stands in brackets before the text: 2 and "No line" give "Error: (2)/No line".
std::string FailureMessage(int number, std::string_view description) {
  return "Error: (" + std::to_string(number) + ")/" + std::string(description);
}

std::string IllegalCharacterMessage(char32_t character) {
  return "Illegal character: " + Quoted(EncodeUtf8(character)) + "!";
}

std::string IllegalCharacterExplanation(char32_t character) {
  // Large enough for any value: "U+", at most eight hexadecimal digits of a 32-bit number and the
  // closing null make 11 characters.
  char codePoint[16];
  // At least four digits, more where needed: 'a' gives U+0061, and 0x1F600 gives U+1F600. The cast
  // is there because %X takes an unsigned int.
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
  return std::string("character ") + codePoint +
         " is not a cell; a drawing may hold only blanks, '*', '<' and 'X'";
}

// Name, row and column come first, separated by colons, as compilers report errors: "pic.txt:2:5:
// error: character U+0061 is not a cell; ...". The name is left without quotes to keep that form.
std::string IllegalCharacterPlace(std::string_view name, std::size_t row, std::size_t column,
                                  char32_t character) {
  return std::string(name) + ':' + std::to_string(row) + ':' + std::to_string(column) +
         ": error: " + IllegalCharacterExplanation(character);
}

// Gives the same form as InputFile's own failures, for example "Cannot open drawing file
// 'pic.txt': " and then the reason.
std::string InputFailureDescription(InputStep step, InputKind kind, std::string_view name,
                                    std::string_view reason) {
  return std::string(step == InputStep::kOpen ? "Cannot open " : "Cannot read ") +
         (kind == InputKind::kDrawing ? "drawing file " : "code list file ") + Quoted(name) + ": " +
         std::string(reason);
}

std::string OutputFailureDescription(OutputStep step, std::string_view name,
                                     std::string_view reason, OutputKind kind) {
  // Each wording ends in a space because the quoted name follows it directly.
  std::string what = kind == OutputKind::kCodeList  ? "code list file "
                     : kind == OutputKind::kCHeader ? "C header "
                     : kind == OutputKind::kXbm     ? "X bitmap "
                     : kind == OutputKind::kPbm     ? "PBM file "
                                                    : "bitmap file ";
  // This step gets a sentence of its own, since the output is already in place and "Cannot ..."
  // would be untrue.
  if (step == OutputStep::kMakeDurable) {
    // The wording now opens the sentence, so "code list file" becomes "Code list file"; "C header"
    // and "X bitmap" already start with a capital and stay as they are.
    if (what[0] >= 'a' && what[0] <= 'z') what[0] = static_cast<char>(what[0] - 'a' + 'A');
    return what + Quoted(name) +
           " is in place but may not survive a power cut: " + std::string(reason);
  }
  const char* verb = step == OutputStep::kCreate  ? "Cannot create "
                     : step == OutputStep::kWrite ? "Cannot write "
                                                  : "Cannot replace ";
  return verb + what + Quoted(name) + ": " + std::string(reason);
}

std::string FolderFailureDescription(std::string_view name, std::string_view reason) {
  return "Cannot create the folder " + Quoted(name) + ": " + std::string(reason);
}

// A clause rather than a sentence, in the form that the descriptions taking a `reason` put after
// their colon.
std::string ForeignLinkReason(long long owner) {
  return "it is a symbolic link of user " + std::to_string(owner) +
         ", who owns neither this program's process nor the file it leads to; not followed";
}

std::string CurrentDirectoryFailureDescription(std::string_view reason) {
  return "Cannot determine the current directory: " + std::string(reason);
}

std::string NoLineDescription(std::string_view name) {
  return "Drawing file " + Quoted(name) + " has no line";
}

std::string DrawingTooLongDescription(std::string_view name) {
  return "Drawing file " + Quoted(name) + " has more than " + Limit() + " characters";
}

std::string StreamTooLongDescription() {
  return "Drawing has more than " + Limit() + " characters";
}

std::string NoCodesDescription() { return "No codes to separate"; }

std::string CodeListTooLongDescription() { return "Code list has more than " + Limit() + " codes"; }

std::string NameTooLongDescription() { return "Name has more than " + Limit() + " characters"; }

std::string XCellDescription(std::string_view name, std::size_t row, std::size_t column) {
  return "Drawing file " + Quoted(name) + " has an 'X' cell at row " + std::to_string(row) +
         ", column " + std::to_string(column) + ", which a bitmap has no place for";
}

std::string OutsideCanvasDescription(std::string_view name, std::size_t width, std::size_t height,
                                     std::size_t row, std::size_t column) {
  const std::string canvas = std::to_string(width) + "x" + std::to_string(height);
  // Column 0 marks a whole row below the canvas, so real columns must count from 1. With an 8x8
  // canvas, row 9 and column 0 give "row 9 is below it", while row 2 and column 9 give "row 2,
  // column 9 is beside it".
  return "Drawing file " + Quoted(name) + " does not fit " + canvas + ": " +
         (column == 0 ? "row " + std::to_string(row) + " is below it"
                      : "row " + std::to_string(row) + ", column " + std::to_string(column) +
                            " is beside it");
}

std::string OutOfMemoryDescription(std::string_view name) {
  return "Out of memory while converting " + Quoted(name);
}

std::string MalformedCodeListDescription(std::string_view name, std::size_t position,
                                         CodeListFault fault) {
  std::string what;
  // There is no default, so a new CodeListFault needs its own case here; without one the message
  // would end after the colon with nothing said.
  switch (fault) {
    case CodeListFault::kOpeningBracket:
      what = "expected '['";
      break;
    case CodeListFault::kCode:
      what = "expected a code 0 to 3";
      break;
    case CodeListFault::kTooManyCodes:
      what = "more than " + Limit() + " codes";
      break;
    case CodeListFault::kLastCodeNotThree:
      what = "the last code must be 3";
      break;
    case CodeListFault::kSeparator:
      what = "expected ',' or ']'";
      break;
    case CodeListFault::kLineEnd:
      what = "expected the line end";
      break;
    case CodeListFault::kTextAfterLineEnd:
      what = "text after the line end";
      break;
  }
  return "Code list file " + Quoted(name) + " is malformed at character " +
         std::to_string(position) + ": " + what;
}

}  // namespace glyphcast
