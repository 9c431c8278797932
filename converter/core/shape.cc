#include "shape.h"

namespace glyphcast {

Grid Shaped(const Grid& grid, const Shape& shape) {
  const std::size_t width = grid.width;
  const std::size_t height = grid.height;
  // Where the cell at (row, column) of the result comes from in `grid`, after the flip.
  const auto source = [&](std::size_t row, std::size_t column) {
    if (shape.flip == Shape::Flip::kVertical) row = height - 1 - row;
    if (shape.flip == Shape::Flip::kHorizontal) column = width - 1 - column;
    return grid.cells[row * width + column];
  };
  const bool quarter = shape.rotate == 90 || shape.rotate == 270;
  Grid shaped;
  shaped.width = quarter ? height : width;
  shaped.height = quarter ? width : height;
  shaped.cells.resize(grid.cells.size());
  const std::uint8_t flipBit = shape.invert ? 1 : 0;
  for (std::size_t row = 0; row < shaped.height; ++row) {
    for (std::size_t column = 0; column < shaped.width; ++column) {
      std::uint8_t cell = 0;
      // A clockwise turn: the top row becomes the right column.
      switch (shape.rotate) {
        case 90:
          cell = source(height - 1 - column, row);
          break;
        case 180:
          cell = source(height - 1 - row, width - 1 - column);
          break;
        case 270:
          cell = source(column, width - 1 - row);
          break;
        default:
          cell = source(row, column);
          break;
      }
      shaped.cells[row * shaped.width + column] = (cell != 0 ? 1 : 0) ^ flipBit;
    }
  }
  return shaped;
}

std::optional<Shape::Flip> ParseFlip(std::string_view text) {
  if (text == "h") return Shape::Flip::kHorizontal;
  if (text == "v") return Shape::Flip::kVertical;
  return std::nullopt;
}

std::optional<int> ParseRotation(std::string_view text) {
  for (const int turn : {0, 90, 180, 270}) {
    if (text == std::to_string(turn)) return turn;
  }
  return std::nullopt;
}

std::string CodeListOfGrid(const Grid& grid) {
  Codes codes;
  codes.reserve(grid.cells.size() + grid.height + 1);
  for (std::size_t row = 0; row < grid.height; ++row) {
    if (row > 0) codes.push_back(2);
    // Trailing blanks carry nothing: a 0 before a row end would read back as a '<' cell.
    std::size_t end = grid.width;
    while (end > 0 && !grid.At(row, end - 1)) --end;
    for (std::size_t column = 0; column < end; ++column) {
      codes.push_back(grid.At(row, column) ? 1 : 0);
    }
  }
  codes.push_back(3);
  return CodeListText(codes);
}

}  // namespace glyphcast
