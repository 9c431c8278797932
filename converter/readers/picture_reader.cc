#include "picture_reader.h"

#include "bitmap_reader.h"
#include "bmp_reader.h"
#include "dithering.h"
#include "gif_reader.h"
#include "png_reader.h"
#include "scaling.h"

namespace glyphcast {

PictureFormat PictureFormatOf(std::string_view content) {
  if (IsPng(content)) return PictureFormat::kPng;
  if (IsGif(content)) return PictureFormat::kGif;
  if (IsBmp(content)) return PictureFormat::kBmp;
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
  return PicturePixels{Pixels::OfCells(std::move(*grid)), {}, false, nullptr};
}

// A GIF's first frame as its pixels, its frames kept.
Expected<PicturePixels> OfFrames(Expected<ColorFrames> frames) {
  if (!frames) return std::move(frames).error();
  const ColorPicture& first = frames->frames.front();
  PicturePixels read{Pixels::OfSamples({first.width, first.height}, 4, 255, first.rgba),
                     {},
                     first.transparent,
                     nullptr};
  read.frames = std::make_shared<const ColorFrames>(std::move(*frames));
  return read;
}

// `pixels` (no bitmap's cells) in 8 bits a sample, each rounded as ImageMagick's -depth 8
// rounds a deeper one.
ColorPicture ColorPictureOf(const Pixels& pixels, bool transparent) {
  const GridSize size = pixels.size();
  const std::uint64_t largest = pixels.largest();
  ColorPicture picture{size.width, size.height,
                       std::vector<std::uint8_t>(size.width * size.height * 4), transparent};
  const auto eight = [&](std::uint64_t sample) {
    return static_cast<std::uint8_t>((sample * 255 * 2 + largest) / (2 * largest));
  };
  std::uint8_t* out = picture.rgba.data();
  for (std::size_t y = 0; y < size.height; ++y) {
    for (std::size_t x = 0; x < size.width; ++x) {
      const Pixels::Rgba pixel = pixels.At(x, y);
      *out++ = eight(pixel.red);
      *out++ = eight(pixel.green);
      *out++ = eight(pixel.blue);
      *out++ = eight(pixel.alpha);
    }
  }
  return picture;
}

}  // namespace

Expected<PicturePixels> ReadPicturePixels(std::string_view content, std::string_view name) {
  switch (PictureFormatOf(content)) {
    case PictureFormat::kPng:
      return ReadPngPixels(content, name);
    case PictureFormat::kNetpbm:
      return ReadPnmPixels(content, name);
    case PictureFormat::kGif:
      return OfFrames(ReadGif(content, name));
    case PictureFormat::kBmp:
      return ReadBmpPixels(content, name);
    case PictureFormat::kXbm:
    case PictureFormat::kNone:
      break;
  }
  return OfCells(ReadXbm(content, name));
}

Expected<PictureRead> ReadPicture(std::string_view content, std::string_view name,
                                  const PictureReading& reading) {
  return CellsOfPicture(ReadPicturePixels(content, name), name, reading);
}

Expected<PicturePixels> ReadXbmPixels(std::string_view content, std::string_view name) {
  return OfCells(ReadXbm(content, name));
}

Expected<PictureRead> CellsOfPicture(Expected<PicturePixels> read, std::string_view name,
                                     const PictureReading& reading) {
  if (!read) return std::move(read).error();
  auto scaled = ScalePixels(std::move(read->pixels), reading, name);
  if (!scaled) return std::move(scaled).error();
  PictureRead cells;
  cells.notes = std::move(read->notes);
  if (read->frames && read->frames->frames.size() > 1) {
    // Every frame of an animation, brought to the size as the first is.
    auto frames = std::make_shared<ColorFrames>();
    frames->delays = read->frames->delays;
    for (const ColorPicture& frame : read->frames->frames) {
      auto each = ScalePixels(Pixels::OfSamples({frame.width, frame.height}, 4, 255, frame.rgba),
                              reading, name);
      if (!each) return std::move(each).error();
      frames->frames.push_back(ColorPictureOf(*each, read->transparent));
    }
    cells.pixels = std::move(frames);
  } else if (reading.keepPixels && scaled->cells() == nullptr) {
    cells.pixels = std::make_shared<const ColorFrames>(
        ColorFrames{{ColorPictureOf(*scaled, read->transparent)}, {0}});
  }
  // A bitmap's cells are handed on as they are, without a copy.
  cells.grid = scaled->cells() != nullptr
                   ? scaled->TakeCells()
                   : CellsOfPixels(*scaled, reading.threshold, reading.dither);
  return cells;
}

}  // namespace glyphcast
