#include "input_kinds.h"

#include "bmp_reader.h"
#include "drawing_reader.h"
#include "gif_reader.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// A drawing is what is of no other kind: no test of its own.
Expected<Decoded> ReadDrawing(const ReadInput& in) {
  auto encoding = EncodeDrawing(in.content, in.name);
  if (!encoding) return std::move(encoding).error();
  if (const auto* illegal = std::get_if<IllegalCharacter>(&*encoding)) {
    return Failure(
        InvalidArgumentNumber(),
        IllegalCellDescription(in.name, illegal->row, illegal->column, illegal->character));
  }
  Codes codes;
  for (const char digit : std::get<std::string>(*encoding)) {
    if (digit != ',') codes.push_back(static_cast<std::uint8_t>(digit - '0'));
  }
  return Decoded(std::move(codes));
}

bool IsPgm(std::string_view content) { return IsNetpbmOf(content, '2', '5'); }
bool IsPpm(std::string_view content) { return IsNetpbmOf(content, '3', '6'); }

// A GIF named as one and of no kind by its content is read as any picture is.
Expected<Decoded> ReadAnyPicture(const ReadInput& in) {
  return DecodedOf(ReadPicture(in.content, in.name, in.options.picture), in.notes);
}

// A BMP named as one and of no kind by its content is broken at its start, as its reader says.
Expected<Decoded> ReadBmpFile(const ReadInput& in) {
  return DecodedOf(CellsOfPicture(ReadBmpPixels(in.content, in.name), in.name, in.options.picture),
                   in.notes);
}

constexpr std::string_view kGifExtensions[] = {"gif"};
constexpr std::string_view kBmpExtensions[] = {"bmp"};
constexpr std::string_view kPgmExtensions[] = {"pgm"};
constexpr std::string_view kPpmExtensions[] = {"ppm", "pnm"};

// A picture's code list keeps no extension of the picture's: it is a text file.
constexpr InputKindInfo kInputKinds[] = {
    {"drawing",
     "NAMEConv.EXT",
     "a text drawing: a blank an empty cell, '*' a set cell",
     "drawing",
     {kDrawingFileNoun, {}, nullptr, ReadDrawing}},
    {"png", "NAMEConv.txt", "PNG picture: a pixel a cell, set where darker than --threshold", "PNG",
     kPngFiles},
    {"gif",
     "NAMEConv.txt",
     "GIF picture: its first frame as a PNG's pixels; every frame in the C header kinds",
     "GIF",
     {kGifFileNoun, kGifExtensions, IsGif, ReadAnyPicture}},
    {"pgm",
     "NAMEConv.txt",
     "netpbm grey picture (P2, P5)",
     "PGM",
     {kPgmFileNoun, kPgmExtensions, IsPgm, ReadNetpbmFile}},
    {"ppm",
     "NAMEConv.txt",
     "netpbm colour picture (P3, P6)",
     "PPM",
     {kPpmFileNoun, kPpmExtensions, IsPpm, ReadNetpbmFile}},
    {"pbm", "NAMEConv.txt", "netpbm bitmap (P1, P4)", "PBM", kPbmFiles},
    {"xbm", "NAMEConv.txt", "X bitmap", "X bitmap", kXbmFiles},
    {"bmp",
     "NAMEConv.txt",
     "BMP picture (1 to 32 bits a pixel, RLE4, RLE8, bit fields)",
     "BMP",
     {kBmpFileNoun, kBmpExtensions, IsBmp, ReadBmpFile}},
};

}  // namespace

std::span<const InputKindInfo> InputKinds() { return kInputKinds; }

}  // namespace glyphcast
