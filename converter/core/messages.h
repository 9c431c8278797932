#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphcast {

// Every text of the library that a user can read: the messages that both front ends show, and the
// descriptions of the failures that reach them. Built only here, so that the words are the same
// wherever they appear and a change of wording is one change.

/// `text` in the single quotes that every message puts around a name.
std::string Quoted(std::string_view text);

/// What messages call standard input.
inline constexpr const char* kStandardInputName = "<stdin>";
/// What the comment of a C header made from standard input calls its drawing.
inline constexpr const char* kStandardInputSource = "standard input";

// --- Messages of a conversion

/// "Output-File '<name>' created!"
std::string SuccessMessage(std::string_view outputName);

/// "Error: (<number>)/<description>"
std::string FailureMessage(int number, std::string_view description);

/// "Illegal character: '<character>'!", the character in UTF-8.
std::string IllegalCharacterMessage(char32_t character);

/// A short explanation of why `character` stopped a conversion, naming it by its code point, so
/// that invisible characters such as a tab can be told apart.
std::string IllegalCharacterExplanation(char32_t character);

/// Where an illegal character stands, in the form compilers use, which IDEs' problem matchers
/// catch: "<name>:<row>:<column>: error: " and its explanation.
std::string IllegalCharacterPlace(std::string_view name, std::size_t row, std::size_t column,
                                  char32_t character);

// --- Descriptions of failures

/// The file a reader reads.
enum class InputKind {
  kDrawing,
  kCodeList,
  // The files --decode reads besides code lists.
  kCHeader,
  kXbm,
  kPbm,
  kBitmapBytes,
  // Pictures of other programs, which --decode and the command-line converter read.
  kPng,
  kPgm,
  kPpm,
  // A font file, a folder of glyph drawings, and the description file in such a folder.
  kFont,
  kFontFolder,
  kFontDescription,
};
/// The step of reading that failed.
enum class InputStep { kOpen, kRead };

/// Why a file that must be a regular file cannot be opened: the reason for InputFailureDescription.
inline constexpr const char* kNotRegularFileReason = "not a regular file";

/// "Cannot open drawing file '<name>': <reason>" and the like.
std::string InputFailureDescription(InputStep step, InputKind kind, std::string_view name,
                                    std::string_view reason);

/// What an output is, as messages call it.
enum class OutputKind { kCodeList, kCHeader, kXbm, kPbm, kBin, kPng, kFont, kDrawing };

/// What messages call an output of `kind` in the middle of a sentence: "code list file",
/// "C header", "X bitmap", "PBM file", "bitmap file", "PNG file", "font file", "drawing file".
std::string OutputNoun(OutputKind kind);

/// The step of writing an output that failed.
enum class OutputStep {
  kCreate,
  kWrite,
  kReplace,
  /// The new file is in place, but its folder could not be flushed.
  kMakeDurable,
};

/// "Cannot create code list file '<name>': <reason>" and the like, for every output; for
/// kMakeDurable "Code list file '<name>' is in place but may not survive a power cut: <reason>".
std::string OutputFailureDescription(OutputStep step, std::string_view name,
                                     std::string_view reason,
                                     OutputKind kind = OutputKind::kCodeList);

/// "Cannot create the folder '<name>': <reason>", for the outputs' folder.
std::string FolderFailureDescription(std::string_view name, std::string_view reason);

/// Why an output that is another user's symbolic link is not written: the reason for
/// OutputFailureDescription.
std::string ForeignLinkReason(long long owner);

/// Why an output is not written: it is the file `source` that it is made from (a link to it, or
/// another name of it), which it would replace.
std::string MadeFromReason(std::string_view source);

/// Why an output is not written through its name: the name was changed to lead elsewhere while
/// the file was being opened.
std::string ChangedWhileOpenedReason();

/// What an error number is called that the platform has no text for: "Windows error <number>".
std::string UnknownErrorText(int number);

/// "Cannot determine the current directory: <reason>"
std::string CurrentDirectoryFailureDescription(std::string_view reason);

/// A drawing file without a single line.
std::string NoLineDescription(std::string_view name);

/// A drawing file whose stream grew past the limit.
std::string DrawingTooLongDescription(std::string_view name);

/// A drawing stream handed to the encoding past the limit.
std::string StreamTooLongDescription();

/// A digit string to separate that is empty, or past the limit.
std::string NoCodesDescription();
std::string CodeListTooLongDescription();
/// The code list of the picture or turned drawing `name` past the limit that readers take.
std::string CodesPastLimitDescription(std::string_view name);

/// A name for the output naming past the limit.
std::string NameTooLongDescription();

/// A drawing with an 'X' cell at `row` and `column` (from 1), which a bitmap has no place for.
std::string XCellDescription(std::string_view name, std::size_t row, std::size_t column);

