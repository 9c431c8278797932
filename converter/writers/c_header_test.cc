/*
 * Checks the text that CArrayHeader returns, comparing strings without compiling them. One test
 * fixes a whole header for a short list with LF ends, then the wrapping of a longer list with CRLF
 * ends. The other gives awkward source names and compares just the first line, where the name is
 * shown.
 */
#include "c_header.h"

#include <gtest/gtest.h>

namespace glyphcast {
namespace {

TEST(CHeaderTest, HeaderLayout) {
  EXPECT_EQ(CArrayHeader("0,1,2,1,1,3", "pic", "sub/pic.txt", "\n"),
            "/* The codes of the drawing 'sub/pic.txt', made by glyphcast-convert. */\n"
            "#ifndef GLYPHCAST_pic_H\n"
            "#define GLYPHCAST_pic_H\n"
            "\n"
            "#include <stdint.h>\n"
            "\n"
            "#ifndef GLYPHCAST_STORAGE\n"
            "#define GLYPHCAST_STORAGE\n"
            "#endif\n"
            "#ifndef GLYPHCAST_UNUSED\n"
            "#if defined(__GNUC__) || defined(__clang__)\n"
            "#define GLYPHCAST_UNUSED __attribute__((unused))\n"
            "#else\n"
            "#define GLYPHCAST_UNUSED\n"
            "#endif\n"
            "#endif\n"
            "\n"
            "static const uint8_t pic[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {\n"
            "  0,1,2,1,1,3\n"
            "};\n"
            "enum { pic_length = 6 };\n"
            "\n"
            "#endif\n");
  // Sixteen codes a line.
  std::string list;
  // 32 codes with a comma after each and a last one without make 65 characters, so cuts at 32 and
  // 64 characters give two full lines and a third that holds the 3 alone.
  for (int i = 0; i < 33; ++i) list += i == 32 ? "3" : "1,";
  const std::string header = CArrayHeader(list, "x", "x.txt", "\r\n");
  EXPECT_NE(
      header.find("{\r\n  1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,\r\n  1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
                  "\r\n  3\r\n};\r\nenum { x_length = 33 };"),
      std::string::npos)
      << header;
}

// A name reaches the comment only as printable ASCII without a backslash: no comment end or
// start, line splice or line break can form from it.
TEST(CHeaderTest, NamesCannotBreakOutOfTheComment) {
  const struct {
    const char* source;
    const char* shown;
  } cases[] = {
      {"a*/b", "a*%2Fb"},          {"dir*\\\n/#error x", "dir*%5C%0A/#error x"},
      {"100%.txt", "100%25.txt"},  {"\xC3\xA9t\xC3\xA9.txt", "%C3%A9t%C3%A9.txt"},
      {"tab\there", "tab%09here"}, {"inj/* U+0041 (none", "inj/%2A U+0041 (none"},
      {"a/*/b", "a/%2A%2Fb"},      {"**//**", "**%2F/%2A*"},
  };
  for (const auto& c : cases) {
    const std::string header = CArrayHeader("3", "x", c.source, "\n");
    EXPECT_EQ(header.substr(0, header.find('\n')), std::string("/* The codes of the drawing '") +
                                                       c.shown + "', made by glyphcast-convert. */")
        << c.source;
  }
}

}  // namespace
}  // namespace glyphcast
