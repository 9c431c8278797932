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
    "A NAME of - is standard input: its drawing's code list line goes to standard output and\n"
    "no file is written (messages call it <stdin>); name a file called - as ./-.\n"
    "\n"
    "  --decode    print the drawings of code list files\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "  --          end of options; every later argument is a NAME\n"
    "\n"
    "Example: printf ' *\\n**\\n' | glyphcast-convert -    prints [0,1,2,1,1,3]\n"
    "\n"
    "Exit status: 0 all converted (or decoded), 1 some failed, 2 usage error,\n"
    "3 stopped at an illegal character (later NAMEs are not converted).\n";

// The NAME that stands for standard input, as in most command-line tools.
constexpr std::string_view kStandardInputArgument = "-";

int UsageError(std::ostream& err, const std::string& mistake) {
  err << "glyphcast-convert: " << mistake << "\nTry 'glyphcast-convert --help'.\n";
  return kUsageError;
}

void ReportFailure(std::ostream& err, const Failure& failure) {
  err << FailureMessage(failure.number(), failure.description()) << '\n';
}

// Reports an illegal character of the drawing `name` and returns the status that stops the batch.
int ReportIllegal(std::ostream& err, const std::string& name, const IllegalCharacter& illegal) {
  err << IllegalCharacterMessage(illegal.character) << '\n'
      << name << ':' << illegal.row << ':' << illegal.column << ": "
      << IllegalCharacterExplanation(illegal.character) << '\n';
  return kIllegalCharacterStop;
}

int Decode(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
           FileSystem& fileSystem) {
  int status = kAllConverted;
  for (const std::string& name : names) {
    try {
      out << (name == kStandardInputArgument
                  ? DecodeCodeListFile(fileSystem, kStandardInputName, Source::kStandardInput)
                  : DecodeCodeListFile(fileSystem, name));
      out.flush();
    } catch (const Failure& failure) {
      ReportFailure(err, failure);
      status = kSomeFailed;
    }
  }
  return status;
}

// Converts standard input onto `out`; the code list line is the only thing written there.
int ConvertStandardInputTo(std::ostream& out, std::ostream& err, FileSystem& fileSystem) {
  const StreamOutcome outcome = ConvertStandardInput(fileSystem);
  if (const auto* encoded = std::get_if<Encoded>(&outcome)) {
    out << encoded->line << '\n';
    return kAllConverted;
  }
  if (const auto* failure = std::get_if<Failure>(&outcome)) {
    ReportFailure(err, *failure);
    return kSomeFailed;
  }
  return ReportIllegal(err, kStandardInputName, std::get<IllegalCharacter>(outcome));
}

int ConvertFile(const std::string& name, std::ostream& out, std::ostream& err,
                FileSystem& fileSystem) {
  const Outcome outcome = Convert(name, fileSystem);
  if (std::holds_alternative<Converted>(outcome)) {
    out << MessageFor(outcome) << '\n';
    return kAllConverted;
  }
  if (const auto* failure = std::get_if<Failure>(&outcome)) {
    ReportFailure(err, *failure);
    return kSomeFailed;
  }
  return ReportIllegal(err, name, std::get<IllegalCharacter>(outcome));
}

int ConvertAll(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
               FileSystem& fileSystem) {
  int status = kAllConverted;
  for (const std::string& name : names) {
    const int one = name == kStandardInputArgument ? ConvertStandardInputTo(out, err, fileSystem)
                                                   : ConvertFile(name, out, err, fileSystem);
    if (one == kIllegalCharacterStop) return one;
    if (one != kAllConverted) status = one;
    // Each line reaches a pipe as soon as its conversion is done.
    out.flush();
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
      return UsageError(err, "unknown option '" + argument + "'");
    }
  }
  if (names.empty()) return UsageError(err, "no NAME given");

  int status =
      decode ? Decode(names, out, err, fileSystem) : ConvertAll(names, out, err, fileSystem);
  // A code list that never reached its pipe or file was not delivered, whatever came before.
  if (!out.flush()) {
    err << "glyphcast-convert: cannot write standard output\n";
    if (status == kAllConverted) status = kSomeFailed;
  }
  return status;
}

}  // namespace glyphcast
