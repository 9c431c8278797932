#include "decoder.h"

#include "bitmap_reader.h"
#include "code_list_reader.h"
#include "drawing_reader.h"
#include "header_reader.h"
#include "input_file.h"
#include "lvgl_image_reader.h"
#include "picture_reader.h"
#include "platform_messages.h"
#include "png_reader.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// Lowers only `text`, and only A to Z, so `end` must be given in lower case: "A.PBM" matches
// ".pbm", but an `end` of ".PBM" would match nothing.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t at = 0; at < end.size(); ++at) {
    char c = text[text.size() - end.size() + at];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[at]) return false;
  }
  return true;
}

Expected<Decoded> Cells(Expected<Grid> grid) {
  if (!grid) return std::move(grid).error();
  return Decoded(std::move(*grid));
}

// The cells of a picture read, its notes added to `notes`.
Expected<Decoded> Cells(Expected<PictureRead> read, std::vector<std::string>& notes) {
  if (!read) return std::move(read).error();
  notes.insert(notes.end(), read->notes.begin(), read->notes.end());
  return Decoded(std::move(read->grid));
}

Expected<Decoded> CodesIn(Expected<Codes> codes) {
  if (!codes) return std::move(codes).error();
  return Decoded(std::move(*codes));
}

// The codes of a drawing file's `content`.
Expected<Decoded> DrawingCodes(std::string_view content, const std::string& name) {
  // There are three outcomes: a failure, a cell that has no code, which becomes a failure here, or
  // the codes as text.
  auto encoding = EncodeDrawing(content, name);
  if (!encoding) return std::move(encoding).error();
  if (const auto* illegal = std::get_if<IllegalCharacter>(&*encoding)) {
    return Failure(InvalidArgumentNumber(),
                   IllegalCellDescription(name, illegal->row, illegal->column, illegal->character));
  }
  Codes codes;
  // Each code is a single digit, so dropping the commas is enough to separate them: "0,1,2,1,1,3"
  // gives 0, 1, 2, 1, 1, 3.
  for (const char digit : std::get<std::string>(*encoding)) {
    if (digit != ',') codes.push_back(static_cast<std::uint8_t>(digit - '0'));
  }
  return Decoded(std::move(codes));
}

}  // namespace

InputKind KindByName(std::string_view name) {
  if (EndsWithNoCase(name, ".h")) return InputKind::kCHeader;
  if (EndsWithNoCase(name, ".lvgl.c")) return InputKind::kLvglImage;
  if (EndsWithNoCase(name, ".lvgl.bin")) return InputKind::kLvglImageFile;
  if (EndsWithNoCase(name, ".xbm")) return InputKind::kXbm;
  if (EndsWithNoCase(name, ".pbm")) return InputKind::kPbm;
  if (EndsWithNoCase(name, ".bin")) return InputKind::kBitmapBytes;
  if (EndsWithNoCase(name, ".png")) return InputKind::kPng;
  if (EndsWithNoCase(name, ".gif")) return InputKind::kGif;
  if (EndsWithNoCase(name, ".pgm")) return InputKind::kPgm;
  if (EndsWithNoCase(name, ".ppm") || EndsWithNoCase(name, ".pnm")) return InputKind::kPpm;
  // The fonts' extensions, as FontFileKinds() gives them (FontKindsTest checks them).
  for (const char* font : {".bdf", ".psf", ".hex", ".ttf", ".otf", ".woff", ".pcf", ".pfb"}) {
    if (EndsWithNoCase(name, font)) return InputKind::kFont;
  }
  return InputKind::kCodeList;
}

std::string_view NounOf(InputKind kind) {
  switch (kind) {
    case InputKind::kCodeList:
      return kCodeListFileNoun;
    case InputKind::kCHeader:
      return kCHeaderNoun;
    case InputKind::kLvglImage:
      return kLvglImageSourceNoun;
    case InputKind::kLvglImageFile:
      return kLvglImageFileNoun;
    case InputKind::kXbm:
      return kXbmFileNoun;
    case InputKind::kPbm:
      return kPbmFileNoun;
    case InputKind::kBitmapBytes:
      return kBitmapFileNoun;
    case InputKind::kPng:
      return kPngFileNoun;
    case InputKind::kGif:
      return kGifFileNoun;
    case InputKind::kPgm:
      return kPgmFileNoun;
    case InputKind::kPpm:
      return kPpmFileNoun;
    case InputKind::kFont:
      return kFontFileNoun;
  }
  return kCodeListFileNoun;
}

bool HasPictureName(std::string_view name) {
  switch (KindByName(name)) {
    case InputKind::kXbm:
    case InputKind::kPbm:
    case InputKind::kPng:
    case InputKind::kGif:
    case InputKind::kPgm:
    case InputKind::kPpm:
      return true;
    default:
      return false;
  }
}