/// A drawing larger than the canvas `width` x `height`: its first set cell outside it is at
/// `row` and `column` (from 1), below the canvas or beside it.
std::string OutsideCanvasDescription(std::string_view name, std::size_t width, std::size_t height,
                                     std::size_t row, std::size_t column, bool below);
/// The same as a compiler's line: "NAME:ROW:COLUMN: error: a set cell below the WxH canvas".
std::string OutsideCanvasPlace(std::string_view name, std::size_t width, std::size_t height,
                               std::size_t row, std::size_t column, bool below);

/// A canvas (--size) of more cells than any grid may hold.
std::string CanvasTooLargeDescription(std::size_t width, std::size_t height, std::size_t largest);
/// "Drawing file 'd.txt' spans 16383x16384 cells, more than the 16,777,216 a grid holds".
std::string GridTooLargeDescription(std::string_view name, std::size_t width, std::size_t height,
                                    std::size_t largest);
/// A picture of more cells than a grid holds, measured before it is made: a glyph's (`glyph` its
/// code point) or, for an empty `glyph`, the one of `name`.
std::string PictureCellsDescription(std::string_view name, std::string_view glyph,
                                    std::size_t width, std::size_t height, std::size_t largest);
/// A preview, a listing or a folder of drawings of more cells than it holds of one name,
/// measured before any is made.
std::string ViewTooLargeDescription(std::string_view name, std::size_t largest);
/// A number as people read it: 16,777,216.
std::string GroupedNumber(std::size_t number);

/// A drawing of blank rows only, which has no width of its own for a bitmap.
std::string NoWidthDescription(std::string_view name);

/// A conversion that ran out of memory.
std::string OutOfMemoryDescription(std::string_view name);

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

// --- Descriptions of files that --decode cannot read. Each names the file by its kind
// ("C header", "X bitmap file", "PBM file", "bitmap file", "code list file").

/// "<Kind> '<name>' is malformed at line <line>, column <column>: <what>", both from 1.
std::string MalformedFileDescription(InputKind kind, std::string_view name, std::size_t line,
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
std::string ExpectedWordText(std::string_view word);
std::string UnendedCommentText();
std::string UnendedStringText();
std::string NumberPastLimitText();
std::string NotANumberText(std::string_view text);
/// A width or height of 0 or above the limit (32,767).
/// A side of a picture.
enum class Side { kWidth, kHeight };
std::string SideOutOfRangeText(Side side, unsigned long long value);
/// A picture of more cells than --decode draws.
std::string TooManyCellsText(std::size_t width, std::size_t height);
std::string MissingSideText(std::string_view side);
/// A value of a picture's samples or bytes larger than `largest`, named by `number` as the file
/// writes it (a long one by its number of digits).
std::string ValueTooLargeText(std::string_view number, unsigned long long largest);
/// `count` values where a `width` x `height` picture takes `expected`.
std::string ValueCountText(std::size_t count, std::size_t width, std::size_t height,
                           std::size_t expected);
std::string ConstantMismatchText(std::string_view constant, std::size_t stated,
                                 std::size_t counted);
std::string PictureEndsEarlyText();
/// A netpbm maxval of 0 or above 65535.
std::string MaxvalOutOfRangeText(unsigned long long value);

/// "<Kind> '<name>' is broken: <what>", for a file of bytes rather than lines (a PNG).
std::string BrokenFileDescription(InputKind kind, std::string_view name, std::string_view what);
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
/// "<name>: note: ...": `pixels` pixels of the palette PNG `name` give an index past its
/// `colours` colours, and are taken as black.
std::string PaletteIndexNote(std::string_view name, std::size_t pixels, std::size_t colours);
std::string TextAfterPictureText();

/// "Drawing file '<name>' has an illegal character at row <row>, column <column>: <explanation>"
std::string IllegalCellDescription(std::string_view name, std::size_t row, std::size_t column,
                                   char32_t character);

/// "The picture of '<name>' would be <W>x<H> pixels; it must have pixels and at most <max> a
/// side"
std::string PictureSizeDescription(std::string_view name, std::size_t width, std::size_t height,
                                   std::size_t largest);
/// "Not writing the sheet '<sheet>': none of its NAMEs has a picture"
std::string NoPictureForSheetDescription(std::string_view sheet);
/// Why a sheet is not written: it is the file `name`, one of those it draws, which it would
/// replace.
std::string SheetIsANameDescription(std::string_view sheet, std::string_view name);

/// "Bitmap file '<name>' holds <count> bytes; <W>x<H> takes <expected>"
std::string BitmapBytesCountDescription(std::string_view name, std::size_t count, std::size_t width,
                                        std::size_t height, std::size_t expected);
/// "Bitmap file '<name>' has no size of its own: give it with --size WxH"
std::string BitmapBytesNeedSizeDescription(std::string_view name);
/// "'<name>' is larger than <limit> bytes, more than --decode reads"
std::string FileTooLargeDescription(InputKind kind, std::string_view name, std::size_t limit);

}  // namespace glyphcast
