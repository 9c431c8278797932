#pragma once

#include <span>
#include <string>
#include <string_view>

#include "failure.h"
#include "font.h"
#include "reader_messages.h"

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

/// How a C name of a font's header is made of the font's identifier.
struct FontCNameForm {
  std::string_view before;
  std::string_view after;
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
  /// for the drawings. The font has a glyph: no reader and no folder gives one without.
  Expected<std::string> (*write)(const Font& font, const FontOutput& output);
  /// What --help says of it.
  std::string_view help;
  /// What the user should know of `font` written as the output `name` that is no failure, or
  /// nothing; null where the format says all.
  std::string (*note)(const Font& font, std::string_view name) = nullptr;
  /// The forms of the C names that the header defines for the font: `before`, the font's
  /// identifier, then `after`; none for a kind that is no header.
  std::span<const FontCNameForm> cNames = {};
  /// What messages call the files it writes in the middle of a sentence: the font's file, or each
  /// drawing of the folder.
  std::string_view noun = kFontFileNoun;
};

/// Every kind of font output, the drawings last.
std::span<const FontKindInfo> FontKinds();

/// The font kind that --to calls `name`, or null.
const FontKindInfo* FontKindNamed(std::string_view name);

/// The name of the output of `kind` for a font folder FOLDER (or, for the drawings, a font file
/// FONT), as --list-kinds shows it: "FOLDERConv.bdf", "FONTConv".
std::string FontOutputPattern(const FontKindInfo& kind);

/// One kind of font file that a font is read from (--to drawings): adding one is one row of
/// FontFileKinds() and its reader.
struct FontFileKindInfo {
  /// What --list-kinds calls it.
  std::string_view name;
  /// The extension that names a file of it (any case; KindByName knows it too), or empty: a file
  /// so named is read as this kind even where its content is none, so that its failure says where
  /// it breaks the kind.
  std::string_view extension;
  /// Whether `content` is one: by its start, which tells the kinds apart.
  bool (*looksLike)(std::string_view content);
  /// The font of `content`, which messages call `name`, read as `options` ask (an outline font's
  /// size); fails where it breaks the format.
  Expected<FontRead> (*read)(std::string_view content, std::string_view name,
                             const FontReadOptions& options);
  /// What --list-kinds says of it.
  std::string_view help;
};

/// Every kind of font file, in the order their content is looked at.
std::span<const FontFileKindInfo> FontFileKinds();

/// The kind of font file that the extension of `name` says, or null.
const FontFileKindInfo* FontFileKindByName(std::string_view name);

/// The font of a font file's `content`, which messages call `name`, read as `options` ask, known
/// by its content: BDF, PSF (1 and 2), hex, a font header, or a font that FreeType reads
/// (FontFileKinds()), else by its name's extension (FontFileKindByName). Fails for another file
/// as the reader of its kind does. A font of bitmaps read here has its own size: given the
/// options of an outline font's size, it says so in a note.
Expected<FontRead> ReadFontFile(std::string_view content, std::string_view name,
                                const FontReadOptions& options = {});

}  // namespace glyphcast
