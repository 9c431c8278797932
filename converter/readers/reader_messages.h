#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyphcast {

// The texts of the readers' layer: a drawing that cannot be read, and every file that --decode
// cannot read back, each named by its kind ("C header", "X bitmap file", "PBM file", "bitmap
// file", "code list file").

// What the readers' texts call the files they read, in the middle of a sentence (a kind's row
// names the same for an output read back, see OutputKindInfo::noun); a text made of one starts
// with it a capital.
inline constexpr std::string_view kDrawingFileNoun = "drawing file";
inline constexpr std::string_view kCodeListFileNoun = "code list file";
inline constexpr std::string_view kCHeaderNoun = "C header";
inline constexpr std::string_view kXbmFileNoun = "X bitmap file";
inline constexpr std::string_view kPbmFileNoun = "PBM file";
inline constexpr std::string_view kPgmFileNoun = "PGM file";
inline constexpr std::string_view kBmpFileNoun = "BMP file";
inline constexpr std::string_view kPpmFileNoun = "PPM file";
inline constexpr std::string_view kPngFileNoun = "PNG file";
inline constexpr std::string_view kGifFileNoun = "GIF file";
/// The bytes of a bitmap alone (--to bin).
inline constexpr std::string_view kBitmapFileNoun = "bitmap file";
inline constexpr std::string_view kLvglImageSourceNoun = "LVGL image source";
inline constexpr std::string_view kLvglImageFileNoun = "LVGL image file";
/// A font's file, which the fonts read and the decoder knows by its name.
inline constexpr std::string_view kFontFileNoun = "font file";

/// "The picture of '<name>' scaled to <W>x<H> would have more than the <largest> cells a grid
/// holds"
std::string ScaledTooLargeDescription(std::string_view name, std::size_t width, std::size_t height,
                                      std::size_t largest);

/// A drawing file without a single line.
std::string NoLineDescription(std::string_view name);

/// A drawing file whose stream grew past the limit.
std::string DrawingTooLongDescription(std::string_view name);

/// What the first character that breaks a code list file's grammar breaks.
enum class CodeListFault {
  kOpeningBracket,
  kCode,
  kTooManyCodes,
  kLastCodeNotThree,
  kSeparator,
  kLineEnd,
  kTextAfterLineEnd,
};

/// "Code list file '<name>' is malformed at character <position>: <what>", `position` from 1.
std::string MalformedCodeListDescription(std::string_view name, std::size_t position,
                                         CodeListFault fault);

/// The text of `fault`, as MalformedCodeListDescription words it.
std::string CodeListFaultText(CodeListFault fault);

/// "<Noun> '<name>' is malformed at line <line>, column <column>: <what>", both from 1.
std::string MalformedFileDescription(std::string_view noun, std::string_view name, std::size_t line,
                                     std::size_t column, std::string_view what);

/// A bitmap header's stride constant that is not the bytes from one row (or page) to the next.
std::string StrideMismatchText(std::string_view constant, std::size_t stated, std::size_t stride,
                               bool pages);

// What a malformed file breaks, for MalformedFileDescription.
/// What a reader expected where a file breaks its kind.
enum class Expectation {
  kName,
  kNumber,
  kBlank,
  kBit,
  kCommaOrBrace,
  kNumberOrBrace,
  kCharOrShort,
  kHeaderComment,
};
/// "expected a name" and the like.
std::string ExpectedText(Expectation what);
/// "expected C text, not the byte 0x01", for a byte that no C text holds.
std::string ExpectedCTextText(unsigned char byte);
/// "expected 'WORD'".
std::string ExpectedWordText(std::string_view word);
std::string UnendedCommentText();
std::string UnendedStringText();
/// A number past 4294967295, the largest that the readers of C text and netpbm files take.
std::string NumberPastLimitText();
std::string NotANumberText(std::string_view text);
/// A side of a picture.
enum class Side { kWidth, kHeight };
/// A width or height above the limit (32,767).
std::string SideOutOfRangeText(Side side, unsigned long long value);
/// A width or height of 0 in a format whose pictures have a pixel a side (LVGL's images).
std::string NoSideText(Side side);
/// A picture of more cells than --decode draws.
std::string TooManyCellsText(std::size_t width, std::size_t height);
std::string MissingSideText(std::string_view side);
/// A value of a picture's samples or bytes larger than `largest`, named by `number` as the file
/// writes it (a long one by its number of digits).
std::string ValueTooLargeText(std::string_view number, unsigned long long largest);
/// `count` values where a `width` x `height` picture takes `expected`.
std::string ValueCountText(std::size_t count, std::size_t width, std::size_t height,
                           std::size_t expected);
/// A header's constant that states `stated` values where its array holds `counted`.
/// The constant `constant`, defined a second time.
std::string ConstantAgainText(std::string_view constant);
std::string ConstantMismatchText(std::string_view constant, std::size_t stated,
                                 std::size_t counted);
