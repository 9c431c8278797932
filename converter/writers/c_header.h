#pragma once

#include <string>
#include <string_view>

#include "c_names.h"

namespace glyphcast {

/// The hooks that open every C header Glyphcast writes, each line ending in `lineEnd`, then a
/// blank line: GLYPHCAST_STORAGE (where the data goes; define it as PROGMEM on AVR, or as a
/// section attribute, before including) and GLYPHCAST_UNUSED (so that a unit that uses only
/// some of its arrays is not warned of the others).
std::string CHeaderHooks(std::string_view lineEnd);

/// The hook GLYPHCAST_ONCE, for the definitions a header may give in every unit that includes it
/// and a program holds once: a weak definition (selectany with MSVC), which the linker folds.
std::string COnceHook();

/// The opening of every C header of the converter, up to the array's opening brace: a comment
/// naming `what` it holds ("The codes") and the drawing `source` (printable ASCII only, see
/// CArrayHeader), the include guard, <stdint.h>, the storage and unused hooks, and
/// `static const ELEMENT IDENTIFIER[] ... = {`, of `element` (uint8_t but for words). Lines end in
/// `lineEnd`.
std::string CHeaderOpening(std::string_view identifier, std::string_view what,
                           std::string_view source, std::string_view lineEnd,
                           std::string_view element = "uint8_t");

/// A C header that defines the codes `codeList` (the digits joined by commas, as MitKommas gives
/// them) as `static const uint8_t IDENTIFIER[]` and their number as the constant
/// IDENTIFIER_length, include-guarded, with a comment naming the drawing `source` (printable
/// ASCII only: any other byte, a backslash, a '%' and the '/' of a comment end as %XX). The
/// array is placed by GLYPHCAST_STORAGE (empty unless defined before, e.g. as PROGMEM) and never
/// warned of when unused. Valid C99 and C++11. Lines end in `lineEnd`.
std::string CArrayHeader(std::string_view codeList, std::string_view identifier,
                         std::string_view source, std::string_view lineEnd);

}  // namespace glyphcast
