#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphcast {

// The texts of the platform layer: a file that cannot be read, an output that cannot be
// written or is not written, the folders and the current directory.

/// The step of reading that failed.
enum class InputStep { kOpen, kRead };

/// Why a file that must be a regular file cannot be opened: the reason for InputFailureDescription.
inline constexpr const char* kNotRegularFileReason = "not a regular file";

/// "Cannot open drawing file '<name>': <reason>" and the like, `noun` what messages call the file
/// in the middle of a sentence (its reader's message file says: "drawing file", "PNG file").
std::string InputFailureDescription(InputStep step, std::string_view noun, std::string_view name,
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

/// "<Noun> '<name>' is larger than <limit> bytes, more than --decode reads"
std::string FileTooLargeDescription(std::string_view noun, std::string_view name,
                                    std::size_t limit);

}  // namespace glyphcast
