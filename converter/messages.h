#pragma once

#include <string>
#include <string_view>

namespace glyphcast {

// The texts that both front ends show, built only here so that they say the same words.

/// "Output-File '<name>' created!"
std::string SuccessMessage(std::string_view outputName);

/// "Error: (<number>)/<description>"
std::string FailureMessage(int number, std::string_view description);

/// "Illegal character: '<character>'!", the character in UTF-8.
std::string IllegalCharacterMessage(char32_t character);

/// A short explanation of why `character` stopped a conversion, naming it by its code point, so
/// that invisible characters such as a tab can be told apart.
std::string IllegalCharacterExplanation(char32_t character);

/// Why a batch does not convert `name`: its code list file `output` is the one that the earlier
/// drawing `other` of the batch writes.
std::string SameOutputDescription(std::string_view name, std::string_view output,
                                  std::string_view other);

/// Why a batch does not convert `name`: its code list file `output` is the file of `drawing`,
/// another drawing of the batch, which it would replace.
std::string ReplacesDrawingDescription(std::string_view name, std::string_view output,
                                       std::string_view drawing);

/// The note of a batch that passes over `name`, the code list file of its drawing `drawing`.
std::string PassedOverNote(std::string_view name, std::string_view drawing);

}  // namespace glyphcast
