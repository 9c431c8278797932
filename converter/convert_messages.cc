#include "convert_messages.h"

#include "messages.h"

namespace glyphcast {

std::string CodesPastLimitDescription(std::string_view name) {
  return "The code list of " + Quoted(name) + " would have more than " + LengthLimitText() +
         " codes, more than a code list may hold; a bitmap (--to) takes it";
}

std::string PictureCellsDescription(std::string_view name, std::string_view glyph,
                                    std::size_t width, std::size_t height, std::size_t largest) {
  std::string text = "The picture of ";
  if (!glyph.empty()) text += std::string(glyph) + " of ";
  return text + Quoted(name) + " spans " + std::to_string(width) + "x" + std::to_string(height) +
         " cells, more than the " + GroupedNumber(largest) + " a grid holds";
}

std::string NoWidthDescription(std::string_view name) {
  return "Drawing file " + Quoted(name) +
         " has no set cell, so no width of its own: give the size with --size WxH";
}

std::string NoPictureForSheetDescription(std::string_view sheet) {
  return "Not writing the sheet " + Quoted(sheet) + ": none of its NAMEs has a picture";
}

std::string SheetIsANameDescription(std::string_view sheet, std::string_view name) {
  return "Not writing the sheet " + Quoted(sheet) + ": it is the file " + Quoted(name) +
         " that it draws, which it would replace";
}

}  // namespace glyphcast
