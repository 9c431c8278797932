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
// Not keywords, but macros: those that common compilers predefine in their GNU modes (gcc's
// default -std=gnu17 defines linux and unix as 1) and those of the C and C++ standard headers
// that a firmware source is likely to include beside the array (<stddef.h>, <stdio.h>,
// <stdlib.h>, <stdint.h>, <stdbool.h>, <errno.h>, <limits.h>, <assert.h>, <stdarg.h>,
// <iso646.h>, <complex.h>, <math.h>, <setjmp.h>, <signal.h>, <locale.h>, <time.h>); an array of
// such a name would not compile there.
constexpr std::string_view kMacros[] = {
    // Predefined by gcc and clang outside strict ISO modes.
    "linux",
    "unix",
    "i386",
    "sun",
    "sparc",
    "mips",
    "vax",
    "pdp11",
    "i860",
    "ns32000",
    "m68k",
    // <stddef.h>, <stdio.h>, <stdlib.h>
    "NULL",
    "offsetof",
    "EOF",
    "BUFSIZ",
    "FILENAME_MAX",
    "FOPEN_MAX",
    "L_tmpnam",
    "TMP_MAX",
    "SEEK_SET",
    "SEEK_CUR",
    "SEEK_END",
    "stdin",
    "stdout",
    "stderr",
    "EXIT_SUCCESS",
    "EXIT_FAILURE",
    "RAND_MAX",
    "MB_CUR_MAX",
    "_IOFBF",
    "_IOLBF",
    "_IONBF",
    // <stdbool.h>, <errno.h>, <assert.h>, <stdarg.h>, <setjmp.h>
    "bool",
    "true",
    "false",
    "errno",
    "EDOM",
    "ERANGE",
    "EILSEQ",
    "assert",
    "NDEBUG",
    "static_assert",
    "va_start",
    "va_arg",
    "va_end",
    "va_copy",
    "setjmp",
    // <stdalign.h>, <stdnoreturn.h>, <complex.h>, <iso646.h>
    "alignas",
    "alignof",
    "noreturn",
    "complex",
    "imaginary",
    "I",
    "and",
    "and_eq",
    "bitand",
    "bitor",
    "compl",
    "not",
    "not_eq",
    "or",
    "or_eq",
    "xor",
    "xor_eq",
    // <math.h>, <signal.h>, <locale.h>, <time.h>
    "HUGE_VAL",
    "INFINITY",
    "NAN",
    "SIG_DFL",
    "SIG_ERR",
    "SIG_IGN",
    "SIGABRT",
    "SIGFPE",
    "SIGILL",
    "SIGINT",
    "SIGSEGV",
    "SIGTERM",
    "LC_ALL",
    "LC_COLLATE",
    "LC_CTYPE",
    "LC_MONETARY",
    "LC_NUMERIC",
    "LC_TIME",
    "CLOCKS_PER_SEC",
    // <limits.h>
    "CHAR_BIT",
    "SCHAR_MIN",
    "SCHAR_MAX",
    "UCHAR_MAX",
    "CHAR_MIN",
    "CHAR_MAX",
    "MB_LEN_MAX",
    "SHRT_MIN",
    "SHRT_MAX",
    "USHRT_MAX",
    "INT_MIN",
    "INT_MAX",
    "UINT_MAX",
    "LONG_MIN",
    "LONG_MAX",
    "ULONG_MAX",
    "LLONG_MIN",
    "LLONG_MAX",
    "ULLONG_MAX",
};

// <stdint.h> defines every name of these forms: INT8_MAX, UINT_LEAST16_MAX, INTPTR_MIN, ...
bool StdintMacro(std::string_view name) {
  for (const std::string_view prefix : {"INT", "UINT"}) {
    if (name.rfind(prefix, 0) != 0) continue;
    for (const std::string_view end : {"_MAX", "_MIN", "_C"}) {
      if (name.size() > end.size() && name.substr(name.size() - end.size()) == end) return true;
    }
  }
  return name == "PTRDIFF_MAX" || name == "PTRDIFF_MIN" || name == "SIZE_MAX" ||
         name == "SIG_ATOMIC_MAX" || name == "SIG_ATOMIC_MIN" || name == "WCHAR_MAX" ||
         name == "WCHAR_MIN" || name == "WINT_MAX" || name == "WINT_MIN";
}

// A name is printed into the header's comment only as printable ASCII, without a backslash (a
// backslash before a line end splices lines) and without '%', which escapes the rest as %XX; so
// no comment end, line splice or trigraph-free surprise can form from a name.
std::string CommentSafe(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string safe;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const bool commentEnd = byte == '/' && i > 0 && name[i - 1] == '*';
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '%' && !commentEnd) {
      safe += static_cast<char>(byte);
    } else {
      safe += '%';
      safe += kHex[byte >> 4];
      safe += kHex[byte & 15];
    }
  }
  return safe;
}

bool IdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The number of codes in a comma-joined list of one-digit codes.
std::size_t CodeCount(std::string_view codeList) { return (codeList.size() + 1) / 2; }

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
  const std::string named = std::string(prefix) + identifier;
  const auto known = [&](const auto& names) {
    return std::find(std::begin(names), std::end(names), named) != std::end(names);
  };
  if ((named[0] >= '0' && named[0] <= '9') || known(kKeywords) || known(kMacros) ||
      StdintMacro(named)) {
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
  return "GLYPHCAST_" + std::string(identifier) + "_H";
}

std::string CHeaderCommentStart(std::string_view what) {
  std::string start = "/* ";
  start += what;
  start += " of the drawing '";
  return start;
}

std::string CHeaderOpening(std::string_view identifier, std::string_view what,
                           std::string_view source, std::string_view lineEnd) {
  const std::string guard = CGuardFor(identifier);
  const std::string end(lineEnd);
  std::string opening =
      CHeaderCommentStart(what) + CommentSafe(source) + "', made by glyphcast-convert. */" + end;
  opening += "#ifndef " + guard + end + "#define " + guard + end + end;
  opening += "#include <stdint.h>" + end + end;
  // Where the data goes: define GLYPHCAST_STORAGE before including, e.g. as PROGMEM on AVR or
  // __attribute__((section(".glyphs"))).
  opening += "#ifndef GLYPHCAST_STORAGE" + end + "#define GLYPHCAST_STORAGE" + end + "#endif" + end;
  // A unit that uses only some of its glyphs is not warned of the others.
  opening += "#ifndef GLYPHCAST_UNUSED" + end + "#if defined(__GNUC__) || defined(__clang__)" +
             end + "#define GLYPHCAST_UNUSED __attribute__((unused))" + end + "#else" + end +
             "#define GLYPHCAST_UNUSED" + end + "#endif" + end + "#endif" + end + end;
  opening += "static const uint8_t " + std::string(identifier) +
             "[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {" + end;
  return opening;
}

std::string CArrayHeader(std::string_view codeList, std::string_view identifier,
                         std::string_view source, std::string_view lineEnd) {
  const std::string id(identifier), end(lineEnd);
  std::string header = CHeaderOpening(identifier, kCodesDescription, source, lineEnd);
  header.reserve(header.size() + codeList.size() + codeList.size() / 32 + 64);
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
