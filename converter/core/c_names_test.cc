#include "c_names.h"

#include <gtest/gtest.h>

namespace glyphcast {
namespace {

TEST(CNamesTest, IdentifiersFromFileNames) {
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
      // Macros that compilers predefine or standard headers define.
      {"linux.txt", "glyph_linux"},
      {"unix.txt", "glyph_unix"},
      {"NULL.txt", "glyph_NULL"},
      {"EOF.txt", "glyph_EOF"},
      {"true.txt", "glyph_true"},
      {"bool.txt", "glyph_bool"},
      {"INT8_MAX.txt", "glyph_INT8_MAX"},
      {"UINT_LEAST16_MAX.txt", "glyph_UINT_LEAST16_MAX"},
      {"INT.txt", "INT"},
  };
  for (const auto& c : cases) EXPECT_EQ(CIdentifierFor(c.file), c.identifier) << c.file;
}

// A prefix starts every name; the whole name is what must not be reserved.
TEST(CNamesTest, PrefixedIdentifiers) {
  const struct {
    const char* prefix;
    const char* file;
    const char* identifier;
  } cases[] = {
      {"font_", "A.txt", "font_A"},
      {"icon_", "A.txt", "icon_A"},
      {"font_", "3d.txt", "font_3d"},
      {"font_", "int.txt", "font_int"},
      {"font_", "my glyph-2.txt", "font_my_glyph_2"},
      {"font_", "__x__.txt", "font_x"},
      {"font_", ".txt", "font_glyph"},
      {"font", "A.txt", "fontA"},
      {"f", "or.txt", "fglyph_or"},
      {"lin", "ux.txt", "linglyph_ux"},
      {"INT", "8_MAX.txt", "INTglyph_8_MAX"},
      {"", "int.txt", "glyph_int"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CIdentifierFor(c.file, c.prefix), c.identifier) << c.prefix << " " << c.file;
  }
}

TEST(CNamesTest, ValidPrefixes) {
  const struct {
    const char* prefix;
    bool valid;
  } cases[] = {
      {"", true},       {"font_", true},  {"F", true},          {"a1_b2_", true},
      {"_font", false}, {"1font", false}, {"font__", false},    {"a__b", false},
      {"font-", false}, {"font ", false}, {"f\xC3\xA9", false}, {"font/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidCPrefix(c.prefix), c.valid) << c.prefix;
}

// The guard keeps the identifier's case, so that "A.txt" and "a.txt" guard apart.
TEST(CNamesTest, GuardsAndCommentStart) {
  EXPECT_EQ(CGuardFor("pic"), "GLYPHCAST_pic_H");
  EXPECT_NE(CGuardFor("A"), CGuardFor("a"));
  EXPECT_EQ(CHeaderCommentStart(kCodesDescription), "/* The codes of the drawing '");
}

// The once-name is the 64-bit FNV-1a of the content, all 16 hex digits even with leading zeros:
// equal bytes share it, other bytes do not.
TEST(CNamesTest, OnceNamesHashTheContent) {
  EXPECT_EQ(COnceName("u8g2", ""), "glyphcast_u8g2_cbf29ce484222325");
  EXPECT_EQ(COnceName("gfx", "a"), "glyphcast_gfx_af63dc4c8601ec8c");
  EXPECT_EQ(COnceName("gfx", "abc"), COnceName("gfx", std::string("ab") + "c"));
  EXPECT_NE(COnceName("gfx", "abc"), COnceName("gfx", "abd"));
  EXPECT_NE(COnceName("gfx", "abc"), COnceName("u8g2", "abc"));
}

}  // namespace
}  // namespace glyphcast
