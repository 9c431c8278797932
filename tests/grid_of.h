#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "grid.h"

namespace glyphcast::test_support {

/// The grid of a drawing's rows, '*' a set cell: as wide as the longest row.
inline Grid GridOf(std::initializer_list<std::string> rows) {
  Grid grid;
  grid.height = rows.size();
  for (const std::string& row : rows) grid.width = std::max(grid.width, row.size());
  for (const std::string& row : rows) {
    for (std::size_t column = 0; column < grid.width; ++column)
      grid.cells.push_back(column < row.size() && row[column] == '*');
  }
  return grid;
}

/// The rows of `grid`, '*' a set cell and '.' a blank one.
inline std::vector<std::string> RowsOf(const Grid& grid) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < grid.height; ++row) {
    std::string text;
    for (std::size_t column = 0; column < grid.width; ++column)
      text += grid.At(row, column) ? '*' : '.';
    rows.push_back(text);
  }
  return rows;
}

}  // namespace glyphcast::test_support
