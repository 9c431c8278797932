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

std::string FramesForOnePictureDescription(std::string_view name, std::size_t frames,
                                           std::string_view kind, std::string_view frameKinds) {
  std::string text = "GIF file " + Quoted(name) + " has " + std::to_string(frames) +
                     " frames, and " + std::string(kind) +
                     " takes one picture: the frames go into one C header of ";
  text += frameKinds;
  return text;
}

std::string PicturePastCanvasDescription(std::string_view name, std::size_t width,
                                         std::size_t height, std::size_t canvasWidth,
                                         std::size_t canvasHeight) {
  return "Picture " + Quoted(name) + " of " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels is larger than the canvas of " + std::to_string(canvasWidth) + "x" +
         std::to_string(canvasHeight) + " (--size)";
}

std::string NoPictureForSheetDescription(std::string_view sheet) {
  return "Not writing the sheet " + Quoted(sheet) + ": none of its NAMEs has a picture";
}

std::string SheetIsANameDescription(std::string_view sheet, std::string_view name) {
  return "Not writing the sheet " + Quoted(sheet) + ": it is the file " + Quoted(name) +
         " that it draws, which it would replace";
}

}  // namespace glyphcast
