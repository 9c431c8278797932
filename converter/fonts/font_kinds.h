#pragma once

#include <span>
#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"

namespace glyphcast {

/// What a font's output is made for.
struct FontOutput {
  /// The C name of the font, for a kind that defines one (see CIdentifierFor).
  std::string_view identifier;
  /// What the output calls its source, in a comment.
  std::string_view source;
  /// The family's name where the font has none of its own.
  std::string_view family;
  /// What refusals call the output.
  std::string_view name;
};

/// One kind of font output: adding a kind is one row of FontKinds() and a function that writes it.
struct FontKindInfo {
  /// As --to names it.
  std::string_view name;
  /// The output's extension; empty for the drawings, which are a folder.
  std::string_view extension;
  /// Bytes rather than text.
  bool binary;
  /// Defines C names (a header), so --prefix applies.
  bool definesCNames;
  /// The whole content of the output; fails where the font is past the format's limits. Null
  /// for the drawings.
  Expected<std::string> (*write)(const Font& font, const FontOutput& output);
  /// What --help says of it.
  std::string_view help;
  /// What the user should know of `font` written as the output `name` that is no failure, or
  /// nothing; null where the format says all.
  std::string (*note)(const Font& font, std::string_view name) = nullptr;
};

/// Every kind of font output, the drawings last.
std::span<const FontKindInfo> FontKinds();

/// The font kind that --to calls `name`, or null.
const FontKindInfo* FontKindNamed(std::string_view name);

/// The font of a font file's `content`, which messages call `name`, known by its content: BDF,
/// PSF (1 and 2) or hex. Fails for another file as the reader of its kind does.
Expected<FontRead> ReadFontFile(std::string_view content, std::string_view name);

}  // namespace glyphcast
