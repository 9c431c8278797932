#pragma once

#include <string>
#include <string_view>

#include "colors.h"
#include "directory_watcher.h"
#include "platform_messages.h"

namespace glyphcast {

// The texts that only glyphcast-convert shows; those it shares with the window are the library's
// (messages.h).

/// `line` with every control character escaped as `ls` and `git` quote names (\n, \t, \r, and
/// \ooo for the others, the C1 controls of UTF-8, the bidirectional controls U+202A to U+202E
/// and U+2066 to U+2069 and each byte that is not UTF-8 included), so
/// that a name holding one can neither split a message in two, nor hide itself, nor reach the
/// terminal as a command; everything else, backslashes too, stays as it is.
std::string Printable(std::string_view line);

/// Why the bytes of a `kind` output of standard input are not written to the terminal, and how
/// to redirect them.
std::string BytesToTerminalMessage(std::string_view kind);

/// Why the program gave up: the memory ran out.
std::string OutOfMemoryMessage();

/// The help text, for --help: the synopsis and what the program does (its font kinds from the
/// table), then the options' lines (from the options table, see OptionHelp()), then
/// `kUsageNotes`.
std::string UsageSynopsis();
extern const char* const kUsageNotes;

/// "glyphcast-convert <version>", for --version.
std::string VersionLine();

/// A usage error: the line naming `mistake` and the hint at --help, each ending in a line end.
std::string UsageErrorMessage(std::string_view mistake);

// The mistakes that a usage error names.
/// `option` is none of the options; `nearest` (where not empty) is the one it most likely meant.
std::string UnknownOptionMistake(std::string_view option, std::string_view nearest = {});
/// The value `placeholder` of `option` is missing: the argument after it, `next`, is an option.
std::string MissingValueMistake(std::string_view option, std::string_view placeholder,
                                std::string_view next);
/// --to names the kind of font `kind` without --font.
std::string FontKindWithoutFontMistake(std::string_view kind);
/// --to with --font names the kind of a drawing's output `kind`.
std::string OutputKindWithFontMistake(std::string_view kind);
inline constexpr const char* kNoFolderMistake = "--output-dir needs a folder";
std::string UnknownKindMistake(std::string_view kind);
std::string BadSizeMistake(std::string_view size);
/// --to with --font names a font kind.
std::string UnknownFontKindMistake(std::string_view kind);
/// "--font needs --to KIND: the font to write (bdf, ...) or drawings", from the font kinds table.
std::string FontWithoutKindMistake();
inline constexpr const char* kFontAloneMistake =
    "--font goes with --to, --range, --range-from, --spacing, --cell, --pixels, --points, "
    "--hinting, --prefix, --output-dir, --watch (and with it --preview), --quiet and --no-flush "
    "alone (--to drawings takes none of --spacing, --cell, --watch)";
inline constexpr const char* kFontOptionWithoutFontMistake =
    "--range, --range-from, --spacing and --cell are for fonts (--font)";
std::string BadPixelsMistake(std::string_view option, std::string_view value);
inline constexpr const char* kPixelsAndPointsMistake =
    "--pixels and --points both give an outline font's size: give one";
std::string BadHintingMistake(std::string_view hinting);
inline constexpr const char* kOutlineOptionsMistake =
    "--pixels, --points and --hinting are for font files (with --font, --preview, --decode or "
    "--sheet)";
inline constexpr const char* kNoRangeFileMistake =
    "--range-from needs a text file, whose characters the font is to hold";
std::string BadRangeMistake(std::string_view range);
std::string BadFlipMistake(std::string_view flip);
std::string BadRotationMistake(std::string_view turn);
inline constexpr const char* kShapeNotHereMistake =
    "--invert, --flip and --rotate turn what is converted or previewed, not what --decode or "
    "--sheet reads";
std::string BadSpacingMistake(std::string_view spacing);
std::string BadCellMistake(std::string_view cell);
/// "--prefix is for the fonts that are C headers (gfx, ...)", from the font kinds table.
std::string FontPrefixMistake();
std::string BadPrefixMistake(std::string_view prefix);
/// "--prefix is for the kinds that define C names (c-codes, ...)", the kinds from the kinds table.
std::string PrefixWithoutCNamesMistake();
/// "--size is for the bitmap kinds (c-rows, ...)", the kinds from the kinds table.
std::string SizeWithoutBitmapMistake();
inline constexpr const char* kCNamesAloneMistake =
    "--c-names goes with --to, --prefix, --c-array and --font alone";
inline constexpr const char* kWatchOrDecodeMistake = "--watch and --decode exclude each other";
inline constexpr const char* kNoNameMistake = "no NAME given";
inline constexpr const char* kPreviewOrDecodeMistake = "--preview and --decode exclude each other";
inline constexpr const char* kNoSheetMistake = "--sheet needs the name of a PNG file";
inline constexpr const char* kSheetAloneMistake =
    "--sheet draws the NAMEs in one picture: it takes no --watch, --decode or --preview";
inline constexpr const char* kLabelsWithoutSheetMistake =
    "--labels names the pictures of a sheet: it needs --sheet";
std::string BadScaleMistake(std::string_view scale);
std::string BadThresholdMistake(std::string_view threshold);
std::string BadDitherMistake(std::string_view method);
/// The size of --fit or --resize (`option`) is no WxH.
std::string BadScaledSizeMistake(std::string_view option, std::string_view size);
/// The size of --fit or --resize (`option`) has more cells than `largest`.
std::string ScaledTooLargeMistake(std::string_view option, std::size_t width, std::size_t height,
                                  std::size_t largest);
std::string BadFilterMistake(std::string_view filter);
inline constexpr const char* kFitOrResizeMistake = "--fit and --resize exclude each other";
inline constexpr const char* kFilterWithoutScalingMistake =
    "--filter says how --fit or --resize scales: it needs one of them";
std::string BadColumnsMistake(std::string_view columns);
std::string BadColorsMistake(std::string_view colors);
/// "--colors is for converting into the kinds that take colours (...)", the kinds from the table.
std::string ColorsWithoutColorKindMistake();
/// --colors whose two colours `kind` writes as one pixel value, so its set cells read back as
/// blank.
std::string ColorsAlikeMistake(const Colors& colors, std::string_view kind);
inline constexpr const char* kWatchStandardInputMistake =
    "--watch watches files: standard input (-) cannot be watched";
inline constexpr const char* kDecodeWritesNoFileMistake =
    "--decode and --preview write no file: they take neither --c-array nor --output-dir";

/// A batch that stopped for the request `signal` before its end.
std::string StoppedMessage(int signal);

/// Standard output could not take all that was written to it.
std::string CannotWriteStandardOutputMessage();

/// Watching cannot start at all, for `reason`.
std::string CannotWatchMessage(std::string_view reason);

/// The folder `folder` cannot be watched, for `reason`.
std::string CannotWatchFolderMessage(std::string_view folder, std::string_view reason);

/// A watched drawing that was deleted or moved away.
std::string DrawingGoneMessage(std::string_view name);

/// A watched font file that was deleted or moved away.
std::string FontFileGoneMessage(std::string_view name);

/// A watched folder that was deleted, moved or replaced, and is watched again at its name.
std::string WatchingAgainMessage(std::string_view folder);

/// A watched folder that is gone and cannot be watched again yet, for `reason`.
std::string CannotWatchAgainMessage(std::string_view folder, std::string_view reason);

/// The description of an error of the platform's file watching: the system limit that the user
/// can raise, named, where one was reached (see WatchLimitOf()); else `description`.
std::string WatchFailureReason(WatchLimit limit, std::string_view description);

}  // namespace glyphcast
