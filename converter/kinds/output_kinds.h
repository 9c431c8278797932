#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap.h"
#include "color_layout.h"
#include "colors.h"
#include "grid.h"
#include "output_rule.h"
#include "read_back.h"

namespace glyphcast {

/// What a kind of output is made from.
struct RenderInput {
  /// The codes joined by commas, as MitKommas gives them.
  std::string_view codeList;
  /// The cells, for a bitmap kind; else null.
  const Grid* grid;
  /// The C identifier of the drawing (see CIdentifierFor).
  std::string_view identifier;
  /// What the output calls the drawing.
  std::string_view source;
  std::string_view lineEnd;
  /// How a picture draws the cells.
  PictureStyle picture;
  /// The colours of --colors, for a kind that takes them.
  std::optional<Colors> colors;
  /// A picture's own pixels, turned and placed as the rule says, for a kind of colour or grey: one
  /// picture, or an animation's frames; none for a drawing, whose cells are drawn in `colors`.
  std::span<const ColorPicture> pixels;
  /// An animation's frames as cells, for a bitmap kind of frames; else none, and `grid` is drawn.
  std::span<const Grid> frames;
  /// Each frame's delay in milliseconds, where there are frames.
  std::span<const std::uint32_t> delays;
};

/// How a C name of a header is made of its drawing's identifier: `before`, the identifier, then
/// `after`.
struct CNameForm {
  std::string_view before;
  std::string_view after;
};

/// One kind of output: adding a kind is one row of OutputKinds() and a function that renders it.
struct OutputKindInfo {
  OutputRule::Format format;
  /// As --to names it.
  std::string_view name;
  /// The output's extension, in place of the drawing's; empty to keep the drawing's own.
  std::string_view extension;
  /// What messages call its files in the middle of a sentence: "code list file", "C header".
  std::string_view noun;
  /// Made from the grid of cells, which must then be one (no 'X' cell, within the canvas).
  bool bitmap;
  /// How a bitmap kind lays out its bytes.
  BitmapLayout layout;
  /// Defines names in C (an array, or an X bitmap's macros), which must not clash in a batch.
  bool definesCNames;
  /// Bytes rather than text: written to standard output as they are, with no line end added.
  bool binary;
  /// How every file of the kind starts, and no drawing can (its first byte is no drawing
  /// character): what tells an earlier output from a drawing of the user's. Empty for a kind
  /// whose files have no signature of their own (raw bytes); one of those is an earlier output
  /// when it does not read as a drawing.
  std::string_view signature;
  /// Drawn by --preview as its bytes say, and a file named as one and of no kind by its content
  /// broken as this kind (where the pictures of other programs are drawings): read back to
  /// exactly the cells it was made of.
  bool decodable;
  /// The whole content of the output, ending in `lineEnd` where it is text; fails, naming the
  /// drawing `source`, where a picture cannot be made.
  Expected<std::string> (*render)(const RenderInput& input);
  /// The forms of the C names that an output defines for a drawing: the array, its constants
  /// and its include guard, or an X bitmap's macros and array; none for the kinds that define no
  /// C names. A batch tells two headers' names apart by them without making every name.
  std::span<const CNameForm> cNames;
  /// How its files are known and read back (--decode, --preview, --sheet).
  ReadBack readBack;
  /// What --list-kinds says of it, in a line.
  std::string_view help;
  /// Whether a file that starts with `signature` (its first 64 bytes, `head`) is one of
  /// Glyphcast's own, where the signature alone cannot say: a PNG is a picture to convert as
  /// much as an output. Null where the signature says it.
  bool (*isOwn)(std::string_view head) = nullptr;
  /// Takes the colours of --colors (OutputRule::colors).
  bool takesColors = false;
  /// Writes an animation's frames (a GIF's) into one header; the other kinds take one picture.
  bool takesFrames = false;
  /// Writes a picture's own pixels in colour or grey, where the others write its cells.
  bool takesPixels = false;
  /// A colour as a pixel of the kind holds it, for the kinds whose pixels are fewer bits than
  /// --colors gives: two colours of one value here cannot tell set from blank, so --decode
  /// would find no drawing. Null where every two colours stay apart.
  std::uint16_t (*pixelValue)(Rgb color) = nullptr;
};

/// Every kind of output, the code list first.
std::span<const OutputKindInfo> OutputKinds();

/// The kind of `format`.
const OutputKindInfo& KindOf(OutputRule::Format format);

/// The C name of the form `form` for a drawing whose identifier is `identifier` (see
/// CIdentifierFor).
std::string CNameOf(const CNameForm& form, std::string_view identifier);

/// The kind that --to calls `name`, or null.
const OutputKindInfo* KindNamed(std::string_view name);

/// The name of an output of `kind` for a drawing NAME, as --list-kinds shows it: "NAMEConv.h",
/// or "NAMEConv.EXT" for a kind that keeps the drawing's own extension.
std::string OutputPattern(const OutputKindInfo& kind);

}  // namespace glyphcast
