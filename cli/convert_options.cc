/*
 * Turns the command line into a ConvertOptions. ParseConvertArguments walks the arguments in
 * order, looks each option up in the table kOptions and calls its handler, which checks the value
 * and stores it or returns the mistake as text. A handler judges little beyond its own value; what
 * depends on several options, such as the kind that --to names, waits for CheckTogether, which
 * runs once after the last argument and hands over to ParseFont or CheckCNames where those apply.
 * The help text and the suggestion for a mistyped option are built from the same table, so a new
 * row reaches all of them.
 */
#include "convert_options.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "c_names.h"
#include "cli_messages.h"
#include "colors.h"
#include "font.h"
#include "font_kinds.h"
#include "output_kinds.h"
#include "shape.h"
#include "terminal.h"

namespace glyphcast {

// The handlers of --threshold, --dither, --fit, --resize and --filter write through
// `output.pictures->` without a test, so the optional must hold a value before any argument is
// read.
ConvertOptions::ConvertOptions() { output.pictures = PictureReading{}; }

DecodeOptions ConvertOptions::Decoding() const {
  // While the format is still the code list, which names no bitmap layout to read by, the bytes
  // count as rows with the most significant bit leftmost. Any other format lends the layout of its
  // own kind.
  return {output.size,
          output.format == OutputRule::Format::kCodeList ? BitmapLayout::kRowsMsbFirst
                                                         : KindOf(output.format).layout,
          Pictures()};
}

// Passes on the picture settings alone: --size and --to do not reach this reading, whose other
// fields keep the defaults of DecodeOptions.
DecodeOptions ConvertOptions::DrawingDecoding() const {
  DecodeOptions decoding;
  decoding.picture = Pictures();
  return decoding;
}

// A caller may have emptied `pictures`; the defaults then stand in, so this reading never
// dereferences an empty optional.
PictureReading ConvertOptions::Pictures() const {
  return output.pictures.value_or(PictureReading{});
}

// An explicit --preview=ascii or --preview=unicode wins over the terminal. The terminal is asked
// on each call all the same, since the argument of value_or is evaluated first.
PreviewCharacters ConvertOptions::Characters() const {
  return characters.value_or(TerminalTakesUtf8() ? PreviewCharacters::kUnicode
                                                 : PreviewCharacters::kAscii);
}

namespace {

using Action = ConvertOptions::Action;
using Mistake = std::optional<std::string>;
using Value = std::optional<std::string>;

// A whole number from 1 to `largest`.
std::optional<std::size_t> ParseCount(const std::string& text, std::size_t largest) {
  // std::stoul would throw on text without digits and would accept a sign or leading blanks, so
  // only digits get through. Five of them make at most 99999, which cannot overflow: "00064" is
  // 64, "000064" is refused.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::size_t value = std::stoul(text);
  // Zero is refused here for every caller; Threshold and Spacing, which allow it, test for the
  // exact text "0" first, so "00" is a mistake there.
  if (value == 0 || value > largest) return std::nullopt;
  return value;
}

// "WxH", each from 1 to 32,767 cells.
std::optional<GridSize> ParseSize(const std::string& text) {
  // The split is at the first 'x', and neither side may be empty. "8x8x8" leaves "8x8" as the
  // height, which the digit test below refuses.
  const auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
  GridSize size;
  // Each part travels with a pointer to the field it fills, so width and height go through the
  // same tests.
  for (const auto& [part, value] :
       {std::pair{text.substr(0, x), &size.width}, std::pair{text.substr(x + 1), &size.height}}) {
    if (part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    *value = std::stoul(part);
    // With both sides at most 32767 the product is at most 1,073,676,289, so a caller can multiply
    // them without overflow even in 32 bits.
    if (*value == 0 || *value > 32767) return std::nullopt;
  }
  // Reached only when both parts passed, so a caller never sees a size with one side filled in.
  return size;
}

// Keeps the name unchecked: whether it belongs to the drawings' outputs or to the fonts depends on
// --font, which may still follow. Dereferencing is sound here and in the other handlers of
// required values, because ParseConvertArguments always gives them a value, if need be an empty
// one.
Mistake To(ConvertOptions& options, const Value& name) {
  options.kind = *name;
  return std::nullopt;
}

// Whether the kind takes a size at all is decided in CheckTogether, once --to is resolved.
Mistake Size(ConvertOptions& options, const Value& size) {
  const auto parsed = ParseSize(*size);
  if (!parsed) return BadSizeMistake(*size);
  options.output.size = parsed;
  return std::nullopt;
}

// Sets rather than toggles, so --invert given twice still inverts once.
Mistake Invert(ConvertOptions& options, const Value&) {
  options.output.shape.invert = true;
  return std::nullopt;
}

// Invert, Flip and Rotate fill separate fields, so their order on the command line is not kept.
// Given twice, the last --flip holds.
Mistake Flip(ConvertOptions& options, const Value& flip) {
  const auto parsed = ParseFlip(*flip);
  if (!parsed) return BadFlipMistake(*flip);
  options.output.shape.flip = *parsed;
  return std::nullopt;
}

Mistake Rotate(ConvertOptions& options, const Value& turn) {
  const auto parsed = ParseRotation(*turn);
  if (!parsed) return BadRotationMistake(*turn);
  options.output.shape.rotate = *parsed;
  return std::nullopt;
}

// CheckTogether writes the format of --to over this one, whichever of the two options came first.
Mistake CArray(ConvertOptions& options, const Value&) {
  options.output.format = OutputRule::Format::kCArray;
  return std::nullopt;
}

// Only the spelling is checked here. Whether the chosen kind defines C names to put the prefix on
// is known only after the last argument.
Mistake Prefix(ConvertOptions& options, const Value& prefix) {
  if (!ValidCPrefix(*prefix)) return BadPrefixMistake(*prefix);
  options.output.prefix = *prefix;
  return std::nullopt;
}

Mistake OutputDir(ConvertOptions& options, const Value& given) {
  std::string folder = *given;
  // This test must stay ahead of back(), which is undefined on an empty string. An empty value
  // comes from "--output-dir=" or from the option standing last.
  if (folder.empty()) return kNoFolderMistake;
  // The folder is kept with its separator at the end, so a file name can be appended directly:
  // with '/' as separator, "out" becomes "out/" and "out/" stays as it is.
  if (folder.back() != HostRules().directorySeparator) folder += HostRules().directorySeparator;
  options.output.directory = std::move(folder);
  return std::nullopt;
}

Mistake Watch(ConvertOptions& options, const Value&) {
  // Decode makes the mirrored test, so the pair is refused in either order.
  if (options.action == Action::kDecode) return kWatchOrDecodeMistake;
  options.action = Action::kWatch;
  return std::nullopt;
}

Mistake Decode(ConvertOptions& options, const Value&) {
  if (options.action == Action::kWatch) return kWatchOrDecodeMistake;
  options.action = Action::kDecode;
  return std::nullopt;
}

// Leaves `action` alone, because a preview can also accompany --watch and --font; CheckTogether
// makes it an action of its own only when nothing else was asked for.
Mistake Preview(ConvertOptions& options, const Value& characters) {
  options.preview = true;
  // No value means no '=' in the argument: "--preview ascii" previews a drawing named ascii.
  // Characters chosen by an earlier --preview=ascii stay chosen.
  if (!characters) return std::nullopt;
  if (*characters == "ascii") {
    options.characters = PreviewCharacters::kAscii;
  } else if (*characters == "unicode") {
    options.characters = PreviewCharacters::kUnicode;
  } else {
    // An empty value, from "--preview=", ends up here too.
    return UnknownOptionMistake("--preview=" + *characters);
  }
  return std::nullopt;
}

Mistake Threshold(ConvertOptions& options, const Value& threshold) {
  // ParseCount starts at 1, so 0 is let in by hand; 255 passes and 256 is refused.
  const auto parsed =
      *threshold == "0" ? std::optional<std::size_t>(0) : ParseCount(*threshold, 255);
  if (!parsed) return BadThresholdMistake(*threshold);
  options.output.pictures->threshold = static_cast<unsigned>(*parsed);
  // Notes that a picture option was given, whatever its value, so that ParseFont can refuse it
  // even where the value equals the default.
  options.pictureOptions = true;
  return std::nullopt;
}

// The methods of --dither, by name.
constexpr std::pair<std::string_view, Dither> kDitherNames[] = {
    {"none", Dither::kNone},         {"floyd-steinberg", Dither::kFloydSteinberg},
    {"atkinson", Dither::kAtkinson}, {"bayer2", Dither::kBayer2},
    {"bayer4", Dither::kBayer4},     {"bayer8", Dither::kBayer8},
};

Mistake DitherOption(ConvertOptions& options, const Value& method) {
  for (const auto& [name, dither] : kDitherNames) {
    if (*method == name) {
      options.output.pictures->dither = dither;
      options.pictureOptions = true;
      return std::nullopt;
    }
  }
  // Names match whole and in lower case only; nothing has been stored when none does.
  return BadDitherMistake(*method);
}

// --fit or --resize (`scaling`), named `option`, of the size `size`.
Mistake Scaled(ConvertOptions& options, const Value& size, Scaling scaling,
               std::string_view option) {
  // The same option may be repeated, and its last size holds; only a mix of --fit and --resize is
  // refused, in either order.
  if (options.output.pictures->scaling != Scaling::kNone &&
      options.output.pictures->scaling != scaling) {
    return kFitOrResizeMistake;
  }
  const auto parsed = ParseSize(*size);
  if (!parsed) return BadScaledSizeMistake(option, *size);
  // ParseSize bounds each side, not the area, so a size that passes it can still exceed the grid's
  // limit. The product itself cannot overflow.
  if (parsed->width * parsed->height > kMaxGridCells) {
    return ScaledTooLargeMistake(option, parsed->width, parsed->height, kMaxGridCells);
  }
  options.output.pictures->scaling = scaling;
  options.output.pictures->size = *parsed;
  options.pictureOptions = true;
  return std::nullopt;
}

Mistake Fit(ConvertOptions& options, const Value& size) {
  return Scaled(options, size, Scaling::kFit, "--fit");
}

Mistake Resize(ConvertOptions& options, const Value& size) {
  return Scaled(options, size, Scaling::kResize, "--resize");
}

Mistake Filter(ConvertOptions& options, const Value& filter) {
  if (*filter == "box") {
    options.output.pictures->filter = ScaleFilter::kBox;
  } else if (*filter == "nearest") {
    options.output.pictures->filter = ScaleFilter::kNearest;
  } else {
    return BadFilterMistake(*filter);
  }
  // The filter stored above cannot tell a default from a choice, so this flag lets CheckTogether
  // refuse --filter without --fit or --resize.
  options.filterGiven = true;
  options.pictureOptions = true;
  return std::nullopt;
}

Mistake UseColors(ConvertOptions& options, const Value& colors) {
  const auto parsed = ParseColors(*colors);
  if (!parsed) return BadColorsMistake(*colors);
  // Stays empty unless --colors is given, which is how the later checks tell a request for colours
  // from the default ones.
  options.output.colors = parsed;
  return std::nullopt;
}

Mistake Scale(ConvertOptions& options, const Value& scale) {
  const auto parsed = ParseCount(*scale, 64);
  if (!parsed) return BadScaleMistake(*scale);
  options.output.picture.scale = static_cast<unsigned>(*parsed);
  return std::nullopt;
}

Mistake NoGrid(ConvertOptions& options, const Value&) {
  options.output.picture.gridLines = false;
  return std::nullopt;
}

Mistake Sheet(ConvertOptions& options, const Value& sheet) {
  // An empty name means that --sheet stood last or was written "--sheet="; an option following it
  // is caught earlier, in ParseConvertArguments.
  if (sheet->empty()) return kNoSheetMistake;
  options.sheet = *sheet;
  return std::nullopt;
}

Mistake Columns(ConvertOptions& options, const Value& columns) {
  const auto parsed = ParseCount(*columns, 4096);
  if (!parsed) return BadColumnsMistake(*columns);
  options.columns = *parsed;
  return std::nullopt;
}

Mistake Labels(ConvertOptions& options, const Value&) {
  options.output.picture.labels = true;
  return std::nullopt;
}

// Only a flag: the kind and the options that go with a font are checked in ParseFont, so --font
// may stand anywhere among the arguments.
Mistake Font(ConvertOptions& options, const Value&) {
  options.font = true;
  return std::nullopt;
}

Mistake Range(ConvertOptions& options, const Value& range) {
  auto parsed = ParseRanges(*range);
  if (!parsed) return BadRangeMistake(*range);
  // A second --range replaces the first, whereas each --range-from adds a file to a list.
  options.fontJob.folder.ranges = std::move(parsed);
  options.fontOptions = true;
  return std::nullopt;
}

Mistake RangeFrom(ConvertOptions& options, const Value& file) {
  if (file->empty()) return kNoRangeFileMistake;
  // The name alone is kept; the file is not opened while the arguments are read.
  options.rangeFrom.push_back(*file);
  options.fontOptions = true;
  return std::nullopt;
}

// --pixels N or --points N: from 1 to 65535, and not both.
Mistake OutlineSizeOf(ConvertOptions& options, const Value& size, std::string_view option,
                      std::optional<unsigned> OutlineSize::*field,
                      std::optional<unsigned> OutlineSize::*other) {
  // `field` and `other` are pointers to members, so one body serves both options: --pixels fills
  // `pixels` and tests `points`, and --points the reverse.
  const auto parsed = ParseCount(*size, 65535);
  if (!parsed) return BadPixelsMistake(option, *size);
  OutlineSize& outline = options.fontJob.outline;
  // Only the other field is tested, so the same option given twice replaces its value instead of
  // failing.
  if (outline.*other) return kPixelsAndPointsMistake;
  // Does not set `fontOptions`, unlike --range: the size also serves --preview, --decode and
  // --sheet, and CheckTogether has a test of its own for it.
  outline.*field = static_cast<unsigned>(*parsed);
  return std::nullopt;
}

Mistake Pixels(ConvertOptions& options, const Value& size) {
  return OutlineSizeOf(options, size, "--pixels", &OutlineSize::pixels, &OutlineSize::points);
}

Mistake Points(ConvertOptions& options, const Value& size) {
  return OutlineSizeOf(options, size, "--points", &OutlineSize::points, &OutlineSize::pixels);
}

// Needs no --pixels or --points beside it here; the choice is simply kept with the outline
// settings.
Mistake HintingOption(ConvertOptions& options, const Value& hinting) {
  constexpr std::pair<std::string_view, Hinting> kHintings[] = {{"normal", Hinting::kNormal},
                                                                {"light", Hinting::kLight},
                                                                {"auto", Hinting::kAuto},
                                                                {"none", Hinting::kNone}};
  for (const auto& [name, value] : kHintings) {
    if (*hinting == name) {
      options.fontJob.outline.hinting = value;
      return std::nullopt;
    }
  }
  return BadHintingMistake(*hinting);
}

Mistake Spacing(ConvertOptions& options, const Value& spacing) {
  const auto parsed = *spacing == "0" ? std::optional<std::size_t>(0) : ParseCount(*spacing, 255);
  if (!parsed) return BadSpacingMistake(*spacing);
  options.fontJob.folder.spacing = static_cast<int>(*parsed);
  options.fontOptions = true;
  // Marks an option that only makes sense when a font is built from drawings; ParseFont refuses it
  // for a kind that has no `write`.
  options.folderOptions = true;
  return std::nullopt;
}

Mistake Cell(ConvertOptions& options, const Value& cell) {
  const auto parsed = ParseSize(*cell);
  // ParseSize lets each side reach 32767, so the narrower limits of a cell come on top: 255x4096
  // passes, 256x8 does not.
  if (!parsed || parsed->width > 255 || parsed->height > 4096) return BadCellMistake(*cell);
  options.fontJob.folder.cell = parsed;
  options.fontOptions = true;
  options.folderOptions = true;
  return std::nullopt;
}

Mistake Quiet(ConvertOptions& options, const Value&) {
  options.quiet = true;
  return std::nullopt;
}

Mistake NoFlush(ConvertOptions& options, const Value&) {
  // Kept in the options and copied into the font job by ParseFont, so it counts for fonts too,
  // before or after --font.
  options.durability = Durability::kNotDurable;
  return std::nullopt;
}

Mistake CNames(ConvertOptions& options, const Value&) {
  // A flag rather than an action, because CheckCNames first has to go through everything that was
  // given.
  options.cNames = true;
  return std::nullopt;
}

Mistake ListKinds(ConvertOptions& options, const Value&) {
  // ParseConvertArguments returns as soon as it sees this action, --help's or --version's, so the
  // checks of CheckTogether never run for them.
  options.action = Action::kListKinds;
  return std::nullopt;
}

Mistake Help(ConvertOptions& options, const Value&) {
  options.action = Action::kHelp;
  return std::nullopt;
}

Mistake Version(ConvertOptions& options, const Value&) {
  options.action = Action::kVersion;
  return std::nullopt;
}

// What each means to the parser: kNone refuses "--option=VALUE", kRequired takes the text after
// '=' or else the next argument, and kOptional takes a value after '=' only.
constexpr auto kNone = OptionValue::kNone;
constexpr auto kRequired = OptionValue::kRequired;
constexpr auto kOptional = OptionValue::kOptional;

// name, letter, value, placeholder, label, help, apply
const OptionInfo kOptions[] = {
    {"--to", 0, kRequired, "KIND", "",
     "what to write for each drawing, instead of the code list file\n"
     "(codes): c-codes (as --c-array), or a bitmap of the cells, rows\n"
     "padded to whole bytes: c-rows (C header, most significant bit the\n"
     "leftmost cell: Adafruit GFX, u8g2 drawBitmap, LVGL), c-rows-lsb\n"
     "(least significant bit leftmost: u8g2 drawXBM), c-pages (pages of\n"
     "8 rows, a byte a column: SSD1306, SH1106, PCD8544), c-pages-msb\n"
     "(the same, the top row in the high bit: MAX7219 through LedControl\n"
     "setColumn); or pixels in colour (--colors): c-rgb565 (uint16_t\n"
     "words, red high: drawRGBBitmap, pushImage), c-rgb565-be (its bytes,\n"
     "high first, as over SPI), c-gray4 (4-bit grey, two a byte, left\n"
     "high: SSD1322, SSD1327); xbm (X bitmap, NAMEConv.xbm), pbm (netpbm P4,\n"
     "NAMEConv.pbm), bin (the c-rows bytes alone, NAMEConv.bin), png (a\n"
     "picture, NAMEConv.png), lvgl (C source of an LVGL image, 1 bit a\n"
     "pixel, for lv_image_set_src: NAMEConv.lvgl.c defining NAME_lvgl; A1,\n"
     "or I1 with --colors; LVGL 8's under LVGL_VERSION_MAJOR < 9), lvgl-bin\n"
     "(LVGL 9's image file, NAMEConv.lvgl.bin)",
     To},
    {"--size", 0, kRequired, "WxH", "",
     "a bitmap's canvas in cells: shorter and missing rows blank, a set cell\n"
     "outside it refused (default: the drawing's own size); --preview draws\n"
     "a drawing on it",
     Size},
    {"--invert", 0, kNone, "", "SHAPE",
     "--invert (set and blank cells swap), --flip h|v (h mirrored, v upside\n"
     "down), --rotate 90|180|270 (clockwise): in that order, on the whole\n"
     "canvas (--size), before any KIND is written; a quarter turn swaps\n"
     "width and height",
     Invert},
    {"--flip", 0, kRequired, "h|v", "", "", Flip},
    {"--rotate", 0, kRequired, "90|180|270", "", "", Rotate},
    {"--c-array", 0, kNone, "", "",
     "write a C header instead of the code list file: NAMEConv.h (with\n"
     "'Conv.h' in place of the first dot and what follows), defining\n"
     "static const uint8_t NAME[] and the constant NAME_length, where\n"
     "NAME is the drawing's name up to its first dot made an identifier",
     CArray},
    {"--prefix", 0, kRequired, "P", "",
     "start every C name of a header with P (font_: font_A, font_A_length),\n"
     "so that drawings of one name in two folders can be included together",
     Prefix},
    {"--output-dir", 0, kRequired, "DIR", "",
     "write the outputs into the folder DIR (made if missing), not beside\n"
     "the drawings",
     OutputDir},
    {"--watch", 0, kNone, "", "",
     "convert each NAME, then again each time it is saved, until\n"
     "interrupted (Ctrl-C); unlike a batch, an illegal character does not\n"
     "stop it; it ends with status 0",
     Watch},
    {"--decode", 0, kNone, "", "",
     "print the drawings of code list files, C headers, X bitmaps and PBM\n"
     "files (also other programs'), and of bin files of --size WxH (in\n"
     "the layout of --to KIND, c-rows by default)",
     Decode},
    {"--preview", 0, kOptional, "", "",
     "print the picture of each NAME (a drawing or any file --decode\n"
     "reads) in half blocks, or with =ascii in '#' and '.' (the default\n"
     "where the locale is not UTF-8); with --watch, after each conversion,\n"
     "and each font written with --font; a glyph's baseline is marked right\n"
     "of its frame ('_' under the row above it)",
     Preview},
    {"--threshold", 0, kRequired, "N", "PICTURE",
     "how a picture's pixels become cells: --fit WxH scales it to fit WxH\n"
     "pixels keeping its aspect, centred (the rest blank), --resize WxH to\n"
     "exactly WxH, by --filter box (default: each pixel the exact average of\n"
     "the area it covers, as ImageMagick's -scale) or nearest (the pixel\n"
     "under its centre); then a pixel is a set cell where its luma (0.2126 R\n"
     "+ 0.7152 G + 0.0722 B of its sRGB values, over white where transparent)\n"
     "is below --threshold N, 0 to 255 (default 128), after --dither adds\n"
     "its error: floyd-steinberg or atkinson (spread along each row left to\n"
     "right), bayer2, bayer4 or bayer8 (ordered), none by default; a PNG\n"
     "that Glyphcast drew reads back exactly",
     Threshold},
    {"--dither", 0, kRequired, "METHOD", "", "", DitherOption},
    {"--fit", 0, kRequired, "WxH", "", "", Fit},
    {"--resize", 0, kRequired, "WxH", "", "", Resize},
    {"--filter", 0, kRequired, "box|nearest", "", "", Filter},
    {"--colors", 0, kRequired, "FG,BG", "",
     "the colours of the set and blank cells, each #RRGGBB, for the kinds\n"
     "that take colours (default: black set cells on white)",
     UseColors},
    {"--scale", 0, kRequired, "N", "", "a PNG cell's side in pixels, 1 to 64 (default 8)", Scale},
    {"--no-grid", 0, kNone, "", "",
     "no line between the cells of a PNG (drawn at scales of 4 and more)", NoGrid},
    {"--sheet", 0, kRequired, "OUT.png", "",
     "draw the pictures of all NAMEs in one PNG file, in the order given", Sheet},
    {"--columns", 0, kRequired, "N", "", "pictures a row of a sheet (default 16)", Columns},
    {"--labels", 0, kNone, "", "",
     "each picture of a sheet with its name (a glyph's code point) under it,\n"
     "the slot beyond its own canvas grey",
     Labels},
    {"--font", 0, kNone, "", "",
     "make one font of each FOLDER of glyph drawings, each named by its\n"
     "code point (U+0041.txt), with font.properties for its settings in\n"
     "BDF's words (FONT_ASCENT 14, U+0020 DWIDTH 4): FOLDERConv.KIND beside\n"
     "the folder; --to bdf (BDF 2.1), gfx (Adafruit GFX header), psf (Linux\n"
     "console, PSF2), hex (GNU Unifont), u8g2 (u8g2 font header), u8x8\n"
     "(u8x8 font header of 8x8 tiles: a monospace font, codes to 255), cfb\n"
     "(C source of a Zephyr frame buffer font: monospace, codes to 255, a\n"
     "height of whole bytes), lvgl (LVGL 8 and 9 C font, FOLDERConv.lvgl.c),\n"
     "lvgl-bin (LVGL binary font for lv_binfont_create); a FONT file (as --to drawings reads) in "
     "place\n"
     "of a FOLDER is written straight as KIND, FONTConv.KIND, --range applied\n"
     "(--spacing and --cell refused); --to drawings takes each FONT file\n"
     "(BDF, PSF, hex, its own gfx, u8g2 and u8x8 headers and cfb sources,\n"
     "LVGL fonts, and what FreeType reads: TrueType, OpenType and more, at\n"
     "--pixels N)\n"
     "apart into a new folder FONTConv of drawings; with --watch,\n"
     "each font is made again whenever one of its glyphs or its\n"
     "font.properties is saved, or its FONT file",
     Font},
    {"--range", 0, kRequired, "R", "",
     "the glyphs to take, as 0x20-0x7E,0x2190-0x21FF, and no other; one with\n"
     "no drawing falls back to DEFAULT_CHAR where the range holds it, and is\n"
     "named in a note",
     Range},
    {"--range-from", 0, kRequired, "FILE", "",
     "the glyphs of every character of the UTF-8 text FILE (a strings table,\n"
     "a source file; its controls left out) besides those of --range; given\n"
     "again for more files; the characters a font file lacks are named in a\n"
     "note",
     RangeFrom},
    {"--pixels", 0, kRequired, "N", "",
     "the size of an outline font (TrueType, OpenType, WOFF, Type 1), drawn\n"
     "by FreeType one bit a pixel: N pixels per em (1 to 65535), or with\n"
     "--points N, N points at 141 dpi (as fontconvert); one of them is\n"
     "needed for an outline font, with --font (any --to) and with --preview,\n"
     "--decode and --sheet; a bitmap font (PCF) is read at its strike of N\n"
     "pixels, or its first",
     Pixels},
    {"--points", 0, kRequired, "N", "", "", Points},
    {"--hinting", 0, kRequired, "H", "",
     "how FreeType fits an outline font's glyphs to the pixels: normal (the\n"
     "font's own hints for one bit a pixel, TrueType's interpreter of\n"
     "version 35; the default), light (FreeType's light hinting), auto\n"
     "(FreeType's auto-hinter, as lv_font_conv) or none",
     HintingOption},
    {"--spacing", 0, kRequired, "N", "",
     "blank columns after a glyph without an advance of its own (default 1)", Spacing},
    {"--cell", 0, kRequired, "WxH", "",
     "a monospace font: every glyph W pixels apart, the line H high", Cell},
    {"--list-kinds", 0, kNone, "", "",
     "print every kind, a line each: its family (output for --to, font for\n"
     "--font --to, input for what is read), name, output (NAMEConv.h) and\n"
     "what it is, apart by tabs",
     ListKinds},
    {"--c-names", 0, kNone, "", "",
     "print every C name (array, constant, include guard) that the header of\n"
     "each NAME would define (of --to KIND, c-codes by default, with --prefix\n"
     "P), or with --font --to KIND of each FOLDER: the NAME, a tab and the C\n"
     "name, a line each; nothing is read or written",
     CNames},
    {"--quiet", 0, kNone, "", "", "print failures only, not the files created (for build logs)",
     Quiet},
    {"--no-flush", 0, kNone, "", "",
     "do not wait for each code list file to reach the disk: faster, but\n"
     "after a power cut a file reported created may be missing, old or\n"
     "empty (for throw-away outputs)",
     NoFlush},
    {"--help", 'h', kNone, "", "", "show this help and exit", Help},
    {"--version", 'V', kNone, "", "", "show the version and exit", Version},
    {"--", 0, kNone, "", "", "end of options; every later argument is a NAME", nullptr},
};

// The option's name in `argument`: all of it up to an '=' where there is one.
std::string_view NameIn(std::string_view argument) {
  // Without an '=' find returns npos, and substr then takes the whole argument. "--size=8x8" gives
  // "--size".
  return argument.substr(0, argument.find('='));
}

// Whether `argument` is taken as an option rather than as a NAME.
bool LooksLikeOption(std::string_view argument) {
  // A '-' alone is a NAME, the one for standard input, and so is an empty argument. "--" is long
  // enough and is found in the table.
  return argument.size() >= 2 && argument[0] == '-';
}

// Whether the argument `next` after an option that needs a value is another option, which is
// never taken as the value: "--sheet --labels" names no sheet. A value that starts with "--" is
// given as "--option=VALUE"; one that starts with a single '-' ("-1", "-dir") is taken, unless
// it is one of the options of one letter.
bool IsAnotherOption(std::string_view next) {
  // Searching backwards from position 0 compares the start only. Unknown options count too, so a
  // mistyped one is not swallowed as a value.
  if (next.rfind("--", 0) == 0) return true;
  // With the letters in the table, "-h" and "-V" are options here, while "-1" can be a value.
  return next.size() == 2 && next[0] == '-' &&
         std::any_of(std::begin(kOptions), std::end(kOptions),
                     [&](const OptionInfo& option) { return option.letter == next[1]; });
}

// The edits (a byte put in, taken out or changed, or two side by side swapped) that make `from`
// into `to`.
std::size_t EditDistance(std::string_view from, std::string_view to) {
  // One column more than `to` has letters: column 0 stands for its empty start.
  const std::size_t width = to.size() + 1;
  // Three rows of the table of distances between the starts of both: two before the current.
  std::vector<std::size_t> rows(3 * width);
  // From nothing to the first j letters of `to` takes j insertions.
  for (std::size_t j = 0; j < width; ++j) rows[j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    // The rows are used in a ring, and (i + 1) % 3 is the same slot as (i - 2) % 3. For i = 4 the
    // current row is 1, the one above 0 and the one two above 2.
    std::size_t* row = &rows[(i % 3) * width];
    const std::size_t* above = &rows[((i - 1) % 3) * width];
    const std::size_t* twoAbove = &rows[((i + 1) % 3) * width];
    // Turning the first i letters of `from` into nothing takes i deletions.
    row[0] = i;
    for (std::size_t j = 1; j < width; ++j) {
      // In order: take a letter out, put one in, or change one, which costs nothing when both
      // letters are the same.
      row[j] = std::min(
          {above[j] + 1, row[j - 1] + 1, above[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1)});
      // Two neighbours swapped cost one edit instead of two, so "--fnot" is one away from
      // "--font". The tests for i > 1 and j > 1 keep the indices from going below zero and the
      // third row from being read before it is filled.
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        row[j] = std::min(row[j], twoAbove[j - 2] + 1);
      }
    }
  }
  // The last row computed sits in slot from.size() % 3; for an empty `from` that is the first row,
  // whose end is the length of `to`.
  return rows[(from.size() % 3) * width + to.size()];
}

// The font conversion that `options` asks for, once all arguments are read; returns the mistake
// of a usage error, or nothing.
Mistake ParseFont(ConvertOptions& options) {
  // Unlike drawings, which have the code list, fonts have no default kind.
  if (!options.kind) return FontWithoutKindMistake();
  options.fontJob.kind = FontKindNamed(*options.kind);
  if (options.fontJob.kind == nullptr) {
    // A kind of the drawings' outputs is there without --font.
    if (KindNamed(*options.kind) != nullptr) return OutputKindWithFontMistake(*options.kind);
    // Neither table knows the name. A name that the drawings' outputs know has its own message
    // above, which points at --font instead.
    return UnknownFontKindMistake(*options.kind);
  }
  // Fonts are made once, or, with --watch, again on every save.
  options.fontWatch = options.action == Action::kWatch;
  // A font kind without `write` makes no font that could be written again on a save, so it cannot
  // be watched.
  if (options.fontWatch && options.fontJob.kind->write == nullptr) return kFontAloneMistake;
  // With --watch, --preview shows each font as it is written.
  if ((options.action != Action::kConvert && !options.fontWatch) ||
      (options.preview && !options.fontWatch) || options.sheet || options.output.size ||
      options.pictureOptions || options.output.colors ||
      options.output.format != OutputRule::Format::kCodeList || options.output.shape.Changes() ||
      !options.output.picture.gridLines || options.output.picture.labels ||
      options.output.picture.scale != PictureStyle{}.scale) {
    // --to never reaches `output.format` on this path, so a format other than the code list comes
    // from --c-array. An action other than kConvert or kWatch at this point is --decode.
    return kFontAloneMistake;
  }
  if (!options.output.prefix.empty() && !options.fontJob.kind->definesCNames)
    return FontPrefixMistake();
  // Such a kind builds no font out of a folder, so --spacing and --cell have nothing to act on.
  if (options.fontJob.kind->write == nullptr && options.folderOptions) return kFontAloneMistake;
  if (std::find(options.names.begin(), options.names.end(), kStandardInputArgument) !=
      options.names.end()) {
    // A font is made from a folder or a font file by name, so '-' among the names is refused.
    return kFontAloneMistake;
  }
  // Copied only now, after all arguments, so that --output-dir, --prefix and --no-flush count
  // wherever they stand.
  options.fontJob.outputDirectory = options.output.directory;
  options.fontJob.prefix = options.output.prefix;
  options.fontJob.durability = options.durability;
  // Must come after `fontWatch` is set, since it overwrites the kWatch that tells a watched font
  // from one made once.
  options.action = Action::kFont;
  return std::nullopt;
}

// The kind whose C names --c-names asks for, once all arguments are read; returns the mistake of
// a usage error, or nothing.
Mistake CheckCNames(ConvertOptions& options) {
  // Goes by the names recorded while parsing rather than by the stored values, so an option that
  // was given its default value is refused as well. "--" is recorded too and must be let through.
  for (const std::string_view given : options.given) {
    if (given != "--c-names" && given != "--to" && given != "--prefix" && given != "--font" &&
        given != "--c-array" && given != "--") {
      return kCNamesAloneMistake;
    }
  }
  options.action = Action::kCNames;
  // Finds the kind as ParseFont does, but fills in only the kind and the prefix of the job,
  // because nothing is written.
  if (options.font) {
    if (!options.kind) return FontWithoutKindMistake();
    options.fontJob.kind = FontKindNamed(*options.kind);
    if (options.fontJob.kind == nullptr) {
      if (KindNamed(*options.kind) != nullptr) return OutputKindWithFontMistake(*options.kind);
      return UnknownFontKindMistake(*options.kind);
    }
    if (!options.output.prefix.empty() && !options.fontJob.kind->definesCNames)
      return FontPrefixMistake();
    options.fontJob.prefix = options.output.prefix;
    return std::nullopt;
  }
  // The header of the codes by default, as --c-array writes it.
  options.output.format = OutputRule::Format::kCArray;
  // An explicit --to takes the place of the C header format just set, whether or not --c-array was
  // given.
  if (options.kind) {
    const OutputKindInfo* kind = KindNamed(*options.kind);
    if (kind == nullptr) {
      // The name is right but belongs to fonts, so the message points at the absent --font instead
      // of calling the kind unknown.
      if (FontKindNamed(*options.kind) != nullptr) return FontKindWithoutFontMistake(*options.kind);
      return UnknownKindMistake(*options.kind);
    }
    options.output.format = kind->format;
  }
  // Has to follow the lookup above, as it asks about the format finally chosen.
  if (!options.output.prefix.empty() && !KindOf(options.output.format).definesCNames)
    return PrefixWithoutCNamesMistake();
  return std::nullopt;
}

// Whether --to, --size and the rest fit together, once all arguments are read; returns the
// mistake of a usage error, or nothing.
Mistake CheckTogether(ConvertOptions& options) {
  // Comes first, so without any NAME this is the mistake reported, whatever else does not fit
  // together.
  if (options.names.empty()) return kNoNameMistake;
  // Must stay ahead of the test for --font: with both given, CheckCNames lists the font's C names,
  // while ParseFont would set up a job that writes the font.
  if (options.cNames) return CheckCNames(options);
  if (options.font) return ParseFont(options);
  if (options.fontOptions) return kFontOptionWithoutFontMistake;
  // An outline font's size is for a font file read: made into a font, shown or listed.
  if (options.fontJob.outline.given() && options.action != Action::kDecode &&
      !(options.preview && options.action == Action::kConvert) && !options.sheet) {
    // `action` is still kConvert for --preview and --sheet here, as it changes only further down;
    // that is why the condition looks at the flags. --preview together with --watch does not
    // qualify.
    return kOutlineOptionsMistake;
  }
  if (options.kind) {
    const OutputKindInfo* kind = KindNamed(*options.kind);
    if (kind == nullptr) {
      // A font's kind, without --font.
      if (FontKindNamed(*options.kind) != nullptr) return FontKindWithoutFontMistake(*options.kind);
      return UnknownKindMistake(*options.kind);
    }
    // Every KindOf(options.output.format) below relies on this having run; before it, --c-array is
    // all that can have changed the format.
    options.output.format = kind->format;
  }
  if (options.action == Action::kWatch &&
      std::find(options.names.begin(), options.names.end(), kStandardInputArgument) !=
          options.names.end()) {
    // Only a file can be saved again, so '-' has nothing to wait for.
    return kWatchStandardInputMistake;
  }
  if (options.preview && options.action == Action::kDecode) return kPreviewOrDecodeMistake;
  if (options.output.shape.Changes() && (options.action == Action::kDecode || options.sheet))
    return kShapeNotHereMistake;
  if (options.output.picture.labels && !options.sheet) return kLabelsWithoutSheetMistake;
  // The scaling is compared only now because --filter may stand before the --fit or --resize that
  // it belongs to.
  if (options.filterGiven && options.Pictures().scaling == Scaling::kNone)
    return kFilterWithoutScalingMistake;
  if (options.sheet) {
    // At this point an action other than kConvert is --watch or --decode.
    if (options.action != Action::kConvert || options.preview) return kSheetAloneMistake;
    options.action = Action::kSheet;
  }
  // With --watch the action stays kWatch, and `preview` remains set to say that each conversion is
  // shown as well.
  if (options.preview && options.action == Action::kConvert) options.action = Action::kPreview;
  if (options.action == Action::kDecode || options.action == Action::kPreview ||
      options.action == Action::kSheet) {
    // There --size and a bitmap kind's --to tell the size and layout of a bin file's bytes.
    if (!options.output.directory.empty() || options.output.format == OutputRule::Format::kCArray)
      return kDecodeWritesNoFileMistake;
  }
  // Where files are read or shown, a size goes with any format; where they are written, it needs a
  // kind that is a bitmap, so --size without --to is refused unless the default kind is one.
  if (options.output.size && options.action != Action::kDecode &&
      options.action != Action::kPreview && options.action != Action::kSheet &&
      !KindOf(options.output.format).bitmap)
    return SizeWithoutBitmapMistake();
  if (!options.output.prefix.empty() && !KindOf(options.output.format).definesCNames)
    return PrefixWithoutCNamesMistake();
  // Colours are written, never read: --decode, --preview and --sheet draw the cells alone.
  if (options.output.colors &&
      (!KindOf(options.output.format).takesColors ||
       (options.action != Action::kConvert && options.action != Action::kWatch)))
    return ColorsWithoutColorKindMistake();
  // Two colours that are one pixel value in the kind leave nothing to tell set cells from blank
  // ones: the header would read back as no drawing.
  if (auto* const value = KindOf(options.output.format).pixelValue;
      options.output.colors && value != nullptr &&
      value(options.output.colors->set) == value(options.output.colors->blank)) {
    // The colours need not be equal to meet here: a 16-bit or 4-bit pixel tells fewer colours
    // apart than #RRGGBB, so two close ones can share a value. Kinds without `pixelValue` skip the
    // test.
    return ColorsAlikeMistake(*options.output.colors, KindOf(options.output.format).name);
  }
  return std::nullopt;
}

}  // namespace

// The span refers to the static table itself, so it stays valid as long as the program runs.
std::span<const OptionInfo> ConvertOptionTable() { return kOptions; }

// A long name must match whole, up to any '='; there are no abbreviations. A letter matches only
// an argument of exactly two characters, so neither "-hV" nor "-h=x" is found. The pointer goes
// into the static table and is null when nothing matches.
const OptionInfo* OptionNamed(std::string_view argument) {
  const std::string_view name = NameIn(argument);
  for (const OptionInfo& option : kOptions) {
    if (option.name == name) return &option;
    if (option.letter != 0 && argument.size() == 2 && argument[0] == '-' &&
        argument[1] == option.letter) {
      return &option;
    }
  }
  return nullptr;
}

const OptionInfo* NearestOption(std::string_view argument) {
  // A letter alone ("-x") is too short to be a likely slip for any one option.
  if (argument.size() <= 2) return nullptr;
  // Options are lower case: "--HELP" is "--help" typed with the caps lock on.
  std::string name(NameIn(argument));
  // std::tolower is undefined for negative values, which a plain char above 127 may have, hence
  // the cast to unsigned char first.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const OptionInfo* nearest = nullptr;
  std::size_t best = 0;
  for (const OptionInfo& option : kOptions) {
    if (option.name == "--") continue;
    const std::size_t distance = EditDistance(name, option.name);
    // A slip or two, and no more than a third of the option's own letters ("--frob" is not
    // "--font").
    const std::size_t letters = option.name.size() - 2;
    // Two edits need an option of at least six letters and one edit at least three. "--clumns" is
    // one edit from "--columns" (3 against 7) and is offered; "--too" is one edit from "--to" (3
    // against 2) and is not.
    if (distance > 2 || distance * 3 > letters) continue;
    // Strictly smaller, so among equally near options the first in the table wins.
    if (nearest == nullptr || distance < best) {
      nearest = &option;
      best = distance;
    }
  }
  return nearest;
}

std::string OptionHelp() {
  // The texts start in the column after the widest of the usual labels; a wider one is followed
  // by two blanks.
  constexpr std::size_t kLabelWidth = 15;
  std::string help;
  for (const OptionInfo& option : kOptions) {
    // An option with an empty help text, such as --flip or --dither, is described in the text of
    // another row and gets no line of its own.
    if (option.help.empty()) continue;
    std::string label(option.label);
    // A row with a label of its own, SHAPE or PICTURE, stands for a group of options; the others
    // show their letter, name and placeholder, as in "-h, --help" or "--to KIND".
    if (label.empty()) {
      if (option.letter != 0) {
        label += '-';
        label += option.letter;
        label += ", ";
      }
      label += option.name;
      if (!option.placeholder.empty()) {
        label += ' ';
        label += option.placeholder;
      }
    }
    help += "  ";
    help += label;
    // Label and blanks together fill 15 columns: "--to KIND" has 9 characters and gets 6 blanks.
    // "--output-dir DIR" has 16, so its text simply starts two blanks later.
    help.append(label.size() + 2 > kLabelWidth ? 2 : kLabelWidth - label.size(), ' ');
    for (std::string_view text = option.help;;) {
      const auto end = text.find('\n');
      help += text.substr(0, end);
      help += '\n';
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
      // Further lines of a text begin in column 17, counted from 0: the two blanks before the
      // label and the 15 of its field. The last line leaves the loop above and so adds no trailing
      // blanks.
      help.append(2 + kLabelWidth, ' ');
    }
  }
  return help;
}

std::string HelpText() { return UsageSynopsis() + OptionHelp() + kUsageNotes; }

// Returns nothing when the arguments make sense, else the text of the first mistake found. On a
// mistake `options` keeps what the earlier arguments stored, so it is not fit for use.
std::optional<std::string> ParseConvertArguments(const std::vector<std::string>& arguments,
                                                 ConvertOptions& options) {
  bool optionsEnded = false;
  for (auto at = arguments.begin(); at != arguments.end(); ++at) {
    const std::string& argument = *at;
    // After "--" even an argument such as "--help" is a NAME.
    if (optionsEnded || !LooksLikeOption(argument)) {
      options.names.push_back(argument);
      continue;
    }
    const OptionInfo* option = OptionNamed(argument);
    const bool hasValue = argument.find('=') != std::string::npos;
    // An option of no value that is given one is none of the options.
    if (option == nullptr || (hasValue && option->value == OptionValue::kNone)) {
      // A known option that was wrongly given a value, as "--quiet=yes", is reported whole and
      // without a suggestion, since its name is not misspelt.
      const OptionInfo* nearest = option == nullptr ? NearestOption(argument) : nullptr;
      return UnknownOptionMistake(argument, nearest != nullptr ? nearest->name : "");
    }
    // Only the row of "--" has no handler, so this test must come before the call of `apply`
    // below.
    if (option->apply == nullptr) {
      options.given.push_back(option->name);
      optionsEnded = true;
      continue;
    }
    // Stays empty for an option without a value and for an optional one without '=', which the
    // handler can tell from a value that is an empty text.
    Value value;
    if (hasValue) {
      // Cuts at the first '=', so "--output-dir=a=b" names the folder "a=b". This form skips the
      // test for another option and can therefore pass a value that starts with "--".
      value = argument.substr(argument.find('=') + 1);
    } else if (option->value == OptionValue::kRequired) {
      // Missing at the end, the value is empty, which each option's own mistake names.
      value.emplace();
      if (std::next(at) != arguments.end()) {
        if (IsAnotherOption(*std::next(at))) {
          return MissingValueMistake(option->name, option->placeholder, *std::next(at));
        }
        // Moves the loop's own iterator, so the value is not read again as a NAME on the next
        // round.
        value = *++at;
      }
    }
    // Records the long name from the table, even for "-h", without any value; CheckCNames compares
    // against these names.
    options.given.push_back(option->name);
    // The first mistake ends the reading, so one that stands before --help is still reported.
    if (auto mistake = option->apply(options, value)) return mistake;
    // Help, version and the kinds answer at once, whatever else is wrong with the arguments.
    if (options.action == Action::kHelp || options.action == Action::kVersion ||
        options.action == Action::kListKinds) {
      // Skips CheckTogether, which would otherwise ask for a NAME.
      return std::nullopt;
    }
  }
  return CheckTogether(options);
}

}  // namespace glyphcast
