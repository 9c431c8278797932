/*
 * Fixes by example how a file name becomes a C identifier and how a code list becomes the text of
 * a C header. The two tests are independent and compare exact text, so a change of spacing or line
 * ends in the header fails here.
 */
#include "c_array.h"

#include <gtest/gtest.h>

namespace glyphcast {
namespace {

// The part before the first dot counts. Runs of unusable characters shrink to one underscore and
// vanish at the ends; a leading digit, a keyword or `stdin` gets the prefix, and an empty rest
// becomes "glyph".
TEST(CArrayTest, IdentifiersFromFileNames) {
  const struct {
    const char* file;
    const char* identifier;
  } cases[] = {
      {"a.txt", "a"},
      {"Glyphcast.txt", "Glyphcast"},
      {"my.pic.txt", "my"},
      {"readme", "readme"},
      {"my glyph-2.txt", "my_glyph_2"},
      {"__x__.txt", "x"},
      {"a__b.txt", "a_b"},
      {"3d.txt", "glyph_3d"},
      {"int.txt", "glyph_int"},
      {"class.txt", "glyph_class"},
      {"stdin.txt", "glyph_stdin"},
      {"\xC3\xA9t\xC3\xA9.txt", "t"},
      {".txt", "glyph"},
      {"---", "glyph"},
      {"Int.txt", "Int"},
  };
  for (const auto& c : cases) EXPECT_EQ(CIdentifierFor(c.file), c.identifier) << c.file;
}

TEST(CArrayTest, HeaderLayout) {
  // The length counts codes, not characters: this list has 11 characters but 6 codes.
  EXPECT_EQ(CArrayHeader("0,1,2,1,1,3", "pic", "sub/pic.txt", "\n"),
            "/* The codes of the drawing 'sub/pic.txt', made by glyphcast-convert. */\n"
            "#ifndef GLYPHCAST_PIC_H\n"
            "#define GLYPHCAST_PIC_H\n"
            "\n"
            "static const unsigned char pic[] = {\n"
            "  0,1,2,1,1,3\n"
            "};\n"
            "enum { pic_length = 6 };\n"
            "\n"
            "#endif\n");
  // Sixteen codes a line; a name cannot end the comment early.
  std::string list;
  // 32 ones and the closing 3 make 33 codes: two full rows and a row of one.
  for (int i = 0; i < 33; ++i) list += i == 32 ? "3" : "1,";
  const std::string header = CArrayHeader(list, "x", "a*/b", "\r\n");
  EXPECT_NE(header.find("'a* /b'"), std::string::npos);
  EXPECT_NE(
      header.find("{\r\n  1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,\r\n  1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
                  "\r\n  3\r\n};\r\nenum { x_length = 33 };"),
      std::string::npos)
      << header;
}

}  // namespace
}  // namespace glyphcast
