// The rows of every kinds table as --list-kinds gives them, and the C names of a drawing's
// header as --c-names gives them: what the CMake package asks at configure time.
#include "kind_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "font_kinds.h"
#include "input_kinds.h"

namespace glyphcast {
namespace {

// Outputs, fonts, inputs, each family whole and in its table's order, and every row once.
TEST(KindListTest, EveryRowOfEveryTableInItsFamilyAndOrder) {
  std::vector<std::string> families, outputs, fonts, inputs;
  for (const KindLine& line : KindList()) {
    SCOPED_TRACE(std::string(line.family) + " " + std::string(line.name));
    if (families.empty() || families.back() != line.family) families.emplace_back(line.family);
    EXPECT_FALSE(line.name.empty());
    EXPECT_FALSE(line.description.empty());
    EXPECT_FALSE(line.pattern.empty());
    EXPECT_EQ(line.pattern.find('\t'), std::string::npos);
    EXPECT_EQ(line.description.find('\t'), std::string_view::npos);
    auto& names = line.family == "output" ? outputs : line.family == "font" ? fonts : inputs;
    names.emplace_back(line.name);
    if (line.family == "output") {
      EXPECT_EQ(line.pattern, OutputPattern(*KindNamed(line.name)));
    }
  }
  EXPECT_EQ(families, (std::vector<std::string>{"output", "font", "input"}));
  std::vector<std::string> expected;
  for (const OutputKindInfo& kind : OutputKinds()) expected.emplace_back(kind.name);
  EXPECT_EQ(outputs, expected);
  expected.clear();
  for (const FontKindInfo& kind : FontKinds()) expected.emplace_back(kind.name);
  EXPECT_EQ(fonts, expected);
  // The drawing's own inputs, then the font files that are taken apart into drawings.
  expected.clear();
  for (const InputKindInfo& kind : InputKinds()) expected.emplace_back(kind.name);
  for (const FontFileKindInfo& kind : FontFileKinds()) expected.emplace_back(kind.name);
  EXPECT_EQ(inputs, expected);
  EXPECT_EQ(std::set<std::string>(inputs.begin(), inputs.end()).size(), inputs.size());
}

TEST(KindListTest, CNamesOfADrawingAreTheFileNamesForms) {
  const OutputKindInfo& rows = *KindNamed("c-rows");
  const struct {
    const char* name;
    const char* prefix;
    const PathRules* rules;
    const char* identifier;
  } cases[] = {
      {"sub/int.txt", "", &kPosixRules, "glyph_int"},
      {"sub/A.txt", "p_", &kPosixRules, "p_A"},
      // The file's own name by the system's rules: a backslash parts folders on Windows alone.
      {"font\\A.txt", "", &kWindowsRules, "A"},
      {"font\\A.txt", "", &kPosixRules, "font_A"},
      // Standard input.
      {"", "", &kPosixRules, "glyph"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto names = DrawingCNames(c.name, rows, c.prefix, *c.rules);
    ASSERT_TRUE(names) << names.error().description();
    ASSERT_EQ(names->size(), rows.cNames.size());
    for (std::size_t at = 0; at < names->size(); ++at)
      EXPECT_EQ((*names)[at], CNameOf(rows.cNames[at], c.identifier));
  }
  const auto codes = DrawingCNames("a.txt", *KindNamed("c-codes"), "", kPosixRules);
  ASSERT_TRUE(codes);
  EXPECT_EQ(*codes, (std::vector<std::string>{"a", "a_length", "GLYPHCAST_a_H"}));
  for (const OutputKindInfo& kind : OutputKinds()) {
    const auto names = DrawingCNames("a.txt", kind, "", kPosixRules);
    ASSERT_TRUE(names) << kind.name;
    EXPECT_EQ(names->empty(), !kind.definesCNames) << kind.name;
  }
  // A name that is no file's fails as its output would.
  EXPECT_FALSE(DrawingCNames(std::string(32768, 'a'), rows, "", kPosixRules));
}

}  // namespace
}  // namespace glyphcast
