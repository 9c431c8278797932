/*
 * Replaces each wildcard argument, in its place, by the sorted results of one Win32 file search,
 * and keeps the argument itself when that search yields nothing.
 */
#include "wildcards.h"

#include <windows.h>

#include <algorithm>

#include "windows_text.h"

namespace glyphcast {
namespace {

// The names of the files matching `pattern`, with the pattern's folder part in front.
std::vector<std::string> Matches(const std::string& pattern) {
  const std::size_t separator = pattern.find_last_of("\\/:");
  const std::string folder =
      separator == std::string::npos ? std::string() : pattern.substr(0, separator + 1);
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW(Widen(pattern).c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  // A failed search looks the same as no match to the caller.
  if (search == INVALID_HANDLE_VALUE) return {};
  // The opening call has already filled in the first match, so it is handled before asking for the
  // next.
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The search promises no order; this one ignores case and does not depend on the locale.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
  });
  std::vector<std::string> matches;
  for (const std::wstring& name : names) matches.push_back(folder + Narrow(name));
  return matches;
}

}  // namespace

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments) {
  std::vector<std::string> expanded;
  for (const std::string& argument : arguments) {
    std::vector<std::string> matches;
    // Without this test, a plain name would come back in the disk's spelling, not as typed.
    if (argument.find_first_of("*?") != std::string::npos) matches = Matches(argument);
    if (matches.empty()) {
      expanded.push_back(argument);
    } else {
      expanded.insert(expanded.end(), matches.begin(), matches.end());
    }
  }
  return expanded;
}

}  // namespace glyphcast
