#include "cli_messages.h"

#include <algorithm>
#include <csignal>

#include "font_kinds.h"
#include "messages.h"
#include "output_kinds.h"
#include "platform_messages.h"
#include "text.h"
#include "version.h"

namespace glyphcast {
namespace {

constexpr std::string_view kProgram = "glyphcast-convert";

}  // namespace

namespace {

// The names of the font kinds for which `has` holds, in the table's order, joined by `between`.
template <typename Has>
std::string FontKindsWhere(Has has, std::string_view between) {
  std::string names;
  for (const FontKindInfo& kind : FontKinds()) {
    if (!has(kind)) continue;
    if (!names.empty()) names += between;
    names += kind.name;
  }
  return names;
}

// The synopsis up to the fonts, whose kinds come from the table, and what the program does after
// it.
constexpr const char* kUsageStart =
    "Usage: glyphcast-convert [--to KIND [--size WxH]] [SHAPE] [--prefix P] [PICTURE]\n"
    "                         [--colors FG,BG] [--output-dir DIR] [--no-flush] [--quiet]\n"
    "                         [--] NAME...\n"
    "       glyphcast-convert --watch [--to KIND [--size WxH]] [SHAPE] [--prefix P]\n"
    "                         [PICTURE] [--colors FG,BG] [--output-dir DIR] [--] NAME...\n"
    "       glyphcast-convert --decode [--size WxH [--to KIND]] [PICTURE] [--] NAME...\n"
    "       glyphcast-convert --preview[=ascii|=unicode] [--size WxH [--to KIND]] [SHAPE]\n"
    "                         [PICTURE] [--] NAME...\n"
    "       glyphcast-convert --sheet OUT.png [--columns N] [--scale N] [--no-grid] [--labels]\n"
    "                         [PICTURE] [--] NAME...\n";
constexpr const char* kUsageWhat =
    "Converts each text drawing NAME (blank = empty cell, '*' = set cell) into a code list\n"
    "file, NAME with 'Conv.' in place of its first dot, as the Glyphcast window does.\n"
    "A NAME that is a picture (PNG, GIF, BMP, PBM, PGM, PPM, X bitmap: known by its content)\n"
    "is read as its pixels, one cell each, in its own width and height (or as PICTURE\n"
    "scales and dithers it); its code list is NAMEConv.txt; an animation's frames all go\n"
    "into one header.\n"
    "With --decode, reads each file NAME that it writes (a code list, C header, X bitmap,\n"
    "PBM, PNG, LVGL image source or file, or with --size a bin file) or a picture and\n"
    "prints its drawing instead ('*' a set cell).\n"
    "A NAME of - is standard input: its drawing's code list line goes to standard output and\n"
    "no file is written (messages call it <stdin>); name a file called - as ./-.\n"
    "\n";

}  // namespace

std::string UsageSynopsis() {
  const auto writes = [](const FontKindInfo& kind) { return kind.write != nullptr; };
  const auto takesApart = [](const FontKindInfo& kind) { return kind.write == nullptr; };
  const auto headers = [](const FontKindInfo& kind) { return kind.definesCNames; };
  return kUsageStart +
         ("       glyphcast-convert --font --to " + FontKindsWhere(writes, "|") +
          "\n                         [--range R] [--range-from FILE]... [--pixels N|--points N]\n"
          "                         [--hinting H] [--spacing N] [--cell WxH] [--prefix P]\n"
          "                         [--output-dir DIR] [--watch] [--] FOLDER...\n"
          "       glyphcast-convert --font --to " +
          FontKindsWhere(takesApart, "|") +
          " [--range R] [--range-from FILE]...\n"
          "                         [--pixels N|--points N] [--hinting H] [--output-dir DIR]\n"
          "                         [--] FONT...\n"
          "       glyphcast-convert --c-names [--prefix P] [--to KIND] [--] NAME...\n"
          "       glyphcast-convert --c-names [--prefix P] --font --to " +
          FontKindsWhere(headers, "|") +
          " [--] FOLDER...\n"
          "       glyphcast-convert --list-kinds\n") +
         kUsageWhat;
}

const char* const kUsageNotes =
    "\n"
    "A batch looks at all its NAMEs first. A NAME that is the code list file of another\n"
    "NAME (an earlier output, as in a second run over *.txt) is passed over with a note.\n"
    "A drawing whose output would replace another drawing of the batch, or the output of\n"
    "an earlier NAME, is not converted (status 1). A file named twice is converted once.\n"
    "A code list file is on the disk before it is reported created, so that it survives a\n"
    "power cut; a batch waits for the disk once for many files.\n"
    "A drawing may hold at most 32767 characters: its cells, each blank before a cell of\n"
    "its row, and one row end per row; reading stops as soon as it has more. Blanks at the\n"
    "end of a row count for nothing and are read to the row's end, however many there are.\n"
    "\n"
    "Example: printf ' *\\n**\\n' | glyphcast-convert -    prints [0,1,2,1,1,3]\n"
    "\n"
    "Exit status: 0 all converted (or decoded), 1 some failed, 2 usage error,\n"
    "3 stopped at an illegal character (later NAMEs are not converted),\n"
    "128 + the signal's number when stopped by Ctrl-C, SIGTERM or SIGHUP (after the\n"
    "drawing under way).\n";

std::string Printable(std::string_view line) {
  // Mostly every byte is printable ASCII: such a line is shown as it is (a batch shows one for
  // every drawing).
  if (std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    return std::string(line);
  }
  std::string printable;
  printable.reserve(line.size());
  const auto escape = [&](unsigned char byte) {
    const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                          static_cast<char>('0' + ((byte >> 3) & 7)),
                          static_cast<char>('0' + (byte & 7))};
    printable.append(octal, sizeof octal);
  };
  while (!line.empty()) {
    const auto byte = static_cast<unsigned char>(line[0]);
    char32_t character = 0;
    std::size_t length = 1;
    Utf8Decoder::Next(line, true, character, length);
    // A byte that is not UTF-8 (a lone 0x9B is a terminal's CSI where the locale is Latin-1)
    // and the C1 controls (U+0080 to U+009F, which some terminals obey in UTF-8) are escaped
    // byte by byte, as control characters are.
    const bool broken = byte >= 0x80 && length == 1;
    // The bidirectional controls turn the rest of a line around on a terminal that obeys them.
    const bool bidirectional = (character >= 0x202A && character <= 0x202E) ||
                               (character >= 0x2066 && character <= 0x2069);
    if (broken || (character >= 0x80 && character <= 0x9F) || bidirectional) {
      for (std::size_t at = 0; at < length; ++at) escape(static_cast<unsigned char>(line[at]));
    } else if (byte >= 0x20 && byte != 0x7F) {
      printable.append(line.substr(0, length));
    } else if (byte == '\n') {
      printable += "\\n";
    } else if (byte == '\t') {
      printable += "\\t";
    } else if (byte == '\r') {
      printable += "\\r";
    } else {
      escape(byte);
    }
    line.remove_prefix(length);
  }
  return printable;
}

