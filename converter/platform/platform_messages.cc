#include "platform_messages.h"

#include "messages.h"

namespace glyphcast {

std::string InputFailureDescription(InputStep step, std::string_view noun, std::string_view name,
                                    std::string_view reason) {
  std::string text = step == InputStep::kOpen ? "Cannot open " : "Cannot read ";
  text += noun;
  text += ' ';
  text += Quoted(name);
  text += ": ";
  text += reason;
  return text;
}

std::string OutputFailureDescription(OutputStep step, std::string_view name,
                                     std::string_view reason, std::string_view noun) {
  const std::string what = std::string(noun) + ' ';
  if (step == OutputStep::kMakeDurable) {
    return Capitalized(what) + Quoted(name) +
           " is in place but may not survive a power cut: " + std::string(reason);
  }
  const char* verb = step == OutputStep::kCreate  ? "Cannot create "
                     : step == OutputStep::kWrite ? "Cannot write "
                                                  : "Cannot replace ";
  return verb + what + Quoted(name) + ": " + std::string(reason);
}

std::string FolderFailureDescription(std::string_view name, std::string_view reason) {
  return "Cannot create the folder " + Quoted(name) + ": " + std::string(reason);
}

std::string ForeignLinkReason(long long owner) {
  return "it is a symbolic link of user " + std::to_string(owner) +
         ", who owns neither this program's process nor the file it leads to; not followed";
}

std::string MadeFromReason(std::string_view source) {
  return "it is the file " + Quoted(source) + " that it is made from, which it would replace";
}

std::string ChangedWhileOpenedReason() {
  return "its name was changed to lead elsewhere while it was being opened; nothing was written";
}

std::string UnknownErrorText(int number) { return "Windows error " + std::to_string(number); }

std::string CurrentDirectoryFailureDescription(std::string_view reason) {
  return "Cannot determine the current directory: " + std::string(reason);
}

std::string FileTooLargeDescription(std::string_view noun, std::string_view name,
                                    std::size_t limit) {
  std::string text = Capitalized(std::string(noun));
  text += ' ';
  text += Quoted(name);
  text += " is larger than ";
  text += std::to_string(limit);
  text += " bytes, more than --decode reads";
  return text;
}

}  // namespace glyphcast