std::string PictureEndsEarlyText();
/// A netpbm maxval of 0 or above 65535.
std::string MaxvalOutOfRangeText(unsigned long long value);

/// "<Noun> '<name>' is broken: <what>", for a file of bytes rather than lines (a PNG).
std::string BrokenFileDescription(std::string_view noun, std::string_view name,
                                  std::string_view what);

// What is broken in a BMP, for BrokenFileDescription.
std::string BmpSignatureText();
std::string BmpHeadersCutText();
/// A DIB header of `size` bytes, which no kind of BMP has.
std::string BmpHeaderSizeText(std::uint32_t size);
/// A width of 0 or less, or a height of 0.
std::string BmpSideText(Side side, std::int64_t value);
/// `bits` a pixel with the compression `compression`, which is none that is read.
std::string BmpDepthText(unsigned bits, std::uint32_t compression);
std::string BmpTopDownRunsText();
/// A palette of `colours` colours that runs past the end of the file.
std::string BmpPalettePastEndText(std::uint64_t colours);
/// The file holds `present` whole rows of pixels where the picture has `rows`.
std::string BmpRowsPastEndText(std::size_t present, std::size_t rows);
std::string BmpRunsEndEarlyText();
std::string BmpRunPastPictureText();
/// A run of the row `row`, counted from 1 at the bottom, passes its end.
std::string BmpRunPastRowText(std::size_t row);

// What is broken in a PNG, for BrokenFileDescription.
std::string PngSignatureText();
std::string PngNoHeaderText();
/// The header gives a width or height of 0.
std::string PngNoPixelsText();
std::string PngNoEndText();
std::string PngDataPastPictureText();
/// The chunk `type` (four letters, or what stands there) runs past the end of the file.
std::string PngChunkPastEndText(std::string_view type);
/// The chunk `type` does not match its CRC.
std::string PngChunkDamagedText(std::string_view type);
/// What the PNG decoder reports: `reason`.
std::string PngDecoderText(std::string_view reason);
/// The chunk `type`, of which a PNG holds one at most, comes again.
std::string PngChunkAgainText(std::string_view type);
// What is broken in a GIF, for BrokenFileDescription.
/// It ends inside its header or a block.
std::string GifCutShortText();
/// Its logical screen or a frame has a width or height of 0.
std::string GifNoPixelsText();
/// A byte that starts no block of a GIF, at `offset`.
std::string GifUnknownBlockText(unsigned byte, std::size_t offset);
/// The frame `frame` (from 1) reaches past the logical screen of `width` x `height`.
std::string GifFramePastScreenText(std::size_t frame, std::size_t width, std::size_t height);
/// `frames` frames of `width` x `height` pixels hold more than `most` pixels in all.
std::string GifTooManyPixelsText(std::size_t frames, std::size_t width, std::size_t height,
                                 std::size_t most);
/// It holds no frame.
std::string GifNoFrameText();
/// What the GIF decoder reports: `reason`.
std::string GifDecoderText(std::string_view reason);
/// "<name>: note: ...": `pixels` pixels of the palette PNG `name` give an index past its
/// `colours` colours, and are taken as black.
std::string PaletteIndexNote(std::string_view name, std::size_t pixels, std::size_t colours);
std::string TextAfterPictureText();
/// An LVGL image descriptor that gives `field` twice, or not at all.
std::string FieldAgainText(std::string_view field);
std::string MissingFieldText(std::string_view field);
/// An LVGL image descriptor whose `field` is `stated` where the image's data says `actual`.
std::string FieldMismatchText(std::string_view field, std::string_view stated,
                              std::string_view actual);
// What is broken in an LVGL image file, for BrokenFileDescription.
std::string LvglFileShortText(std::size_t size);
/// Its colour format `format` is none of 1 bit a pixel.
std::string LvglFileFormatText(unsigned format);
/// Its flags `flags` say what the reader does not read (compression).
std::string LvglFileFlagsText(unsigned flags);
/// Its stride `stride` is less than the bytes of a row of `width` pixels.
std::string LvglFileStrideText(std::size_t stride, std::size_t width);
/// It holds `size` bytes where its header's picture takes `expected`.
std::string LvglFileSizeText(std::size_t size, std::size_t width, std::size_t height,
                             std::size_t expected);

/// "Drawing file '<name>' has an illegal character at row <row>, column <column>: <explanation>"
std::string IllegalCellDescription(std::string_view name, std::size_t row, std::size_t column,
                                   char32_t character);

/// "Bitmap file '<name>' holds <count> bytes; <W>x<H> takes <expected>"
std::string BitmapBytesCountDescription(std::string_view name, std::size_t count, std::size_t width,
                                        std::size_t height, std::size_t expected);

/// "Bitmap file '<name>' has no size of its own: give it with --size WxH"
std::string BitmapBytesNeedSizeDescription(std::string_view name);

}  // namespace glyphcast
