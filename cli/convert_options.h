#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoder.h"
#include "font_job.h"
#include "output_files.h"
#include "output_rule.h"
#include "preview.h"

namespace glyphcast {

/// The NAME that stands for standard input, as in most command-line tools.
inline constexpr std::string_view kStandardInputArgument = "-";

/// What the arguments of glyphcast-convert ask for.
struct ConvertOptions {
  enum class Action {
    kConvert,
    kDecode,
    kPreview,
    kSheet,
    kWatch,
    kFont,
    kCNames,
    kListKinds,
    kHelp,
    kVersion
  };
  Action action = Action::kConvert;
  Durability durability = Durability::kDurable;
  // Failures only: no line for each file created.
  bool quiet = false;
  OutputRule output;
  // Pictures instead of conversions, or after each in watch mode; in the characters given, or
  // else as the terminal takes them.
  bool preview = false;
  std::optional<PreviewCharacters> characters;
  // One PNG of all the pictures, in rows of `columns`.
  std::optional<std::string> sheet;
  std::size_t columns = 16;
  std::vector<std::string> names;
  // --to as given, known once --font is or is not.
  std::optional<std::string> kind;
  bool font = false;
  // The font options were given (they need --font); those of a folder of drawings alone
  // (--spacing, --cell).
  bool fontOptions = false;
  bool folderOptions = false;
  // The text files of --range-from, in the order given, read once the arguments are.
  std::vector<std::string> rangeFrom;
  FontJob fontJob;
  bool fontWatch = false;
  // --threshold, --dither, --fit, --resize or --filter was given (they are for pictures, not
  // fonts).
  bool pictureOptions = false;
  bool filterGiven = false;
  // --c-names: the C names of the NAMEs' headers, or with --font of the FOLDERs'.
  bool cNames = false;
  // The options given, by their names, in the order given.
  std::vector<std::string_view> given;

  ConvertOptions();

  /// How bin files' bytes are read: in the size and layout of --size and --to.
  DecodeOptions Decoding() const;
  /// How a picture given as a drawing is read.
  DecodeOptions DrawingDecoding() const;
  /// How pictures are read: the threshold, scaling and dithering.
  PictureReading Pictures() const;
  PreviewCharacters Characters() const;
};

/// How an option takes its value.
enum class OptionValue {
  kNone,
  /// As "--option=VALUE" or as the next argument, which is never another option.
  kRequired,
  /// Only as "--option=VALUE".
  kOptional,
};

/// One option of glyphcast-convert: adding an option is one row of ConvertOptionTable(), which
/// the parser, the help and the hint at a mistyped option all read (as ninja's kLongOptions).
struct OptionInfo {
  /// As typed: "--to".
  std::string_view name;
  /// The one-letter form ('h' for -h), or 0.
  char letter;
  OptionValue value;
  /// What the help calls the value: "KIND".
  std::string_view placeholder;
  /// The help's left column where it is not the option itself ("SHAPE" for the options that
  /// turn the cells).
  std::string_view label;
  /// The help's text of the option, its lines apart by line ends; empty for an option that
  /// another one's line explains.
  std::string_view help;
  /// Takes the option, with its value where it has one (empty when it is missing), into
  /// `options`; returns the mistake of a usage error, or nothing. Null for "--", which ends the
  /// options and which the parser knows itself.
  std::optional<std::string> (*apply)(ConvertOptions& options,
                                      const std::optional<std::string>& value);
};

/// Every option, in the order that the help shows them.
std::span<const OptionInfo> ConvertOptionTable();

/// The option of the table that `argument` names ("--to", "--to=pbm", "-h"), or null.
const OptionInfo* OptionNamed(std::string_view argument);

/// The option that a mistyped `argument` most likely meant ("--threshold" for "--threshhold"),
/// or null where none is close.
const OptionInfo* NearestOption(std::string_view argument);

/// The help's lines of the options, each ending in a line end.
std::string OptionHelp();

/// The whole help text, for --help.
std::string HelpText();

/// Parses `arguments` (the program name excluded) into `options`; returns the mistake of a
/// usage error, or nothing.
std::optional<std::string> ParseConvertArguments(const std::vector<std::string>& arguments,
                                                 ConvertOptions& options);

}  // namespace glyphcast
