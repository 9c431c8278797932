#pragma once

#include <string>
#include <string_view>

#include "platform_messages.h"

namespace glyphcast {

// The texts of the batch layer's rules: why a batch converts a name or not, as the command line
// and any other front end show them. Each `noun` is what messages call the output's kind, from
// its row (OutputKindInfo::noun).

/// Why a batch does not convert `name`: its output `output`, a `noun`, is the one that the earlier
/// drawing `other` of the batch writes.
std::string SameOutputDescription(std::string_view name, std::string_view output,
                                  std::string_view other, std::string_view noun);

/// Why a batch does not convert `name`: its output `output`, a `noun`, is the file of `drawing`,
/// another drawing of the batch (or itself, under another name), which it would replace.
std::string ReplacesDrawingDescription(std::string_view name, std::string_view output,
                                       std::string_view drawing, std::string_view noun);

/// Why a batch does not convert `name` into a C header: it would define `identifier`, a name that
/// the header of `other` defines too.
std::string IdentifierClashDescription(std::string_view name, std::string_view identifier,
                                       std::string_view other);

/// The note of a batch that passes over `name`, the `noun` of its drawing
/// `drawing`, which the batch writes anew.
std::string PassedOverNote(std::string_view name, std::string_view drawing, std::string_view noun);

/// The note of a batch that passes over `name`, an earlier `noun` of its drawing
/// `drawing`, which this batch leaves alone.
std::string PassedOverEarlierNote(std::string_view name, std::string_view drawing,
                                  std::string_view noun);

/// Why a batch of fonts does not make the font of `source`: its output is the one just made of
/// the earlier source `earlier` (two folders of one name, with --output-dir), which it would
/// replace.
std::string SameFontOutputText(std::string_view source, std::string_view earlier);

}  // namespace glyphcast