std::string BytesToTerminalMessage(std::string_view kind) {
  const std::string program(kProgram), name(kind);
  return program + ": not writing the bytes of a " + name +
         " file to a terminal; redirect standard output to a file (" + program + " --to " + name +
         " - >out." + name + ")";
}

std::string OutOfMemoryMessage() { return "Out of memory; nothing more was done"; }

std::string VersionLine() { return std::string(kProgram) + " " + kVersion; }

std::string UsageErrorMessage(std::string_view mistake) {
  return std::string(kProgram) + ": " + std::string(mistake) + "\nTry '" + std::string(kProgram) +
         " --help'.\n";
}

std::string UnknownOptionMistake(std::string_view option, std::string_view nearest) {
  std::string text = "unknown option " + Quoted(option);
  if (!nearest.empty()) text += "; did you mean " + Quoted(nearest) + "?";
  return text;
}

std::string MissingValueMistake(std::string_view option, std::string_view placeholder,
                                std::string_view next) {
  const std::string name(option);
  return name + " needs its " + std::string(placeholder) + ": " + Quoted(next) +
         " is an option (write " + name + "=VALUE for a value that starts with -)";
}

std::string FontKindWithoutFontMistake(std::string_view kind) {
  return "--to " + std::string(kind) + " is for fonts: add --font";
}

