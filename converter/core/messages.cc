#include "messages.h"

#include <cstdio>

#include "text.h"

namespace glyphcast {
namespace {

const std::string& Limit() {
  static const std::string limit = std::to_string(kMaxLength);
  return limit;
}

}  // namespace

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

namespace {

// What messages call a file that is read, in the middle of a sentence.
std::string InputNoun(InputKind kind) {
  switch (kind) {
    case InputKind::kDrawing:
      return "drawing file";
    case InputKind::kCodeList:
      return "code list file";
    case InputKind::kCHeader:
      return "C header";
    case InputKind::kXbm:
      return "X bitmap file";
    case InputKind::kPbm:
      return "PBM file";
    case InputKind::kBitmapBytes:
      return "bitmap file";
    case InputKind::kPng:
      return "PNG file";
    case InputKind::kPgm:
      return "PGM file";
    case InputKind::kPpm:
      return "PPM file";
    case InputKind::kFont:
      return "font file";
    case InputKind::kFontFolder:
      return "font folder";
    case InputKind::kFontDescription:
      return "font description";
  }
  return "file";
}

// The same at the start of a sentence.
std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string InputFailureDescription(InputStep step, InputKind kind, std::string_view name,
                                    std::string_view reason) {
  std::string text = step == InputStep::kOpen ? "Cannot open " : "Cannot read ";
  text += InputNoun(kind);
  text += ' ';
  text += Quoted(name);
  text += ": ";
  text += reason;
  return text;
}

std::string OutputNoun(OutputKind kind) {
  switch (kind) {
    case OutputKind::kCodeList:
      return "code list file";
    case OutputKind::kCHeader:
      return "C header";
    case OutputKind::kXbm:
      return "X bitmap";
    case OutputKind::kPbm:
      return "PBM file";
    case OutputKind::kPng:
      return "PNG file";
    case OutputKind::kFont:
      return "font file";
    case OutputKind::kDrawing:
      return "drawing file";
    case OutputKind::kBin:
      break;
  }
  return "bitmap file";
}

std::string OutputFailureDescription(OutputStep step, std::string_view name,
                                     std::string_view reason, OutputKind kind) {
  const std::string what = OutputNoun(kind) + ' ';
  if (step == OutputStep::kMakeDurable) {
    return Capitalized(what) + Quoted(name) +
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

std::string ForeignLinkReason(long long owner) {
  return "it is a symbolic link of user " + std::to_string(owner) +
         ", who owns neither this program's process nor the file it leads to; not followed";
}

std::string MadeFromReason(std::string_view source) {
  return "it is the file " + Quoted(source) + " that it is made from, which it would replace";
}

std::string ChangedWhileOpenedReason() {
  return "its name was changed to lead elsewhere while it was being opened; nothing was written";
}

std::string UnknownErrorText(int number) { return "Windows error " + std::to_string(number); }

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

std::string CodesPastLimitDescription(std::string_view name) {
  return "The code list of " + Quoted(name) + " would have more than " + Limit() +
         " codes, more than a code list may hold; a bitmap (--to) takes it";
}

std::string NameTooLongDescription() { return "Name has more than " + Limit() + " characters"; }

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

std::string PictureCellsDescription(std::string_view name, std::string_view glyph,
                                    std::size_t width, std::size_t height, std::size_t largest) {
  std::string text = "The picture of ";
  if (!glyph.empty()) text += std::string(glyph) + " of ";
  return text + Quoted(name) + " spans " + std::to_string(width) + "x" + std::to_string(height) +
         " cells, more than the " + GroupedNumber(largest) + " a grid holds";
}

std::string ViewTooLargeDescription(std::string_view name, std::size_t largest) {
  return "The drawings of " + Quoted(name) + " would hold more than the " + GroupedNumber(largest) +
         " cells that a preview, a listing or a folder of drawings holds of one font";
}

std::string NoWidthDescription(std::string_view name) {
  return "Drawing file " + Quoted(name) +
         " has no set cell, so no width of its own: give the size with --size WxH";
}

std::string OutOfMemoryDescription(std::string_view name) {
  return "Out of memory while converting " + Quoted(name);
}

std::string CodeListFaultText(CodeListFault fault) {
  switch (fault) {
    case CodeListFault::kOpeningBracket:
      return "expected '['";
    case CodeListFault::kCode:
      return "expected a code 0 to 3";
    case CodeListFault::kTooManyCodes:
      return "more than " + Limit() + " codes";
    case CodeListFault::kLastCodeNotThree:
      return "the last code must be 3";
    case CodeListFault::kSeparator:
      return "expected ',' or ']'";
    case CodeListFault::kLineEnd:
      return "expected the line end";
    case CodeListFault::kTextAfterLineEnd:
      return "text after the line end";
  }
  return "";
}

std::string MalformedCodeListDescription(std::string_view name, std::size_t position,
                                         CodeListFault fault) {
  return "Code list file " + Quoted(name) + " is malformed at character " +
         std::to_string(position) + ": " + CodeListFaultText(fault);
}

std::string MalformedFileDescription(InputKind kind, std::string_view name, std::size_t line,
                                     std::size_t column, std::string_view what) {
  std::string text = Capitalized(InputNoun(kind));
  text += ' ';
  text += Quoted(name);
  text += " is malformed at line ";
  text += std::to_string(line);
  text += ", column ";
  text += std::to_string(column);
  text += ": ";
  text += what;
  return text;
}

// "expected <what>".
static std::string ExpectedPhrase(std::string_view what) {
  std::string text = "expected ";
  text += what;
  return text;
}

std::string ExpectedText(Expectation what) {
  switch (what) {
    case Expectation::kName:
      return ExpectedPhrase("a name");
    case Expectation::kNumber:
      return ExpectedPhrase("a number");
    case Expectation::kBlank:
      return ExpectedPhrase("a blank");
    case Expectation::kBit:
      return ExpectedPhrase("'0' or '1'");
    case Expectation::kCommaOrBrace:
      return ExpectedPhrase("',' or '}'");
    case Expectation::kNumberOrBrace:
      return ExpectedPhrase("a number or '}'");
    case Expectation::kCharOrShort:
      return ExpectedPhrase("'char' or 'short'");
    case Expectation::kHeaderComment:
      break;
  }
  return ExpectedPhrase("the comment that opens a header of glyphcast-convert");
}

std::string ExpectedCTextText(unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  const char hex[] = {'0', 'x', kDigits[byte >> 4], kDigits[byte & 15], '\0'};
  return ExpectedPhrase(std::string("C text, not the byte ") + hex);
}

std::string ExpectedWordText(std::string_view word) {
  std::string text = "expected ";
  text += Quoted(word);
  return text;
}

std::string UnendedCommentText() { return "a comment that does not end"; }
std::string UnendedStringText() { return "a string that does not end on its line"; }
std::string NumberPastLimitText() { return "a number past 4294967295"; }

std::string NotANumberText(std::string_view number) {
  std::string text = Quoted(number);
  text += " is not a number";
  return text;
}

namespace {

// "<width>x<height>"
std::string SizeText(std::size_t width, std::size_t height) {
  std::string text = std::to_string(width);
  text += 'x';
  text += std::to_string(height);
  return text;
}

}  // namespace

std::string SideOutOfRangeText(Side side, unsigned long long value) {
  std::string text = side == Side::kWidth ? "the width" : "the height";
  text += ' ';
  text += std::to_string(value);
  text += " is not 0 to ";
  text += Limit();
  return text;
}

std::string TooManyCellsText(std::size_t width, std::size_t height) {
  std::string text = SizeText(width, height);
  text += " is more cells than a drawing to print may have (16,777,216)";
  return text;
}

std::string MissingSideText(std::string_view side) {
  std::string text = "no ";
  text += side;
  text += " before the bits";
  return text;
}

std::string ValueTooLargeText(std::string_view number, unsigned long long largest) {
  // A number as written, unless it is longer than a line shows well: its length then.
  constexpr std::size_t kLongestShown = 24;
  std::string text;
  if (number.size() <= kLongestShown) {
    text = number;
  } else {
    text = "a number of ";
    text += std::to_string(number.size());
    text += " digits";
  }
  text += " is larger than ";
  text += std::to_string(largest);
  return text;
}

std::string ValueCountText(std::size_t count, std::size_t width, std::size_t height,
                           std::size_t expected) {
  std::string text = std::to_string(count);
  text += " values where ";
  text += SizeText(width, height);
  text += " takes ";
  text += std::to_string(expected);
  return text;
}

std::string StrideMismatchText(std::string_view constant, std::size_t stated, std::size_t stride,
                               bool pages) {
  std::string text(constant);
  text += " is ";
  text += std::to_string(stated);
  text += pages ? ", the picture's pages take " : ", the picture's rows take ";
  text += std::to_string(stride);
  return text;
}

std::string ConstantMismatchText(std::string_view constant, std::size_t stated,
                                 std::size_t counted) {
  std::string text(constant);
  text += " is ";
  text += std::to_string(stated);
  text += ", the array has ";
  text += std::to_string(counted);
  return text;
}

std::string PictureEndsEarlyText() { return "the picture ends early"; }
std::string TextAfterPictureText() { return "text after the picture"; }

std::string MaxvalOutOfRangeText(unsigned long long value) {
  std::string text = "the largest value must be from 1 to 65535, not ";
  text += std::to_string(value);
  return text;
}

std::string BrokenFileDescription(InputKind kind, std::string_view name, std::string_view what) {
  std::string text = Capitalized(InputNoun(kind));
  text += ' ';
  text += Quoted(name);
  text += " is broken: ";
  text += what;
  return text;
}

std::string PngSignatureText() { return "it does not start with the PNG signature"; }
std::string PngNoHeaderText() { return "its first chunk is not the header (IHDR)"; }
std::string PngNoPixelsText() { return "its header (IHDR) gives it no pixels"; }
std::string PngNoEndText() { return "it ends before its end chunk (IEND)"; }
std::string PngDataPastPictureText() {
  return "its image data holds more than the pixels its header gives";
}

std::string PngChunkPastEndText(std::string_view type) {
  std::string text = "its chunk ";
  text += Quoted(type);
  text += " runs past the end of the file";
  return text;
}

std::string PngChunkAgainText(std::string_view type) {
  std::string text = "its chunk ";
  text += Quoted(type);
  text += " comes twice";
  return text;
}

std::string PaletteIndexNote(std::string_view name, std::size_t pixels, std::size_t colours) {
  std::string text(name);
  text += ": note: ";
  text += std::to_string(pixels);
  text += pixels == 1 ? " pixel gives" : " pixels give";
  text += " a colour index past its palette of ";
  text += std::to_string(colours);
  text += colours == 1 ? " colour" : " colours";
  text += ", taken as black";
  return text;
}

std::string PngChunkDamagedText(std::string_view type) {
  std::string text = "its chunk ";
  text += Quoted(type);
  text += " is damaged (its CRC does not match)";
  return text;
}

std::string PngDecoderText(std::string_view reason) {
  std::string text = "the PNG decoder reports '";
  text += reason;
  text += '\'';
  return text;
}

std::string IllegalCellDescription(std::string_view name, std::size_t row, std::size_t column,
                                   char32_t character) {
  std::string text = "Drawing file ";
  text += Quoted(name);
  text += " has an illegal character at row ";
  text += std::to_string(row);
  text += ", column ";
  text += std::to_string(column);
  text += ": ";
  text += IllegalCharacterExplanation(character);
  return text;
}

std::string PictureSizeDescription(std::string_view name, std::size_t width, std::size_t height,
                                   std::size_t largest) {
  std::string text = "The picture of ";
  text += Quoted(name);
  text += " would be ";
  text += SizeText(width, height);
  text += " pixels; it must have pixels and at most ";
  text += std::to_string(largest);
  text += " a side";
  return text;
}

std::string BitmapBytesCountDescription(std::string_view name, std::size_t count, std::size_t width,
                                        std::size_t height, std::size_t expected) {
  std::string text = "Bitmap file ";
  text += Quoted(name);
  text += " holds ";
  text += std::to_string(count);
  text += " bytes; ";
  text += SizeText(width, height);
  text += " takes ";
  text += std::to_string(expected);
  return text;
}

std::string BitmapBytesNeedSizeDescription(std::string_view name) {
  std::string text = "Bitmap file ";
  text += Quoted(name);
  text += " has no size of its own: give it with --size WxH";
  return text;
}

std::string FileTooLargeDescription(InputKind kind, std::string_view name, std::size_t limit) {
  std::string text = Capitalized(InputNoun(kind));
  text += ' ';
  text += Quoted(name);
  text += " is larger than ";
  text += std::to_string(limit);
  text += " bytes, more than --decode reads";
  return text;
}

std::string NoPictureForSheetDescription(std::string_view sheet) {
  return "Not writing the sheet " + Quoted(sheet) + ": none of its NAMEs has a picture";
}

std::string SheetIsANameDescription(std::string_view sheet, std::string_view name) {
  return "Not writing the sheet " + Quoted(sheet) + ": it is the file " + Quoted(name) +
         " that it draws, which it would replace";
}

}  // namespace glyphcast
