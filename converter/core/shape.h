#pragma once

#include <optional>
#include <string_view>

#include "grid.h"

namespace glyphcast {

/// How a picture is turned before it is written, as the hardware it is shown on needs it (a
/// display mounted upside down, an LED module wired rotated, a highlighted menu row). Applied in
/// this order: set and blank cells swapped, then flipped, then rotated.
struct Shape {
  enum class Flip { kNone, kHorizontal, kVertical };
  /// Set and blank cells swap.
  bool invert = false;
  /// kVertical turns it upside down; kHorizontal mirrors it left to right.
  Flip flip = Flip::kNone;
  /// A clockwise turn of 0, 90, 180 or 270 degrees; a quarter turn swaps width and height.
  int rotate = 0;

  bool Changes() const { return invert || flip != Flip::kNone || rotate != 0; }
};

/// `grid` in `shape`.
Grid Shaped(const Grid& grid, const Shape& shape);

/// The flip that --flip names: "h" or "v".
std::optional<Shape::Flip> ParseFlip(std::string_view text);

/// The turn that --rotate names: "90", "180" or "270" ("0" too, no turn).
std::optional<int> ParseRotation(std::string_view text);

/// The codes of `grid`, as CodeListText gives them: what a drawing of that grid encodes to, each
/// row's trailing blanks dropped (GridOfCodes on a canvas of the grid's size gives the grid).
std::string CodeListOfGrid(const Grid& grid);

}  // namespace glyphcast
