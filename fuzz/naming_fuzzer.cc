// Typed names and current directories through the naming procedures, under both rule sets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "failure.h"
#include "naming.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void CheckRules(const std::string& typed, const std::string& current,
                const glyphcast::PathRules& rules) {
  using namespace glyphcast;
  std::string directory, file;
  TrennePfadDatei(typed, directory, file, rules);
  Check(directory + file == typed, "the parts make up the name");
  Check(file.find_first_of(rules.separators) == std::string::npos,
        "the file part has no separator");
  Check(directory.empty() || rules.separators.find(directory.back()) != std::string_view::npos,
        "the directory part ends in a separator");

  const std::string normal = CheckePfadangabe(current, rules);
  const char separator = rules.directorySeparator;
  Check(!normal.empty() && normal.back() == separator, "normalised path ends in a separator");
  Check(normal.find(std::string(2, separator)) == std::string::npos, "no doubled separator");
  Check(!rules.removeQuotes || normal.find('"') == std::string::npos, "quotes removed");
  Check(CheckePfadangabe(normal, rules) == normal, "normalising twice changes nothing");

  if (directory.empty()) directory = normal;
  const std::string output = OutputName(directory, file);
  Check(output.substr(0, directory.size()) == directory, "output starts with the directory");
  Check(EndsWith(output, Extension(file)), "output ends with the extension");
  // "Conv." takes the place of the first dot; without a dot the file part is dropped whole.
  const bool dotted = file.find('.') != std::string::npos;
  Check(output.size() == directory.size() + (dotted ? file.size() + 4 : 5),
        "output adds Conv. in place of the first dot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\0');
  const std::string typed = input.substr(0, split);
  const std::string current = split == std::string::npos ? "" : input.substr(split + 1);
  try {
    CheckRules(typed, current, glyphcast::kWindowsRules);
    CheckRules(typed, current, glyphcast::kPosixRules);
  } catch (const glyphcast::Failure& failure) {
    Check(failure.number() == glyphcast::OverflowNumber(), "only an overflow may fail");
    Check(typed.size() > 32767 || current.size() > 32767, "overflow of a short name");
  }
  return 0;
}
