#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "color_layout.h"
#include "encoding.h"
#include "failure.h"
#include "file_system.h"
#include "grid.h"
#include "picture_reading.h"

namespace glyphcast {

/// A drawing file in memory: every row with its trailing blanks removed and followed by the row
/// mark, and where each row starts in that stream, so a position can be traced back to its row.
/// The stream holds one byte per character: an ASCII character as itself, and any other as
/// kWideMark, with the character itself kept in `wide`. No character beyond ASCII is a cell, so
/// the encoding needs no more, and a drawing costs a quarter of what 32-bit characters would.
struct Drawing {
  /// Room for the longest stream, filled up to `size`; the stream is handed on without a copy.
  std::unique_ptr<char[]> buffer;
  std::size_t size = 0;
  std::vector<std::size_t> rowStarts;
  /// The characters beyond ASCII, each with its stream position, in stream order.
  std::vector<std::pair<std::size_t, char32_t>> wide;

  std::string_view stream() const { return {buffer.get(), size}; }
  /// The character at stream position `position`.
  char32_t At(std::size_t position) const;
};

/// Reads the drawing file `name`. Lines end at LF, CR LF or a lone CR, and a last line without a
/// line end still counts; a UTF-8 byte-order mark at the start is skipped. Reading stops as soon
/// as the stream grows past 32,767 characters, so a huge file costs neither time nor memory.
/// Fails when the file cannot be opened or read, or with an overflow. With
/// Source::kStandardInput the drawing is read from standard input, and `name` is what messages
/// call it; a pipe is read no further than a file.
Expected<Drawing> ReadDrawing(FileSystem& fileSystem, const std::string& name,
                              Source source = Source::kNamedFile);

/// The code list (the codes joined by commas) of the drawing whose file holds `content`, or its
/// first illegal character, placed in the file, as a conversion encodes a file named `name`.
Expected<Encoding> EncodeDrawing(std::string_view content, const std::string& name);

/// The code list of the drawing file `name` (or of standard input, see ReadDrawing), or its
/// first illegal character, placed in the file, as a conversion encodes it.
Expected<Encoding> EncodeDrawingFile(FileSystem& fileSystem, const std::string& name,
                                     Source source = Source::kNamedFile);

/// What a picture read as a drawing gives beside its codes: its own size, which the codes alone
/// cannot tell (blank rows and columns at its edges), and the notes of reading it.
struct InputPicture {
  GridSize size;
  std::vector<std::string> notes;
  /// Its pixels, for the kinds of colour and grey, and a GIF's frames (see PictureRead).
  std::shared_ptr<const ColorFrames> frames;
};

/// As EncodeDrawingFile, but with `pictures` a picture (a PNG, netpbm file or X bitmap,
/// known by its first bytes, which no drawing starts with) is read as its grid of cells
/// (ReadPicture, as `pictures` says): its codes are those of the drawing of that grid
/// (CodeListOfGrid), and `picture` is set to its size and notes. Its file may hold up to
/// kLargestDecodedFile bytes.
Expected<Encoding> EncodeInputFile(FileSystem& fileSystem, const std::string& name, Source source,
                                   const std::optional<PictureReading>& pictures,
                                   std::optional<InputPicture>& picture);

/// The drawing whose file holds `content`, read as ReadDrawing reads a file; `name` is what the
/// overflow's message calls it.
Expected<Drawing> ParseDrawing(std::string_view content, const std::string& name);

}  // namespace glyphcast
