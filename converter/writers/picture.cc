#include "picture.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <tuple>
#include <utility>

#include "picture_note.h"
#include "writer_messages.h"

// The labels' font: an Adafruit GFX font that glyphcast-convert made from the drawings in
// data/labels (scripts/label-font.sh makes it again; a test fails where it is stale).
#include <labelsConv.h>

namespace glyphcast {
namespace {

// Pixels along `cells` cells: their squares, and a line between each two when `lines`.
std::size_t PixelsAlong(std::size_t cells, unsigned scale, bool lines) {
  return PictureNote::PixelsAlong(cells, scale, lines);
}

bool LinesAt(PictureStyle style) { return style.gridLines && style.scale >= 4; }

Expected<void> CheckSize(std::size_t width, std::size_t height, std::string_view name) {
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    return Failure(InvalidArgumentNumber(),
                   PictureSizeDescription(name, width, height, kMaxPictureSide));
  }
  return {};
}

// Draws `grid` into `raster` with its top left corner at (`left`, `top`).
void Draw(const Grid& grid, PictureStyle style, Raster& raster, std::size_t left, std::size_t top) {
  const bool lines = LinesAt(style);
  const std::size_t step = style.scale + (lines ? 1 : 0);
  for (std::size_t row = 0; row < grid.height; ++row) {
    for (std::size_t column = 0; column < grid.width; ++column) {
      const Raster::Level level = grid.At(row, column) ? Raster::kSet : Raster::kEmpty;
      for (std::size_t y = 0; y < style.scale; ++y) {
        raster.Fill(left + column * step, top + row * step + y, style.scale, level);
      }
    }
  }
}

// The glyph of the label font for `character`; '?' for one it does not have.
const GFXglyph& LabelGlyph(char character) {
  const auto code = static_cast<unsigned char>(character);
  return labelsGlyphs[(code >= labels.first && code <= labels.last ? code : '?') - labels.first];
}

// Draws `label` into `raster` from (`left`, `top`) in font pixels of `pixel` pixels, as far as
// whole characters fit in `width` pixels. The font's glyphs stand on a baseline 4 of its pixels
// below the top of its tallest; bits run on from one row to the next, the high bit first.
void DrawLabel(std::string_view label, Raster& raster, std::size_t left, std::size_t top,
               std::size_t width, std::size_t pixel) {
  constexpr int kBaseline = 4;
  std::size_t cursor = 0;
  for (const char character : label) {
    const GFXglyph& glyph = LabelGlyph(character);
    if ((cursor + glyph.xAdvance) * pixel > width) break;
    for (std::size_t y = 0; y < glyph.height; ++y) {
      for (std::size_t x = 0; x < glyph.width; ++x) {
        const std::size_t bit = y * glyph.width + x;
        if (((labelsBitmaps[glyph.bitmapOffset + bit / 8] >> (7 - bit % 8)) & 1) == 0) continue;
        const auto row = static_cast<std::size_t>(kBaseline + glyph.yOffset) + y;
        const auto column = cursor + static_cast<std::size_t>(glyph.xOffset) + x;
        for (std::size_t dy = 0; dy < pixel; ++dy) {
          raster.Fill(left + column * pixel, top + row * pixel + dy, pixel, Raster::kSet);
        }
      }
    }
    cursor += glyph.xAdvance;
  }
}

// The size in pixels of the sheet of `count` pictures in slots of `slotWidth` x `slotHeight`
// pixels, `columns` of them a row at most; a side past what size_t holds is given as its largest
// value.
std::pair<std::size_t, std::size_t> SheetPixels(std::size_t slotWidth, std::size_t slotHeight,
                                                std::size_t count, std::size_t columns,
                                                PictureStyle style) {
  if (count == 0) return {0, 0};
  columns = std::max<std::size_t>(1, std::min(columns, count));
  const std::size_t rows = (count + columns - 1) / columns;
  // The slots apart by a cell's width of line; checked in steps, so that no product overflows.
  const std::size_t gap = style.scale;
  // Its real size, which the message of a sheet too large names, wherever it can be counted.
  const auto along = [&](std::size_t slots, std::size_t slot) -> std::size_t {
    constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();
    if (slot > kMost - gap || slots > kMost / (slot + gap)) return kMost;
    return slots * (slot + gap) - gap;
  };
  return {along(columns, slotWidth), along(rows, slotHeight)};
}

}  // namespace

void Raster::Clear(Level level) {
  stride = (width + 3) / 4;
  pixels.assign(stride * height, static_cast<std::uint8_t>(level * 0x55));
}

void Raster::Fill(std::size_t x, std::size_t y, std::size_t count, Level level) {
  std::uint8_t* const row = pixels.data() + y * stride;
  const auto put = [&](std::size_t at) {
    const unsigned shift = 6 - 2 * static_cast<unsigned>(at % 4);
    row[at / 4] = static_cast<std::uint8_t>((row[at / 4] & ~(3u << shift)) | (level << shift));
  };
  // Pixel by pixel up to a whole byte, then whole bytes, then the pixels after them.
  for (; count != 0 && x % 4 != 0; --count) put(x++);
  std::fill_n(row + x / 4, count / 4, static_cast<std::uint8_t>(level * 0x55));
  x += count / 4 * 4;
  for (count %= 4; count != 0; --count) put(x++);
}

