#include "grid.h"

#include <algorithm>
#include <cstddef>

#include "messages.h"

namespace glyphcast {

std::string CodeListText(const Codes& codes) {
  std::string text;
  text.reserve(2 * codes.size());
  for (const std::uint8_t code : codes) {
    if (!text.empty()) text += ',';
    text += static_cast<char>('0' + code);
  }
  return text;
}

Expected<Grid> GridOfCodes(std::string_view codes, std::string_view name,
                           std::optional<GridSize> canvas) {
  // The rows as runs of cells first: the width is known only at the end.
  std::vector<std::vector<std::uint8_t>> rows(1);
  for (std::size_t at = 0; at < codes.size(); at += 2) {
    const char code = codes[at];
    const bool last = at + 1 >= codes.size();
    if (code == '0' || code == '1') {
      rows.back().push_back(code == '1');
    } else if (code == '2') {
      rows.emplace_back();
    } else if (!last) {
      return Failure(InvalidArgumentNumber(),
                     XCellDescription(name, rows.size(), rows.back().size() + 1));
    }
  }
  // A canvas is refused before anything of its size is made: the writers hold it whole.
  if (canvas && canvas->width * canvas->height > kMaxGridCells) {
    return Failure(InvalidArgumentNumber(),
                   CanvasTooLargeDescription(canvas->width, canvas->height, kMaxGridCells));
  }
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());

  Grid grid;
  grid.width = width;
  grid.height = rows.size();
  if (canvas) {
    // Blank cells and rows past the canvas are nothing to draw (a trailing empty line, blanks
    // after a row's last cell); the first set cell outside it is refused.
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const auto& cells = rows[row];
      const std::size_t from = row < canvas->height ? canvas->width : 0;
      for (std::size_t column = from; column < cells.size(); ++column) {
        if (cells[column] == 0) continue;
        const bool below = row >= canvas->height;
        return Failure(InvalidArgumentNumber(),
                       OutsideCanvasDescription(name, canvas->width, canvas->height, row + 1,
                                                column + 1, below))
            .At(OutsideCanvasPlace(name, canvas->width, canvas->height, row + 1, column + 1,
                                   below));
      }
    }
    grid.width = canvas->width;
    grid.height = canvas->height;
  }
  grid.cells.assign(grid.width * grid.height, 0);
  for (std::size_t row = 0; row < std::min(rows.size(), grid.height); ++row) {
    const std::size_t kept = std::min(rows[row].size(), grid.width);
    std::copy(rows[row].begin(), rows[row].begin() + static_cast<std::ptrdiff_t>(kept),
              grid.cells.begin() + static_cast<std::ptrdiff_t>(row * grid.width));
  }
  return grid;
}

}  // namespace glyphcast
