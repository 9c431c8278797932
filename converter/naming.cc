#include "naming.h"

#include "failure.h"
#include "text.h"

namespace glyphcast {
namespace {

void CheckLength(std::string_view name) {
  // Cheap test first: a name of at most 32,767 bytes cannot have more characters.
  if (name.size() > kMaxLength && CharacterCount(name) > kMaxLength) {
    throw Failure(OverflowNumber(), "Name has more than 32767 characters");
  }
}

}  // namespace

void TrennePfadDatei(std::string_view sGesamt, std::string& sPfad, std::string& sDatei,
                     const PathRules& rules) {
  CheckLength(sGesamt);
  const auto last = sGesamt.find_last_of(rules.separators);
  // Copy through temporaries so that sGesamt may alias one of the outputs.
  std::string path, file;
  if (last == std::string_view::npos) {
    file = sGesamt;
  } else {
    path = sGesamt.substr(0, last + 1);
    file = sGesamt.substr(last + 1);
  }
  sPfad = std::move(path);
  sDatei = std::move(file);
}

std::string CheckePfadangabe(std::string_view sPfad, const PathRules& rules) {
  CheckLength(sPfad);
  // Quotes go before separators collapse, so "\"\" becomes a single "\".
  std::string path;
  path.reserve(sPfad.size() + 1);
  for (char c : sPfad) {
    if (rules.removeQuotes && c == '"') continue;
    if (c == rules.directorySeparator && !path.empty() && path.back() == c) continue;
    path += c;
  }
  if (path.empty() || path.back() != rules.directorySeparator) path += rules.directorySeparator;
  return path;
}

std::string Dateiname(std::string_view sDatei) {
  CheckLength(sDatei);
  const auto dot = sDatei.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(sDatei.substr(0, dot));
}

std::string Extension(std::string_view sDatei) {
  CheckLength(sDatei);
  const auto dot = sDatei.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(sDatei.substr(dot + 1));
}

std::string OutputName(std::string_view directory, std::string_view file) {
  return std::string(directory) + Dateiname(file) + "Conv." + Extension(file);
}

OutputPlace OutputNameFor(std::string_view typed, std::string_view current,
                          const PathRules& rules) {
  OutputPlace place;
  std::string file;
  TrennePfadDatei(typed, place.directory, file, rules);
  // A directory the user typed is kept as typed; only the current directory is normalised.
  if (place.directory.empty()) place.directory = CheckePfadangabe(current, rules);
  place.name = OutputName(place.directory, file);
  return place;
}

bool InCurrentDirectory(std::string_view typed, const PathRules& rules) {
  std::string directory, file;
  TrennePfadDatei(typed, directory, file, rules);
  return directory.empty();
}

}  // namespace glyphcast