std::size_t LabelPixel(PictureStyle style) { return std::max(1U, style.scale / 4); }

// A label's five rows of font pixels, with one above and one below.
std::size_t LabelBand(PictureStyle style) {
  return style.labels ? (std::size_t{labels.yAdvance} + 2) * LabelPixel(style) : 0;
}

Expected<Raster> RasterOf(const Grid& grid, PictureStyle style, std::string_view name) {
  const bool lines = LinesAt(style);
  Raster raster;
  raster.width = PixelsAlong(grid.width, style.scale, lines);
  raster.height = PixelsAlong(grid.height, style.scale, lines);
  if (auto size = CheckSize(raster.width, raster.height, name); !size) {
    return std::move(size).error();
  }
  // What is not a cell is a grid line.
  raster.Clear(Raster::kLine);
  Draw(grid, style, raster, 0, 0);
  raster.note = PictureNoteText({grid.width, grid.height, style.scale, lines});
  return raster;
}

Expected<void> CheckSheetSize(std::size_t widest, std::size_t highest, std::size_t count,
                              std::size_t columns, PictureStyle style, std::string_view name,
                              bool marks) {
  const bool lines = LinesAt(style);
  const auto [width, height] =
      SheetPixels(PixelsAlong(widest + (marks && widest > 0 ? 1 : 0), style.scale, lines),
                  PixelsAlong(highest, style.scale, lines) + (highest > 0 ? LabelBand(style) : 0),
                  count, columns, style);
  return CheckSize(width, height, name);
}

Expected<Raster> SheetOf(const std::vector<Grid>& grids, const std::vector<std::string>& labels,
                         std::size_t columns, PictureStyle style, std::string_view name,
                         const std::vector<std::optional<std::size_t>>& baselines) {
  const bool lines = LinesAt(style);
  std::size_t cellsWide = 0, cellsHigh = 0;
  for (const Grid& grid : grids) {
    cellsWide = std::max(cellsWide, grid.width);
    cellsHigh = std::max(cellsHigh, grid.height);
  }
  columns = std::max<std::size_t>(1, std::min(columns, grids.size()));
  const bool marks =
      cellsWide > 0 && std::any_of(baselines.begin(), baselines.end(),
                                   [](const auto& rows) { return rows.has_value(); });
  const std::size_t pictureWidth = PixelsAlong(cellsWide, style.scale, lines);
  const std::size_t step = style.scale + (lines ? 1 : 0);
  const std::size_t slotWidth = PixelsAlong(cellsWide + (marks ? 1 : 0), style.scale, lines);
  const std::size_t pictureHeight = PixelsAlong(cellsHigh, style.scale, lines);
  const std::size_t slotHeight = pictureHeight + (cellsHigh > 0 ? LabelBand(style) : 0);
  const std::size_t gap = style.scale;
  Raster sheet;
  std::tie(sheet.width, sheet.height) =
      SheetPixels(slotWidth, slotHeight, grids.size(), columns, style);
  if (auto size = CheckSize(sheet.width, sheet.height, name); !size) {
    return std::move(size).error();
  }
  sheet.Clear(Raster::kLine);
  for (std::size_t at = 0; at < grids.size(); ++at) {
    const std::size_t left = at % columns * (slotWidth + gap);
    const std::size_t top = at / columns * (slotHeight + gap);
    if (at < baselines.size() && baselines[at] && grids[at].height > 0) {
      // The preview's mark: on the last row above the baseline, at its bottom.
      const std::size_t rows = std::min(*baselines[at], grids[at].height);
      const std::size_t bar = std::max<std::size_t>(1, style.scale / 4);
      const std::size_t y = rows == 0 ? top : top + (rows - 1) * step + style.scale - bar;
      for (std::size_t dy = 0; dy < bar; ++dy) {
        sheet.Fill(left + pictureWidth + (lines ? 1 : 0), y + dy, style.scale, Raster::kSet);
      }
    }
    if (style.labels) {
      // The picture on grey, so that its own canvas shows; its label on white under the slot.
      Draw(grids[at], style, sheet, left, top);
      for (std::size_t y = 0; y < LabelBand(style); ++y) {
        sheet.Fill(left, top + pictureHeight + y, slotWidth, Raster::kEmpty);
      }
      if (at < labels.size()) {
        DrawLabel(labels[at], sheet, left, top + pictureHeight + LabelPixel(style), slotWidth,
                  LabelPixel(style));
      }
      continue;
    }
    // The slot's cells beyond the glyph are empty cells too.
    Grid slot;
    slot.width = cellsWide;
    slot.height = cellsHigh;
    slot.cells.assign(cellsWide * cellsHigh, 0);
    for (std::size_t row = 0; row < grids[at].height; ++row) {
      std::copy_n(grids[at].cells.begin() + static_cast<std::ptrdiff_t>(row * grids[at].width),
                  grids[at].width,
                  slot.cells.begin() + static_cast<std::ptrdiff_t>(row * cellsWide));
    }
    Draw(slot, style, sheet, left, top);
  }
  return sheet;
}

}  // namespace glyphcast
