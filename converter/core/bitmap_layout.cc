/*
 * Names each bitmap layout in words and computes its stride and total bytes, with InPages choosing
 * whether bits are packed along rows or down columns.
 */
#include "bitmap_layout.h"

namespace glyphcast {

const char* BitmapLayoutDescription(BitmapLayout layout) {
  switch (layout) {
    case BitmapLayout::kRowsMsbFirst:
      return "The bitmap (rows, most significant bit leftmost)";
    case BitmapLayout::kRowsLsbFirst:
      return "The bitmap (rows, least significant bit leftmost)";
    case BitmapLayout::kPages:
      return "The bitmap (pages of 8 rows, a byte a column, least significant bit on top)";
    case BitmapLayout::kPagesMsbFirst:
      return "The bitmap (pages of 8 rows, a byte a column, most significant bit on top)";
  }
  return "The bitmap";
}

std::size_t BitmapStride(GridSize size, BitmapLayout layout) {
  return InPages(layout) ? size.width : (size.width + 7) / 8;
}

std::size_t BitmapByteCount(GridSize size, BitmapLayout layout) {
  // Rounds the height up to whole pages: 10 by 12 cells take 2 pages of 10 bytes, 20 in all,
  // against 24 in rows.
  if (InPages(layout)) return (size.height + 7) / 8 * size.width;
  return (size.width + 7) / 8 * size.height;
}

}  // namespace glyphcast
