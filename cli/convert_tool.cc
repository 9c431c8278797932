#include "convert_tool.h"

#include <ostream>

#include "code_list_reader.h"
#include "convert.h"
#include "messages.h"
#include "version.h"

namespace glyphcast {
namespace {

constexpr const char* kUsage =
    "Usage: glyphcast-convert [--] NAME...\n"
    "       glyphcast-convert --decode [--] NAME...\n"
    "Converts each text drawing NAME (blank = empty cell, '*' = set cell) into a code list\n"
    "file, NAME with 'Conv.' in place of its first dot, as the Glyphcast window does.\n"
    "With --decode, reads each code list file NAME and prints its drawing instead.\n"
    "\n"
    "  --decode    print the drawings of code list files\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "  --          end of options; every later argument is a NAME\n"
    "\n"
    "Exit status: 0 all converted (or decoded), 1 some failed, 2 usage error,\n"
    "3 stopped at an illegal character (later NAMEs are not converted).\n";

int Decode(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
           FileSystem& fileSystem) {
  int status = kAllConverted;
  for (const std::string& name : names) {
    try {
      out << DecodeCodeListFile(fileSystem, name);
      out.flush();
    } catch (const Failure& failure) {
      err << FailureMessage(failure.number(), failure.description()) << '\n';
      status = kSomeFailed;
    }
  }
  return status;
}

}  // namespace

int RunConvertTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   FileSystem& fileSystem) {
  std::vector<std::string> names;
  bool optionsEnded = false;
  bool decode = false;
  for (const std::string& argument : arguments) {
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      names.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--decode") {
      decode = true;
    } else if (argument == "--help") {
      out << kUsage;
      return kAllConverted;
    } else if (argument == "--version") {
      out << "glyphcast-convert " << kVersion << '\n';
      return kAllConverted;
    } else {
      err << "glyphcast-convert: unknown option '" << argument << "'\n" << kUsage;
      return kUsageError;
    }
  }
  if (names.empty()) {
    err << "glyphcast-convert: no NAME given\n" << kUsage;
    return kUsageError;
  }

  if (decode) return Decode(names, out, err, fileSystem);

  int status = kAllConverted;
  for (const std::string& name : names) {
    const Outcome outcome = Convert(name, fileSystem);
    if (std::holds_alternative<Converted>(outcome)) {
      out << MessageFor(outcome) << '\n';
    } else if (std::holds_alternative<Failure>(outcome)) {
      err << MessageFor(outcome) << '\n';
      status = kSomeFailed;
    } else {
      const auto& illegal = std::get<IllegalCharacter>(outcome);
      err << MessageFor(outcome) << '\n'
          << name << ':' << illegal.row << ':' << illegal.column << ": "
          << IllegalCharacterExplanation(illegal.character) << '\n';
      return kIllegalCharacterStop;
    }
    // Each line reaches a pipe as soon as its conversion is done.
    out.flush();
  }
  return status;
}

}  // namespace glyphcast