std::string OutputKindWithFontMistake(std::string_view kind) {
  return "--to " + std::string(kind) + " converts drawings, not fonts: leave out --font";
}

std::string StoppedMessage(int signal) {
  const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : nullptr;
#ifdef SIGHUP
  if (signal == SIGHUP) name = "SIGHUP";
#endif
  return std::string(kProgram) + ": stopped by " +
         (name != nullptr ? std::string(name) : "signal " + std::to_string(signal)) +
         "; the NAMEs not reported above were not converted";
}

std::string UnknownKindMistake(std::string_view kind) {
  std::string kinds;
  for (const OutputKindInfo& known : OutputKinds()) {
    kinds += kinds.empty() ? "" : ", ";
    kinds += known.name;
  }
  return "--to takes one of " + kinds + (kind.empty() ? std::string() : ", not " + Quoted(kind));
}

std::string UnknownFontKindMistake(std::string_view kind) {
  std::string kinds;
  for (const FontKindInfo& known : FontKinds()) {
    kinds += kinds.empty() ? "" : ", ";
    kinds += known.name;
  }
  return "--to with --font takes one of " + kinds +
         (kind.empty() ? std::string() : ", not " + Quoted(kind));
}

std::string BadRangeMistake(std::string_view range) {
  return "--range takes code points and ranges of them, such as 0x20-0x7E,0x2190-0x21FF, not " +
         Quoted(range);
}

std::string BadPixelsMistake(std::string_view option, std::string_view value) {
  return std::string(option) + " takes a whole number from 1 to 65535, not " + Quoted(value);
}

std::string BadHintingMistake(std::string_view hinting) {
  return "--hinting takes normal, light, auto or none, not " + Quoted(hinting);
}

std::string BadSpacingMistake(std::string_view spacing) {
  return "--spacing takes the blank columns after each glyph, 0 to 255, not " + Quoted(spacing);
}

std::string BadCellMistake(std::string_view cell) {
  return "--cell takes WIDTHxHEIGHT in pixels, such as 8x16, not " + Quoted(cell);
}

std::string BadThresholdMistake(std::string_view threshold) {
  std::string text = "--threshold takes the luma below which a pixel is set, 0 to 255, not ";
  text += Quoted(threshold);
  return text;
}

std::string BadColorsMistake(std::string_view colors) {
  std::string text = "--colors takes the set and the blank cells' colours as #RRGGBB,#RRGGBB, not ";
  text += Quoted(colors);
  return text;
}

std::string BadDitherMistake(std::string_view method) {
  return "--dither takes floyd-steinberg, atkinson, bayer2, bayer4, bayer8 or none, not " +
         Quoted(method);
}

std::string BadScaledSizeMistake(std::string_view option, std::string_view size) {
  return std::string(option) + " takes WIDTHxHEIGHT in pixels, each 1 to 32767, such as 128x64, " +
         "not " + Quoted(size);
}

std::string ScaledTooLargeMistake(std::string_view option, std::size_t width, std::size_t height,
                                  std::size_t largest) {
  return std::string(option) + " " + std::to_string(width) + "x" + std::to_string(height) +
         " has more than " + GroupedNumber(largest) + " cells";
}

std::string BadFilterMistake(std::string_view filter) {
  return "--filter takes box or nearest, not " + Quoted(filter);
}

std::string BadScaleMistake(std::string_view scale) {
  std::string text = "--scale takes the pixels of a cell's side, 1 to 64, not ";
  text += Quoted(scale);
  return text;
}

