#include "reader_messages.h"

#include <cstdio>

#include "messages.h"

namespace glyphcast {
namespace {

// "expected <what>".
std::string ExpectedPhrase(std::string_view what) {
  std::string text = "expected ";
  text += what;
  return text;
}

}  // namespace

std::string ScaledTooLargeDescription(std::string_view name, std::size_t width, std::size_t height,
                                      std::size_t largest) {
  return "The picture of " + Quoted(name) + " scaled to " + std::to_string(width) + "x" +
         std::to_string(height) + " would have more than the " + GroupedNumber(largest) +
         " cells a grid holds";
}

std::string NoLineDescription(std::string_view name) {
  return "Drawing file " + Quoted(name) + " has no line";
}

std::string DrawingTooLongDescription(std::string_view name) {
  return "Drawing file " + Quoted(name) + " has more than " + LengthLimitText() + " characters";
}

std::string CodeListFaultText(CodeListFault fault) {
  switch (fault) {
    case CodeListFault::kOpeningBracket:
      return "expected '['";
    case CodeListFault::kCode:
      return "expected a code 0 to 3";
    case CodeListFault::kTooManyCodes:
      return "more than " + LengthLimitText() + " codes";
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

std::string MalformedFileDescription(std::string_view noun, std::string_view name, std::size_t line,
                                     std::size_t column, std::string_view what) {
  std::string text = Capitalized(std::string(noun));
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

std::string SideOutOfRangeText(Side side, unsigned long long value) {
  std::string text = side == Side::kWidth ? "the width" : "the height";
  text += ' ';
  text += std::to_string(value);
  text += " is not 0 to ";
  text += LengthLimitText();
  return text;
}

std::string NoSideText(Side side) {
  return std::string(side == Side::kWidth ? "the width" : "the height") + " 0 is not 1 to " +
         LengthLimitText();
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

std::string ConstantAgainText(std::string_view constant) {
  std::string text(constant);
  text += " is defined again";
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

std::string FieldAgainText(std::string_view field) {
  std::string text = ".";
  text += field;
  text += " is given twice";
  return text;
}

std::string MissingFieldText(std::string_view field) {
  std::string text = "the descriptor gives no .";
  text += field;
  return text;
}

std::string FieldMismatchText(std::string_view field, std::string_view stated,
                              std::string_view actual) {
  std::string text = ".";
  text += field;
  text += " is ";
  text += stated;
  text += ", the image's data says ";
  text += actual;
  return text;
}

std::string LvglFileShortText(std::size_t size) {
  return "it holds " + std::to_string(size) + " bytes, less than its header of 12";
}

std::string LvglFileFormatText(unsigned format) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", format);
  return std::string("its colour format ") + hex + " is none of 1 bit a pixel (A1, 0x0b; I1, 0x07)";
}

std::string LvglFileFlagsText(unsigned flags) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04x", flags);
  return std::string("its flags ") + hex + " ask for a compressed image, which is not read";
}

std::string LvglFileStrideText(std::size_t stride, std::size_t width) {
  return "its stride " + std::to_string(stride) + " is less than the " +
         std::to_string((width + 7) / 8) + " bytes of a row of " + std::to_string(width) +
         " pixels";
}

std::string LvglFileSizeText(std::size_t size, std::size_t width, std::size_t height,
                             std::size_t expected) {
  return "it holds " + std::to_string(size) + " bytes; its header's " + SizeText(width, height) +
         " takes " + std::to_string(expected);
}

std::string MaxvalOutOfRangeText(unsigned long long value) {
  std::string text = "the largest value must be from 1 to 65535, not ";
  text += std::to_string(value);
  return text;
}

std::string BmpSignatureText() { return "it does not start with 'BM'"; }

std::string BmpHeadersCutText() { return "its headers end early"; }

std::string BmpHeaderSizeText(std::uint32_t size) {
  return "its header of " + std::to_string(size) +
         " bytes is of no kind of BMP (12, 40, 52, 56, 64, 108 or 124)";
}

std::string BmpSideText(Side side, std::int64_t value) {
  return std::string(side == Side::kWidth ? "its width" : "its height") + " is " +
         std::to_string(value);
}

std::string BmpDepthText(unsigned bits, std::uint32_t compression) {
  return std::to_string(bits) + " bits a pixel in compression " + std::to_string(compression) +
         " is not read (1, 4, 8, 16, 24 and 32 bits uncompressed, 0; RLE8 at 8 bits, 1; RLE4 at 4, "
         "2; bit fields at 16 and 32, 3 and 6)";
}

std::string BmpTopDownRunsText() { return "its runs are from the top down, which RLE never is"; }

std::string BmpPalettePastEndText(std::uint64_t colours) {
  return "its palette of " + std::to_string(colours) + " colours runs past the end of the file";
}

std::string BmpRowsPastEndText(std::size_t present, std::size_t rows) {
  return "the file holds " + std::to_string(present) + " of its " + std::to_string(rows) +
         " rows of pixels where its header places them";
}

std::string BmpRunsEndEarlyText() { return "its runs end before the mark of the picture's end"; }

std::string BmpRunPastPictureText() { return "a run or a move passes the end of the picture"; }

std::string BmpRunPastRowText(std::size_t row) {
  return "a run passes the end of row " + std::to_string(row) + " from the bottom";
}

std::string BrokenFileDescription(std::string_view noun, std::string_view name,
                                  std::string_view what) {
  std::string text = Capitalized(std::string(noun));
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

std::string GifCutShortText() { return "it ends inside its header or a block"; }

std::string GifNoPixelsText() { return "its screen or a frame has no pixels"; }

std::string GifUnknownBlockText(unsigned byte, std::size_t offset) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "the byte 0x";
  text += kDigits[(byte >> 4) & 0xF];
  text += kDigits[byte & 0xF];
  text += " at offset " + std::to_string(offset) + " starts no block";
  return text;
}

std::string GifFramePastScreenText(std::size_t frame, std::size_t width, std::size_t height) {
  return "its frame " + std::to_string(frame) + " reaches past its screen of " +
         std::to_string(width) + "x" + std::to_string(height) + " pixels";
}

std::string GifTooManyPixelsText(std::size_t frames, std::size_t width, std::size_t height,
                                 std::size_t most) {
  return "its " + std::to_string(frames) + " frames of " + std::to_string(width) + "x" +
         std::to_string(height) + " pixels hold more than " + GroupedNumber(most) +
         " pixels in all";
}

std::string GifNoFrameText() { return "it holds no frame"; }

std::string GifDecoderText(std::string_view reason) {
  std::string text = "the GIF decoder reports '";
  text += reason;
  text += '\'';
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

}  // namespace glyphcast
