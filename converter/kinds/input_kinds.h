#pragma once

#include <span>
#include <string_view>

#include "read_back.h"

namespace glyphcast {

/// One kind of file that a drawing is read from, known by its content: adding a kind is one row
/// of InputKinds() (and its reader).
struct InputKindInfo {
  /// What --list-kinds calls it.
  std::string_view name;
  /// The name of its output by default, for a file NAME: "NAMEConv.txt".
  std::string_view pattern;
  /// What --list-kinds says of it.
  std::string_view help;
  /// What the help and the man page call it in their prose: "PNG", "X bitmap".
  std::string_view noun;
  /// How its files are known and read (--decode, --preview, --sheet). A picture's: a file named
  /// as one and of no kind by its content is a drawing where a drawing is expected.
  ReadBack readBack;
};

/// Every kind of file a drawing is read from, the drawing first. (The fonts that a folder of
/// drawings is made from are FontFileKinds().)
std::span<const InputKindInfo> InputKinds();

}  // namespace glyphcast
