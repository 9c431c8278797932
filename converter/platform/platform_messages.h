#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphcast {

// The texts of the platform layer: a file that cannot be read, an output that cannot be
// written or is not written, the folders and the current directory.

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
  // LVGL's image, as a C source and as a file.
  kLvglImage,
  kLvglImageFile,
  // A font file, a folder of glyph drawings, and the description file in such a folder.
  kFont,
  kFontFolder,
  kFontDescription,
  // A text whose characters a font is to hold (--range-from).
  kCharacterText,
};

/// The step of reading that failed.
enum class InputStep { kOpen, kRead };

/// Why a file that must be a regular file cannot be opened: the reason for InputFailureDescription.
inline constexpr const char* kNotRegularFileReason = "not a regular file";

/// "Cannot open drawing file '<name>': <reason>" and the like.
std::string InputFailureDescription(InputStep step, InputKind kind, std::string_view name,
                                    std::string_view reason);

/// The step of writing an output that failed.
enum class OutputStep {
  kCreate,
  kWrite,
  kReplace,
  /// The new file is in place, but its folder could not be flushed.
  kMakeDurable,
};

/// "Cannot create code list file '<name>': <reason>" and the like, for every output, `noun` what
/// messages call it in the middle of a sentence (its kind's row says: "code list file", "C
/// header"); for kMakeDurable "Code list file '<name>' is in place but may not survive a power
/// cut: <reason>", the noun made a capital.
std::string OutputFailureDescription(OutputStep step, std::string_view name,
                                     std::string_view reason, std::string_view noun);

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

/// "<Kind> '<name>' is larger than <limit> bytes, more than --decode reads"
std::string FileTooLargeDescription(InputKind kind, std::string_view name, std::size_t limit);

/// What messages call a file of `kind` that is read, in the middle of a sentence.
std::string InputNoun(InputKind kind);

}  // namespace glyphcast
