#include "picture_reader.h"

#include "bitmap_reader.h"
#include "dithering.h"
#include "png_reader.h"
#include "scaling.h"

namespace glyphcast {

PictureFormat PictureFormatOf(std::string_view content) {
  if (IsPng(content)) return PictureFormat::kPng;
  if (content.size() >= 2 && content[0] == 'P' && content[1] >= '1' && content[1] <= '6') {
    return PictureFormat::kNetpbm;
  }
  // An X bitmap starts with its #defines, or a comment before them.
  // Every drawing is asked this, and a glyph's first rows are often blanks: a plain loop, where
  // find_first_not_of looks each byte up in the set.
  std::size_t start = 0;
  while (start < content.size() && (content[start] == ' ' || content[start] == '\t' ||
                                    content[start] == '\r' || content[start] == '\n')) {
    ++start;
  }
  if (start == content.size()) return PictureFormat::kNone;
  const std::string_view rest = content.substr(start);
  if (rest.substr(0, 7) == "#define" || rest.substr(0, 2) == "/*") return PictureFormat::kXbm;
  return PictureFormat::kNone;
}

namespace {

Expected<PicturePixels> OfCells(Expected<Grid> grid) {
  if (!grid) return std::move(grid).error();
  return PicturePixels{Pixels::OfCells(std::move(*grid)), {}};
}

}  // namespace

Expected<PicturePixels> ReadPicturePixels(std::string_view content, std::string_view name) {
  switch (PictureFormatOf(content)) {
    case PictureFormat::kPng:
      return ReadPngPixels(content, name);
    case PictureFormat::kNetpbm:
      return ReadPnmPixels(content, name);
    case PictureFormat::kXbm:
    case PictureFormat::kNone:
      break;
  }
  return OfCells(ReadXbm(content, name));
}

Expected<PictureRead> ReadPicture(std::string_view content, std::string_view name,
                                  const PictureReading& reading) {
  auto read = ReadPicturePixels(content, name);
  if (!read) return std::move(read).error();
  auto scaled = ScalePixels(std::move(read->pixels), reading, name);
  if (!scaled) return std::move(scaled).error();
  PictureRead cells;
  cells.notes = std::move(read->notes);
  // A bitmap's cells are handed on as they are, without a copy.
  cells.grid = scaled->cells() != nullptr
                   ? scaled->TakeCells()
                   : CellsOfPixels(*scaled, reading.threshold, reading.dither);
  return cells;
}

}  // namespace glyphcast
