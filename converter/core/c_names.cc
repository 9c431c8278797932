#include "c_names.h"

#include <cstdint>
#include <cstdio>

#include "reserved_c_names.h"

namespace glyphcast {
namespace {

bool IdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string CIdentifierFor(std::string_view file, std::string_view prefix) {
  const std::string_view base = file.substr(0, file.find('.'));
  // Words of letters and digits, joined by single underscores: C++ reserves every name with two
  // underscores in a row, and C those that start with one; "_length" is added to the name.
  std::string identifier;
  bool gap = false;
  for (const char c : base) {
    if (!IdentifierByte(c) || c == '_') {
      gap = true;
      continue;
    }
    if (gap && !identifier.empty()) identifier += '_';
    gap = false;
    identifier += c;
  }
  if (identifier.empty()) identifier = "glyph";
  std::string named = std::string(prefix) + identifier;
  if ((named[0] >= '0' && named[0] <= '9') || ReservedCName(named)) {
    return std::string(prefix) + "glyph_" + identifier;
  }
  return named;
}

bool ValidCPrefix(std::string_view prefix) {
  if (prefix.empty()) return true;
  const char first = prefix[0];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
  for (std::size_t i = 1; i < prefix.size(); ++i) {
    if (!IdentifierByte(prefix[i]) || (prefix[i] == '_' && prefix[i - 1] == '_')) return false;
  }
  return true;
}

std::string CGuardFor(std::string_view identifier) {
  std::string guard(kCGuardBefore);
  guard += identifier;
  guard += kCGuardAfter;
  return guard;
}

std::string CHeaderCommentStart(std::string_view what) {
  constexpr std::string_view kBefore = "/* ", kAfter = " of the drawing '";
  std::string start;
  start.reserve(kBefore.size() + what.size() + kAfter.size());
  start.append(kBefore).append(what).append(kAfter);
  return start;
}

std::string COnceName(std::string_view kind, std::string_view content) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : content) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return "glyphcast_" + std::string(kind) + "_" + hex;
}

std::string CommentSafe(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string safe;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // Printable ASCII only, so that no line break reaches the comment; no backslash, which
    // before a line end would splice the next line into it; no '%', the escape itself; neither
    // "*/", which would end the comment, nor "/*", which a reader takes for one of its own (a
    // GFX table's "/* U+0041 (none) */") and compilers warn of.
    const bool commentEnd = byte == '/' && i > 0 && name[i - 1] == '*';
    const bool commentStart = byte == '*' && i > 0 && name[i - 1] == '/';
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '%' && !commentEnd &&
        !commentStart) {
      safe += static_cast<char>(byte);
    } else {
      safe += '%';
      safe += kHex[byte >> 4];
      safe += kHex[byte & 15];
    }
  }
  return safe;
}

}  // namespace glyphcast
