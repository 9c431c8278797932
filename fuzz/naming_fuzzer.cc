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

// Fails only as the procedures may: with an overflow, for a name past the limit.
void CheckFailure(const glyphcast::Failure& failure, const std::string& typed,
                  const std::string& current) {
  Check(failure.number() == glyphcast::OverflowNumber(), "only an overflow may fail");
  Check(typed.size() > 32767 || current.size() > 32767, "overflow of a short name");
}

void CheckRules(const std::string& typed, const std::string& current,
                const glyphcast::PathRules& rules) {
  using namespace glyphcast;
  std::string directory, file;
  if (auto split = TrennePfadDatei(typed, directory, file, rules); !split) {
    return CheckFailure(split.error(), typed, current);
  }
  Check(directory + file == typed, "the parts make up the name");
  Check(file.find_first_of(rules.separators) == std::string::npos,
        "the file part has no separator");
  Check(directory.empty() || rules.separators.find(directory.back()) != std::string_view::npos,
        "the directory part ends in a separator");

  const auto normalised = CheckePfadangabe(current, rules);
  if (!normalised) return CheckFailure(normalised.error(), typed, current);
  const std::string& normal = *normalised;
  const char separator = rules.directorySeparator;
  Check(!normal.empty() && normal.back() == separator, "normalised path ends in a separator");
  Check(normal.find(std::string(2, separator)) == std::string::npos, "no doubled separator");
  Check(!rules.removeQuotes || normal.find('"') == std::string::npos, "quotes removed");
  const auto twice = CheckePfadangabe(normal, rules);
  Check(twice && *twice == normal, "normalising twice changes nothing");

  if (directory.empty()) directory = normal;
  const auto output = OutputName(directory, file);
  if (!output) return CheckFailure(output.error(), typed, current);
  const auto extension = Extension(file);
  Check(extension.has_value(), "an extension of a name that has an output");
  Check(output->substr(0, directory.size()) == directory, "output starts with the directory");
  Check(EndsWith(*output, *extension), "output ends with the extension");
  // "Conv." takes the place of the first dot; without a dot the file part is dropped whole.
  const bool dotted = file.find('.') != std::string::npos;
  Check(output->size() == directory.size() + (dotted ? file.size() + 4 : 5),
        "output adds Conv. in place of the first dot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\0');
  const std::string typed = input.substr(0, split);
  const std::string current = split == std::string::npos ? "" : input.substr(split + 1);
  CheckRules(typed, current, glyphcast::kWindowsRules);
  CheckRules(typed, current, glyphcast::kPosixRules);
  return 0;
}