std::string BadFlipMistake(std::string_view flip) {
  std::string text = "--flip takes h (mirrored) or v (upside down), not ";
  text += Quoted(flip);
  return text;
}

std::string BadRotationMistake(std::string_view turn) {
  std::string text = "--rotate takes a clockwise turn of 90, 180 or 270 degrees, not ";
  text += Quoted(turn);
  return text;
}

std::string BadColumnsMistake(std::string_view columns) {
  std::string text = "--columns takes a number of pictures a row, 1 to 4096, not ";
  text += Quoted(columns);
  return text;
}

namespace {

// The names of the kinds for which `has` holds, in the table's order, joined by ", ".
std::string KindsWhere(bool OutputKindInfo::*has) {
  std::string names;
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (!(kind.*has)) continue;
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

}  // namespace

std::string FontWithoutKindMistake() {
  return "--font needs --to KIND: the font to write (" +
         FontKindsWhere([](const FontKindInfo& kind) { return kind.write != nullptr; }, ", ") +
         ") or " +
         FontKindsWhere([](const FontKindInfo& kind) { return kind.write == nullptr; }, " or ");
}

std::string FontPrefixMistake() {
  return "--prefix is for the fonts that are C headers (" +
         FontKindsWhere([](const FontKindInfo& kind) { return kind.definesCNames; }, ", ") + ")";
}

std::string PrefixWithoutCNamesMistake() {
  return "--prefix is for the kinds that define C names (" +
         KindsWhere(&OutputKindInfo::definesCNames) + ")";
}

std::string ColorsWithoutColorKindMistake() {
  return "--colors is for converting into the kinds that take colours (" +
         KindsWhere(&OutputKindInfo::takesColors) + ")";
}

std::string ColorsAlikeMistake(const Colors& colors, std::string_view kind) {
  return "--colors " + ColorText(colors.set) + "," + ColorText(colors.blank) +
         " are one colour in " + std::string(kind) +
         "'s pixels: its set cells could not be told from blank ones";
}

std::string SizeWithoutBitmapMistake() {
  return "--size is for the bitmap kinds (" + KindsWhere(&OutputKindInfo::bitmap) + ")";
}

std::string BadSizeMistake(std::string_view size) {
  return "--size takes WIDTHxHEIGHT in cells, such as 8x16, not " + Quoted(size);
}

std::string BadPrefixMistake(std::string_view prefix) {
  return "--prefix takes the start of a C name (a letter, then letters, digits and single "
         "underscores), not " +
         Quoted(prefix);
}

std::string CannotWriteStandardOutputMessage() {
  return std::string(kProgram) + ": cannot write standard output";
}

std::string CannotWatchMessage(std::string_view reason) {
  return std::string(kProgram) + ": cannot watch: " + std::string(reason);
}

std::string CannotWatchFolderMessage(std::string_view folder, std::string_view reason) {
  return std::string(kProgram) + ": cannot watch the folder " + Quoted(folder) + ": " +
         std::string(reason);
}

std::string DrawingGoneMessage(std::string_view name) {
  return "Drawing file " + Quoted(name) + " is gone; watching for it";
}

std::string FontFileGoneMessage(std::string_view name) {
  return "Font file " + Quoted(name) + " is gone; watching for it";
}

std::string WatchingAgainMessage(std::string_view folder) {
  return "Watching " + Quoted(folder) + " again";
}

std::string CannotWatchAgainMessage(std::string_view folder, std::string_view reason) {
  return "Cannot watch " + Quoted(folder) + " again: " + std::string(reason) +
         "; watching for it to come back";
}

std::string WatchFailureReason(WatchLimit limit, std::string_view description) {
  switch (limit) {
    case WatchLimit::kWatches:
      return "the limit of inotify watches is reached (/proc/sys/fs/inotify/max_user_watches)";
    case WatchLimit::kInstances:
      return "the limit of inotify instances is reached "
             "(/proc/sys/fs/inotify/max_user_instances)";
    case WatchLimit::kNone:
      break;
  }
  return std::string(description);
}

}  // namespace glyphcast
