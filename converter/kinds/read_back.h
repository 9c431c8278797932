#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap_layout.h"
#include "failure.h"
#include "grid.h"
#include "picture_reader.h"
#include "picture_reading.h"
#include "reader_messages.h"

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

/// A file to read back into codes or cells.
struct ReadInput {
  std::string_view content;
  /// What messages call it.
  const std::string& name;
  const DecodeOptions& options;
  /// Where what reading it has to say that is no failure goes, a line each naming the file.
  std::vector<std::string>& notes;
};

/// How the files of a kind are known and read back (--decode, --preview, --sheet): a part of its
/// row, of the output kinds and of the inputs alike. Adding a kind that is read adds its reader
/// here and nothing to the decoder.
struct ReadBack {
  /// What a failure to open or read one calls it, its reader's noun (reader_messages.h).
  std::string_view noun;
  /// The extensions (without their dot, matched in any case) that name a file of it: what a
  /// failure calls a file of that name, and the reader that says where a file of that name and
  /// of no kind by its content breaks.
  std::span<const std::string_view> extensions;
  /// Whether `content` is one, by its start; null for a kind known by its name alone (a bitmap's
  /// bare bytes), whose files are then read only with a size. The output kinds are asked first,
  /// each taking only the converter's own files; then the inputs, whose tests take other
  /// programs' files too (an X bitmap after any comment, so a C header's too).
  bool (*knows)(std::string_view content);
  /// Its codes or cells; fails naming the file and where it breaks the kind.
  Expected<Decoded> (*read)(const ReadInput& input);
  /// Whether a file that its extensions name is one whatever its content, as bytes alone are.
  /// A name is the kind of the longest extension that names it (the first of two as long); a
  /// file named as bytes alone and read without a size is another kind that its extension names
  /// where that kind's test takes its content.
  bool byName = false;
};

/// The pictures that are read as drawings and written as outputs alike (read_back.cc): a PNG, a
/// netpbm bitmap (P1, P4) and an X bitmap, each read as its reader gives its pixels, then made
/// cells as every picture is (CellsOfPicture).
bool IsPngFile(std::string_view content);
Expected<Decoded> ReadPngFile(const ReadInput& input);
bool IsPbmFile(std::string_view content);
/// A netpbm file of any kind (ReadPnm), which tells the kinds apart itself.
Expected<Decoded> ReadNetpbmFile(const ReadInput& input);
bool IsXbmFile(std::string_view content);
Expected<Decoded> ReadXbmFile(const ReadInput& input);

inline constexpr std::string_view kPngExtensions[] = {"png"};
inline constexpr std::string_view kPbmExtensions[] = {"pbm"};
inline constexpr std::string_view kXbmExtensions[] = {"xbm"};
inline constexpr ReadBack kPngFiles = {kPngFileNoun, kPngExtensions, IsPngFile, ReadPngFile};
inline constexpr ReadBack kPbmFiles = {kPbmFileNoun, kPbmExtensions, IsPbmFile, ReadNetpbmFile};
inline constexpr ReadBack kXbmFiles = {kXbmFileNoun, kXbmExtensions, IsXbmFile, ReadXbmFile};

/// Whether `content` is a netpbm file whose magic number is P`plain` or P`raw`.
bool IsNetpbmOf(std::string_view content, char plain, char raw);

/// The cells of a picture read, its notes added to `notes`; the cells of a grid read; the codes
/// of a code list read: what a reader gives, as a read back gives it.
Expected<Decoded> DecodedOf(Expected<PictureRead> read, std::vector<std::string>& notes);
Expected<Decoded> DecodedOf(Expected<Grid> grid);
Expected<Decoded> DecodedOf(Expected<Codes> codes);

}  // namespace glyphcast
