#include "c_header.h"

#include <initializer_list>

namespace glyphcast {
namespace {

// The number of codes in a comma-joined list of one-digit codes.
std::size_t CodeCount(std::string_view codeList) { return (codeList.size() + 1) / 2; }

}  // namespace

std::string CHeaderHooks(std::string_view lineEnd) {
  const std::string end(lineEnd);
  // Where the data goes: define GLYPHCAST_STORAGE before including, e.g. as PROGMEM on AVR or
  // __attribute__((section(".glyphs"))).
  std::string hooks =
      "#ifndef GLYPHCAST_STORAGE" + end + "#define GLYPHCAST_STORAGE" + end + "#endif" + end;
  // A unit that uses only some of its glyphs is not warned of the others.
  hooks += "#ifndef GLYPHCAST_UNUSED" + end + "#if defined(__GNUC__) || defined(__clang__)" + end +
           "#define GLYPHCAST_UNUSED __attribute__((unused))" + end + "#else" + end +
           "#define GLYPHCAST_UNUSED" + end + "#endif" + end + "#endif" + end + end;
  return hooks;
}

std::string COnceHook() {
  // C++17 folds an inline variable itself, and leaves it out of a unit that does not use it.
  // Before, a weak definition (selectany with MSVC), which the linker resolves to one of the
  // units' definitions, the others' bytes then dropped with unreferenced sections
  // (-Wl,--gc-sections). C++ gives a const object internal linkage unless its definition says
  // extern, and C warns of an extern definition: the hook says extern in C++ alone.
  return "#ifndef GLYPHCAST_ONCE\n"
         "#if defined(__cplusplus) && __cplusplus >= 201703L\n#define GLYPHCAST_ONCE inline\n"
         "#else\n"
         "#if defined(_MSC_VER)\n#define GLYPHCAST_ONCE_WEAK __declspec(selectany)\n"
         "#else\n#define GLYPHCAST_ONCE_WEAK __attribute__((weak))\n#endif\n"
         "#ifdef __cplusplus\n#define GLYPHCAST_ONCE GLYPHCAST_ONCE_WEAK extern\n"
         "#else\n#define GLYPHCAST_ONCE GLYPHCAST_ONCE_WEAK\n#endif\n#endif\n#endif\n\n";
}

std::string CHeaderOpening(std::string_view identifier, std::string_view what,
                           std::string_view source, std::string_view lineEnd,
                           std::string_view element) {
  // Every header of a batch opens with the same hooks: made once for each line end, since a
  // batch of a whole font writes tens of thousands of headers.
  static const std::string kHooksLf = CHeaderHooks("\n"), kHooksCrLf = CHeaderHooks("\r\n");
  std::string otherHooks;
  const std::string* hooks = &kHooksLf;
  if (lineEnd == "\r\n") {
    hooks = &kHooksCrLf;
  } else if (lineEnd != "\n") {
    hooks = &(otherHooks = CHeaderHooks(lineEnd));
  }
  const std::string guard = CGuardFor(identifier);
  std::string opening;
  opening.reserve(hooks->size() + 2 * guard.size() + identifier.size() + source.size() +
                  what.size() + 160);
  const auto line = [&](std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) opening += part;
    opening += lineEnd;
  };
  line({CHeaderCommentStart(what), CommentSafe(source), "', made by glyphcast-convert. */"});
  line({"#ifndef ", guard});
  line({"#define ", guard});
  line({});
  line({"#include <stdint.h>"});
  line({});
  opening += *hooks;
  line({"static const ", element, " ", identifier, "[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {"});
  return opening;
}

std::string CArrayHeader(std::string_view codeList, std::string_view identifier,
                         std::string_view source, std::string_view lineEnd) {
  const std::string id(identifier), end(lineEnd);
  std::string header = CHeaderOpening(identifier, kCodesDescription, source, lineEnd);
  header.reserve(header.size() + codeList.size() + codeList.size() / 32 + 64);
  // Sixteen codes a line, each line the code list's own text.
  constexpr std::size_t kLine = std::size_t{2} * 16;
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
