#pragma once

#include <string>
#include <vector>

namespace glyphcast {

/// What Windows command-line tools do with their arguments, since cmd.exe leaves wildcards to
/// them: an argument holding "*" or "?" becomes the names of the files of its folder that match
/// it (the folder part kept as typed), sorted by name regardless of case; one that matches no
/// file stays as typed. Folders are never matched. Windows names cannot hold "*" or "?", so no
/// name is taken for a pattern by mistake.
std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments);

}  // namespace glyphcast
