#include "c_array.h"

#include <algorithm>
#include <iterator>

namespace glyphcast {
namespace {

// The keywords of C (to C23) and C++ (to C++23): none may name an array in either language.
constexpr std::string_view kKeywords[] = {
    "_Alignas",
    "_Alignof",
    "_Atomic",
    "_BitInt",
    "_Bool",
    "_Complex",
    "_Decimal128",
    "_Decimal32",
    "_Decimal64",
    "_Generic",
    "_Imaginary",
    "_Noreturn",
    "_Static_assert",
    "_Thread_local",
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char16_t",
    "char32_t",
    "char8_t",
    "class",
    "co_await",
    "co_return",
    "co_yield",
    "compl",
    "concept",
    "const",
    "const_cast",
    "consteval",
    "constexpr",
    "constinit",
    "continue",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "typeof",
};
// Not keywords, but macros of the standard headers that a firmware source is likely to include
// beside the array; an array of that name would not compile there.
constexpr std::string_view kMacros[] = {"stdin", "stdout", "stderr", "errno"};

bool IdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The number of codes in a comma-joined list of one-digit codes.
std::size_t CodeCount(std::string_view codeList) { return (codeList.size() + 1) / 2; }

}  // namespace

std::string CIdentifierFor(std::string_view file) {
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
  if (identifier.empty()) return "glyph";
  const auto known = [&](const auto& names) {
    return std::find(std::begin(names), std::end(names), identifier) != std::end(names);
  };
  if ((identifier[0] >= '0' && identifier[0] <= '9') || known(kKeywords) || known(kMacros)) {
    return "glyph_" + identifier;
  }
  return identifier;
}

std::string CArrayHeader(std::string_view codeList, std::string_view identifier,
                         std::string_view source, std::string_view lineEnd) {
  // The name goes into a comment: it must not end it.
  std::string from(source);
  for (std::size_t at; (at = from.find("*/")) != std::string::npos;) from.replace(at, 2, "* /");
  std::string guard = "GLYPHCAST_";
  for (const char c : identifier) guard += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  guard += "_H";
  const std::string id(identifier), end(lineEnd);

  std::string header;
  header.reserve(codeList.size() + codeList.size() / 32 + 256);
  header += "/* The codes of the drawing '" + from + "', made by glyphcast-convert. */" + end;
  header += "#ifndef " + guard + end + "#define " + guard + end + end;
  header += "static const unsigned char " + id + "[] = {" + end;
  // Sixteen codes a line, each line the code list's own text.
  constexpr std::size_t kLine = 2 * 16;
  for (std::size_t at = 0; at < codeList.size(); at += kLine) {
    header += "  ";
    header += codeList.substr(at, kLine);
    header += end;
  }
  header += "};" + end;
  header += "enum { " + id + "_length = " + std::to_string(CodeCount(codeList)) + " };" + end;
  header += end + "#endif" + end;
  return header;
}

}  // namespace glyphcast
