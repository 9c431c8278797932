#include "convert_tool.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "batch.h"
#include "batch_plan.h"
#include "code_list_file.h"
#include "code_list_reader.h"
#include "convert.h"
#include "messages.h"
#include "version.h"
#include "watch.h"

namespace glyphcast {
namespace {

constexpr const char* kUsage =
    "Usage: glyphcast-convert [--c-array] [--output-dir DIR] [--no-flush] [--] NAME...\n"
    "       glyphcast-convert --watch [--c-array] [--output-dir DIR] [--] NAME...\n"
    "       glyphcast-convert --decode [--] NAME...\n"
    "Converts each text drawing NAME (blank = empty cell, '*' = set cell) into a code list\n"
    "file, NAME with 'Conv.' in place of its first dot, as the Glyphcast window does.\n"
    "With --decode, reads each code list file NAME and prints its drawing instead.\n"
    "A NAME of - is standard input: its drawing's code list line goes to standard output and\n"
    "no file is written (messages call it <stdin>); name a file called - as ./-.\n"
    "\n"
    "  --c-array      write a C header instead of the code list file: NAMEConv.h (with\n"
    "                 'Conv.h' in place of the first dot and what follows), defining\n"
    "                 static const unsigned char NAME[] and the constant NAME_length, where\n"
    "                 NAME is the drawing's name up to its first dot made an identifier\n"
    "  --output-dir DIR  write the outputs into the folder DIR, not beside the drawings\n"
    "  --watch        convert each NAME, then again each time it is saved, until\n"
    "                 interrupted (Ctrl-C); unlike a batch, an illegal character does not\n"
    "                 stop it; it ends with status 0\n"
    "  --decode       print the drawings of code list files\n"
    "  --no-flush     do not wait for each code list file to reach the disk: faster, but\n"
    "                 after a power cut a file reported created may be missing, old or\n"
    "                 empty (for throw-away outputs)\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  --             end of options; every later argument is a NAME\n"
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
    "3 stopped at an illegal character (later NAMEs are not converted).\n";

// The NAME that stands for standard input, as in most command-line tools.
constexpr std::string_view kStandardInputArgument = "-";

int UsageError(std::ostream& err, const std::string& mistake) {
  err << "glyphcast-convert: " << mistake << "\nTry 'glyphcast-convert --help'.\n";
  return kUsageError;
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

int ConvertAll(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
               FileSystem& fileSystem, Durability durability, const OutputRule& rule) {
  // The batch as a whole first: which of its files are the same, and which outputs are its own
  // files or each other's.
  std::vector<std::string> files;
  for (const std::string& name : names) {
    if (name != kStandardInputArgument) files.push_back(name);
  }
  const std::vector<BatchStep> steps = PlanBatch(files, fileSystem, HostRules(), rule);
  Batch batch(out, err, fileSystem, durability, rule);
  auto step = steps.begin();
  for (const std::string& name : names) {
    bool goOn = true;
    if (name == kStandardInputArgument) {
      goOn = batch.ConvertStandardInput();
    } else {
      switch (step->action) {
        case BatchStep::Action::kConvert:
          goOn = batch.Convert(name);
          break;
        case BatchStep::Action::kSameAsEarlier:
          break;
        case BatchStep::Action::kPassOver:
          batch.Note(PassedOverNote(name, step->other));
          break;
        case BatchStep::Action::kRefuse:
          batch.Refuse(*step->refusal);
          break;
      }
      ++step;
    }
    if (!goOn) break;
  }
  return batch.Finish();
}

// What the arguments ask for.
struct Options {
  enum class Action { kConvert, kDecode, kWatch, kHelp, kVersion };
  Action action = Action::kConvert;
  Durability durability = Durability::kDurable;
  OutputRule output;
  std::vector<std::string> names;
};

// Parses the arguments into `options`; returns the mistake of a usage error, or nothing.
std::optional<std::string> Parse(const std::vector<std::string>& arguments, Options& options) {
  bool optionsEnded = false;
  constexpr std::string_view kOutputDir = "--output-dir";
  for (auto at = arguments.begin(); at != arguments.end(); ++at) {
    const std::string& argument = *at;
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options.names.push_back(argument);
    } else if (argument == "--c-array") {
      options.output.format = OutputRule::Format::kCArray;
    } else if (argument.rfind(kOutputDir, 0) == 0 &&
               (argument.size() == kOutputDir.size() || argument[kOutputDir.size()] == '=')) {
      std::string folder;
      if (argument.size() > kOutputDir.size()) {
        folder = argument.substr(kOutputDir.size() + 1);
      } else if (++at != arguments.end()) {
        folder = *at;
      } else {
        return "--output-dir needs a folder";
      }
      if (folder.empty()) return "--output-dir needs a folder";
      if (folder.back() != HostRules().directorySeparator) folder += HostRules().directorySeparator;
      options.output.directory = folder;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--decode") {
      if (options.action == Options::Action::kWatch)
        return "--watch and --decode exclude each other";
      options.action = Options::Action::kDecode;
    } else if (argument == "--watch") {
      if (options.action == Options::Action::kDecode)
        return "--watch and --decode exclude each other";
      options.action = Options::Action::kWatch;
    } else if (argument == "--no-flush") {
      options.durability = Durability::kNotDurable;
    } else if (argument == "--help" || argument == "-h") {
      // Help and version answer at once, whatever else is wrong with the arguments.
      options.action = Options::Action::kHelp;
      return std::nullopt;
    } else if (argument == "--version" || argument == "-V") {
      options.action = Options::Action::kVersion;
      return std::nullopt;
    } else {
      return "unknown option '" + argument + "'";
    }
  }
  if (options.names.empty()) return "no NAME given";
  if (options.action == Options::Action::kWatch &&
      std::find(options.names.begin(), options.names.end(), kStandardInputArgument) !=
          options.names.end()) {
    return "--watch watches files: standard input (-) cannot be watched";
  }
  if (options.action == Options::Action::kDecode &&
      (options.output.format != OutputRule::Format::kCodeList ||
       !options.output.directory.empty())) {
    return "--decode writes no file: it takes neither --c-array nor --output-dir";
  }
  return std::nullopt;
}

}  // namespace

int RunConvertTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   FileSystem& fileSystem) {
  Options options;
  if (const auto mistake = Parse(arguments, options)) return UsageError(err, *mistake);
  int status = kAllConverted;
  switch (options.action) {
    case Options::Action::kHelp:
      out << kUsage;
      break;
    case Options::Action::kVersion:
      out << "glyphcast-convert " << kVersion << '\n';
      break;
    case Options::Action::kDecode:
      status = Decode(options.names, out, err, fileSystem);
      break;
    case Options::Action::kWatch: {
      int error = 0;
      const auto watcher = HostDirectoryWatcher(error);
      if (watcher == nullptr) {
        err << "glyphcast-convert: cannot watch: " << fileSystem.Describe(error) << '\n';
        status = kSomeFailed;
        break;
      }
      status = RunWatch(options.names, out, err, fileSystem, options.durability, options.output,
                        *watcher);
      break;
    }
    case Options::Action::kConvert:
      status = ConvertAll(options.names, out, err, fileSystem, options.durability, options.output);
      break;
  }
  // A code list that never reached its pipe or file was not delivered, whatever came before.
  if (!out.flush()) {
    err << "glyphcast-convert: cannot write standard output\n";
    if (status == kAllConverted) status = kSomeFailed;
  }
  return status;
}

}  // namespace glyphcast
