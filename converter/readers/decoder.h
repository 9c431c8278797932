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

namespace glyphcast {

/// What --decode is told about files that do not say it themselves.
struct DecodeOptions {
  /// The size of a bitmap file's bare bytes (a bin output).
  std::optional<GridSize> size;
  /// How those bytes are laid out.
  BitmapLayout layout = BitmapLayout::kRowsMsbFirst;
  /// How a picture of grey levels or colours becomes cells: its threshold (IsDark), scaling and
  /// dithering.
  PictureReading picture = {};
};

/// The largest file that --decode reads: a picture of kMaxDecodedCells cells as plain PBM, with
/// room to spare.
inline constexpr std::size_t kLargestDecodedFile = std::size_t{40} << 20;

/// The drawing of `content`, whichever of the files the converter writes it is: a code list, a C
/// header of any kind, an X bitmap, a netpbm file (PBM, PGM or PPM, plain or raw), a PNG or a
/// GIF (its first frame; see ReadPicture), or, when `name` ends in ".bin" or its
/// content is none of these and `options` gives a size, a bitmap's bare bytes. X bitmaps and
/// PBMs of other programs are read as well. A picture is printed as DrawingOfGrid prints it, a
/// code list as DecodeCodeList does. Fails naming `name` and where the content breaks its kind.
/// The notes of reading it are left out: DecodeCells gives them.
Expected<std::string> DecodeContent(std::string_view content, const std::string& name,
                                    const DecodeOptions& options);

/// What a file's name says it is, where its content does not tell the decoder which reader to
/// take: the decoder's choice by name, no more (what messages call a file is its reader's noun).
enum class InputKind {
  kCodeList,
  kCHeader,
  kLvglImage,
  kLvglImageFile,
  kXbm,
  kPbm,
  kBitmapBytes,
  kPng,
  kGif,
  kPgm,
  kPpm,
  kFont,
};

/// What the file `name` is most likely, by its extension (any case): a font file for a font's
/// extension; a code list where the extension says nothing.
InputKind KindByName(std::string_view name);

/// What messages call a file that KindByName takes for `kind`, in the middle of a sentence: a
/// failure to open or read it names it so.
std::string_view NounOf(InputKind kind);

/// Whether `name`'s extension is a picture's (png, gif, pbm, pgm, ppm, pnm, xbm).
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
