#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap_layout.h"
#include "failure.h"
#include "file_system.h"
#include "grid.h"
#include "picture_reader.h"
#include "read_back.h"

namespace glyphcast {

/// The drawing of `content`, whichever of the files the converter writes or reads drawings from
/// it is, known by its content as the rows of OutputKinds() and then of InputKinds() know it
/// (each row's ReadBack), or, when `name` has the extension of a kind known by its name alone
/// (a bitmap's bare bytes) or its content is of no kind and `options` gives a size, those bytes.
/// A picture is printed as DrawingOfGrid prints it, a code list as DecodeCodeList does. Fails
/// naming `name` and where the content breaks its kind: a file of no kind by its content, the
/// kind its name says, else a code list. The notes of reading it are left out: DecodeCells gives
/// them.
Expected<std::string> DecodeContent(std::string_view content, const std::string& name,
                                    const DecodeOptions& options);

/// What messages call the file `name`, by its extension (any case) as the kinds' rows name
/// their files: the noun of the kind of the longest extension that names it (see ReadBack); a
/// font file for the extension of a font file kind (FontFileKinds()); a code list file where the
/// extension says nothing. A failure to open or read it names it so.
std::string_view NounByName(std::string_view name);

/// Whether `name`'s extension is one of a picture's, a kind of InputKinds() (any case).
bool HasPictureName(std::string_view name);

/// What a file is taken for when it is none of the kinds the converter writes.
enum class OtherFiles {
  /// A code list, broken at its start: what --decode reports.
  kCodeList,
  /// A drawing: what a picture shows.
  kDrawing,
};

/// A file decoded: its codes or cells, and what reading it has to say that is no failure (each a
/// line naming the file, for the front end to show).
struct DecodedFile {
  Decoded decoded;
  std::vector<std::string> notes;
};

/// The codes or cells of `content`, as DecodeContent reads it, or, by `others`, of a drawing,
/// with the notes of reading it (a palette PNG's indexes past its palette).
Expected<DecodedFile> DecodeCells(std::string_view content, const std::string& name,
                                  const DecodeOptions& options,
                                  OtherFiles others = OtherFiles::kCodeList);

/// What --decode prints of `decoded`: the drawing of a picture's grid (DrawingOfGrid) or of
/// codes (DrawingOfCodes).
std::string DrawingOf(const Decoded& decoded);

/// The content of the file `name` (or of standard input, which messages call `name`), up to
/// kLargestDecodedFile bytes; what failures call it comes from its name's extension, or else
/// from what `others` takes it for.
Expected<std::string> ReadDecodable(FileSystem& fileSystem, const std::string& name,
                                    Source source = Source::kNamedFile,
                                    OtherFiles others = OtherFiles::kCodeList);

/// The cells that a display shows for `decoded`: a picture's own, or the grid of the codes (see
/// GridOfCodes) on `canvas` where one is given, which fails for an 'X' cell.
Expected<Grid> CellsOf(Decoded decoded, std::string_view name,
                       std::optional<GridSize> canvas = std::nullopt);

/// Reads the file `name` (or, with Source::kStandardInput, standard input, which messages call
/// `name`) and decodes it.
Expected<std::string> DecodeFile(FileSystem& fileSystem, const std::string& name,
                                 const DecodeOptions& options, Source source = Source::kNamedFile);

}  // namespace glyphcast
