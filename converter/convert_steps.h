#pragma once

#include <string>
#include <string_view>

#include "convert.h"

namespace glyphcast {

// The steps of a conversion apart, for a batch (the batch layer), which plans its outputs before
// it converts and reads its drawings ahead of their turn: ConvertInto() is these steps one after
// the other.

/// What a batch's plan has made of a drawing's output before its conversion, as PlaceOutput and
/// the conversion would make it with the same rules: a batch of a font asks for both for tens of
/// thousands of glyphs, and making them twice cost a tenth of its time.
struct PlannedOutput {
  OutputPlace place;
  /// The C name that the output defines; empty for a kind that defines none.
  std::string identifier;
};

/// ConvertInto() with `planned`: what a batch's plan already made of the drawing's output with
/// the same rules is taken from there, not made again (none: made here, as ConvertInto() does).
Outcome ConvertInto(OutputFiles& files, std::string_view typedName, FileSystem& fileSystem,
                    const PathRules& rules, const OutputRule& rule, Source source,
                    const PlannedOutput* planned);

/// A drawing read, encoded and made into the bytes of its output, with no output touched yet: the
/// first half of ConvertInto, which only reads, so that a batch can make the next drawing's
/// output while the one before is written.
struct PreparedOutput {
  /// The output's bytes, when `outcome` is Converted (its name not yet known); else `outcome`
  /// tells why there are none.
  std::string content;
  Outcome outcome;
  /// True where PrepareOutput, given the plan, looked at the planned place of the output once its
  /// bytes were made and found nothing there: DeliverOutput with the same plan takes that for its
  /// own look. A look that found something is not kept.
  bool placeEmpty = false;
};

/// Reads and renders the drawing `typedName` as ConvertInto does, and writes nothing: of
/// `fileSystem` it only opens, reads and closes the drawing (and describes an error of those).
/// With `planned` (as for ConvertInto), it also looks at what stands at the output's place, as
/// the writing would first: a batch that reads ahead takes that look off the writing's path
/// where the place is empty, as it is for every new output.
PreparedOutput PrepareOutput(std::string_view typedName, FileSystem& fileSystem,
                             const PathRules& rules, const OutputRule& rule, Source source,
                             const PlannedOutput* planned = nullptr);

/// The second half of ConvertInto: places the output of `prepared`, made by PrepareOutput from
/// `typedName` with the same rules, and hands it to `files`; an outcome other than Converted is
/// returned as it is, with nothing touched. `planned` as for ConvertInto, and as `prepared` was
/// made with.
Outcome DeliverOutput(OutputFiles& files, std::string_view typedName, PreparedOutput prepared,
                      FileSystem& fileSystem, const PathRules& rules, const OutputRule& rule,
                      const PlannedOutput* planned = nullptr);

}  // namespace glyphcast
