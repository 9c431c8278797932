#include "read_back.h"

#include "bitmap_reader.h"
#include "png_reader.h"

namespace glyphcast {

Expected<Decoded> DecodedOf(Expected<PictureRead> read, std::vector<std::string>& notes) {
  if (!read) return std::move(read).error();
  notes.insert(notes.end(), read->notes.begin(), read->notes.end());
  return Decoded(std::move(read->grid));
}

Expected<Decoded> DecodedOf(Expected<Grid> grid) {
  if (!grid) return std::move(grid).error();
  return Decoded(std::move(*grid));
}

Expected<Decoded> DecodedOf(Expected<Codes> codes) {
  if (!codes) return std::move(codes).error();
  return Decoded(std::move(*codes));
}

bool IsNetpbmOf(std::string_view content, char plain, char raw) {
  return content.size() >= 2 && content[0] == 'P' && (content[1] == plain || content[1] == raw);
}

bool IsPngFile(std::string_view content) { return IsPng(content); }
Expected<Decoded> ReadPngFile(const ReadInput& input) {
  return DecodedOf(
      CellsOfPicture(ReadPngPixels(input.content, input.name), input.name, input.options.picture),
      input.notes);
}

bool IsPbmFile(std::string_view content) { return IsNetpbmOf(content, '1', '4'); }
Expected<Decoded> ReadNetpbmFile(const ReadInput& input) {
  return DecodedOf(
      CellsOfPicture(ReadPnmPixels(input.content, input.name), input.name, input.options.picture),
      input.notes);
}

bool IsXbmFile(std::string_view content) { return PictureFormatOf(content) == PictureFormat::kXbm; }
Expected<Decoded> ReadXbmFile(const ReadInput& input) {
  return DecodedOf(
      CellsOfPicture(ReadXbmPixels(input.content, input.name), input.name, input.options.picture),
      input.notes);
}

}  // namespace glyphcast