namespace {

// The codes or cells of `content`, as DecodeCells reads them; the notes of reading them added to
// `notes`.
Expected<Decoded> DecodeInto(std::string_view content, const std::string& name,
                             const DecodeOptions& options, OtherFiles others,
                             std::vector<std::string>& notes) {
  // LVGL's image file is known by its name, or without --size by its header: a bin file of a
  // given size may start with the same bytes.
  if (KindByName(name) == InputKind::kLvglImageFile ||
      (!options.size && KindByName(name) == InputKind::kBitmapBytes && IsLvglImageFile(content))) {
    return Cells(ReadLvglImageFile(content, name));
  }
  const bool bare = KindByName(name) == InputKind::kBitmapBytes;
  if (bare && !options.size) {
    return Failure(InvalidArgumentNumber(), BitmapBytesNeedSizeDescription(name));
  }
  if (!bare) {
    if (content.substr(0, 1) == "[") return CodesIn(ReadCodeList(content, name));
    if (IsConverterHeader(content)) return ReadConverterHeader(content, name);
    if (IsLvglImageSource(content)) return Cells(ReadLvglImageSource(content, name));
    if (IsLvglImageFile(content)) return Cells(ReadLvglImageFile(content, name));
    switch (PictureFormatOf(content)) {
      case PictureFormat::kNone:
        break;
      default:
        return Cells(ReadPicture(content, name, options.picture), notes);
    }
    // None of the kinds by its content: the bare bytes of a picture of a known size, or else
    // what its name says it is, broken at its start. A picture's drawing stays a drawing beside
    // the bin files that --size is given for; only what is no drawing is read as their bytes.
    if (options.size && others == OtherFiles::kDrawing &&
        KindByName(name) == InputKind::kCodeList) {
      auto drawing = DrawingCodes(content, name);
      if (drawing) return drawing;
    }
    if (!options.size) {
      switch (KindByName(name)) {
        case InputKind::kPbm:
          return Cells(ReadPnm(content, name, options.picture.threshold));
        case InputKind::kPgm:
        case InputKind::kPpm:
        case InputKind::kPng:
        case InputKind::kGif:
          // Not the picture its name says (its start would have told): a drawing where one is
          // expected, as a conversion reads it, else the picture broken at its start.
          if (others == OtherFiles::kDrawing) return DrawingCodes(content, name);
          if (KindByName(name) == InputKind::kPng) {
            return Cells(ReadPng(content, name, options.picture.threshold), notes);
          }
          if (KindByName(name) == InputKind::kGif) {
            return Cells(ReadPicture(content, name, options.picture), notes);
          }
          return Cells(ReadPnm(content, name, options.picture.threshold));
        case InputKind::kXbm:
          return Cells(ReadXbm(content, name));
        case InputKind::kCHeader:
          return ReadConverterHeader(content, name);
        case InputKind::kLvglImage:
          return Cells(ReadLvglImageSource(content, name));
        default:
          if (others == OtherFiles::kDrawing) return DrawingCodes(content, name);
          return CodesIn(ReadCodeList(content, name));
      }
    }
  }
  return Cells(ReadBitmapBytes(content, name, *options.size, options.layout));
}

}  // namespace

Expected<DecodedFile> DecodeCells(std::string_view content, const std::string& name,
                                  const DecodeOptions& options, OtherFiles others) {
  DecodedFile file;
  auto decoded = DecodeInto(content, name, options, others, file.notes);
  if (!decoded) return std::move(decoded).error();
  file.decoded = std::move(*decoded);
  return file;
}

std::string DrawingOf(const Decoded& decoded) {
  if (const auto* codes = std::get_if<Codes>(&decoded)) return DrawingOfCodes(*codes);
  return DrawingOfGrid(std::get<Grid>(decoded));
}

Expected<std::string> DecodeContent(std::string_view content, const std::string& name,
                                    const DecodeOptions& options) {
  auto decoded = DecodeCells(content, name, options);
  if (!decoded) return std::move(decoded).error();
  return DrawingOf(decoded->decoded);
}

Expected<std::string> ReadDecodable(FileSystem& fileSystem, const std::string& name, Source source,
                                    OtherFiles others) {
  const InputKind kind = KindByName(name);
  // A name that says nothing is a drawing's where drawings are expected.
  const std::string_view noun = kind == InputKind::kCodeList && others == OtherFiles::kDrawing
                                    ? kDrawingFileNoun
                                    : NounOf(kind);
  return ReadWholeFile(fileSystem, name, noun, kLargestDecodedFile, source);
}

Expected<std::string> DecodeFile(FileSystem& fileSystem, const std::string& name,
                                 const DecodeOptions& options, Source source) {
  auto content = ReadDecodable(fileSystem, name, source);
  if (!content) return std::move(content).error();
  // The name still steers decoding when the bytes come from standard input: one ending in ".bin"
  // needs a size there too.
  return DecodeContent(*content, name, options);
}

Expected<Grid> CellsOf(Decoded decoded, std::string_view name, std::optional<GridSize> canvas) {
  // A picture keeps its own size: `canvas` is ignored here and applies to codes only.
  if (auto* grid = std::get_if<Grid>(&decoded)) return std::move(*grid);
  return GridOfCodes(CodeListText(std::get<Codes>(decoded)), name, canvas);
}

}  // namespace glyphcast
