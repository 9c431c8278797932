#include "convert_options.h"

#include <gtest/gtest.h>

#include <regex>

#include "cli_messages.h"
#include "output_kinds.h"

namespace glyphcast {
namespace {

// The value of an option apart from it is taken unless it is another option; "--option=VALUE"
// takes any value.
TEST(ConvertOptionsTest, AValueIsNeverAnotherOption) {
  const std::string sep(1, HostRules().directorySeparator);
  const struct {
    std::vector<std::string> arguments;
    std::string directory;
    std::vector<std::string> names;
  } cases[] = {
      {{"--output-dir", "-out", "a.txt"}, "-out" + sep, {"a.txt"}},
      {{"--output-dir=--out", "a.txt"}, "--out" + sep, {"a.txt"}},
      {{"--output-dir", "o", "--", "--a.txt"}, "o" + sep, {"--a.txt"}},
      {{"--output-dir", "-", "a.txt"}, "-" + sep, {"a.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    ConvertOptions options;
    EXPECT_EQ(ParseConvertArguments(c.arguments, options), std::nullopt);
    EXPECT_EQ(options.output.directory, c.directory);
    EXPECT_EQ(options.names, c.names);
  }
  ConvertOptions options;
  EXPECT_EQ(ParseConvertArguments({"--sheet", "--labels", "logo.png"}, options),
            MissingValueMistake("--sheet", "OUT.png", "--labels"));
  EXPECT_FALSE(options.sheet);
  EXPECT_FALSE(options.output.picture.labels);
}

// --colors takes two colours of six hexadecimal digits, and only where a kind written takes them:
// the other kinds, the font kinds, --decode, --preview and --sheet would drop them unsaid.
TEST(ConvertOptionsTest, ColorsAreForTheKindsThatTakeThem) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> mistake;
  } cases[] = {
      {{"--colors", "#000000", "a.txt"}, BadColorsMistake("#000000")},
      {{"--colors=#00000,#FFFFFF", "a.txt"}, BadColorsMistake("#00000,#FFFFFF")},
      {{"--colors", "red,white", "a.txt"}, BadColorsMistake("red,white")},
      {{"--colors", "#000000,#FFFFFF", "a.txt"}, ColorsWithoutColorKindMistake()},
      {{"--to", "c-rows", "--colors", "#000000,#FFFFFF", "a.txt"}, ColorsWithoutColorKindMistake()},
      {{"--font", "--to", "bdf", "--colors", "#000000,#FFFFFF", "f"}, kFontAloneMistake},
      {{"--c-names", "--colors", "#000000,#FFFFFF", "a.txt"}, kCNamesAloneMistake},
      // Colours one pixel value apart in a kind: 4-bit grey 0 both, one RGB565 word, or the same.
      {{"--to", "c-gray4", "--colors", "#000000,#050505", "a.txt"},
       ColorsAlikeMistake({{0, 0, 0}, {5, 5, 5}}, "c-gray4")},
      {{"--watch", "--to", "c-gray4", "--colors", "#FFFFFF,#f8f8f8", "a.txt"},
       ColorsAlikeMistake({{255, 255, 255}, {248, 248, 248}}, "c-gray4")},
      {{"--to", "c-rgb565", "--colors", "#000000,#070307", "a.txt"},
       ColorsAlikeMistake({{0, 0, 0}, {7, 3, 7}}, "c-rgb565")},
      {{"--watch", "--to", "c-rgb565-be", "--colors", "#F8FCF8,#FFFFFF", "a.txt"},
       ColorsAlikeMistake({{248, 252, 248}, {255, 255, 255}}, "c-rgb565-be")},
      {{"--to", "lvgl", "--colors", "#000000,#000000", "a.txt"}, std::nullopt},
      // One step apart: the least the kind tells apart is taken.
      {{"--to", "c-gray4", "--colors", "#000000,#101010", "a.txt"}, std::nullopt},
      {{"--to", "c-rgb565", "--colors", "#000000,#000008", "a.txt"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    ConvertOptions options;
    EXPECT_EQ(ParseConvertArguments(c.arguments, options), c.mistake);
  }
  ConvertOptions options;
  EXPECT_EQ(ParseConvertArguments({"--colors", "--to", "a.txt"}, options),
            MissingValueMistake("--colors", "FG,BG", "--to"));
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (!kind.takesColors) continue;
    SCOPED_TRACE(std::string(kind.name));
    for (const char* mode : {"--watch", "--no-flush"}) {
      ConvertOptions taken;
      EXPECT_EQ(
          ParseConvertArguments(
              {mode, "--to", std::string(kind.name), "--colors=#0a0B0c,#FFFFFF", "a.txt"}, taken),
          std::nullopt);
      EXPECT_EQ(taken.output.colors, (Colors{{10, 11, 12}, {255, 255, 255}}));
    }
    for (const char* mode : {"--decode", "--preview"}) {
      ConvertOptions refused;
      EXPECT_EQ(
          ParseConvertArguments(
              {mode, "--to", std::string(kind.name), "--colors=#000000,#FFFFFF", "a.txt"}, refused),
          ColorsWithoutColorKindMistake());
    }
  }
}

TEST(ConvertOptionsTest, NearestOption) {
  const struct {
    std::string typed;
    std::string nearest;  // empty for none
  } cases[] = {
      {"--threshhold", "--threshold"},
      {"--thresold=9", "--threshold"},
      {"--no-grdi", "--no-grid"},
      {"--sze", "--size"},
      {"--fnot", "--font"},
      {"-help", "--help"},
      {"--verison", "--version"},
      {"--frob", ""},
      {"-x", ""},
      {"--", ""},
      {"--x", ""},
      {"--colour", "--colors"},
      {"--colours=#000000,#FFFFFF", "--colors"},
      {"--HELP", "--help"},
      {"--No-Flush=1", "--no-flush"},
      {"-V", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const OptionInfo* nearest = NearestOption(c.typed);
    EXPECT_EQ(nearest != nullptr ? std::string(nearest->name) : std::string(), c.nearest);
  }
}

// Every option of the table is in the help: on a line of its own, or, where it has none, named
// in another's; and each is found under the name the help gives it.
TEST(ConvertOptionsTest, TheHelpShowsEveryOption) {
  const std::string help = HelpText();
  for (const OptionInfo& option : ConvertOptionTable()) {
    const std::string name(option.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(OptionNamed(name), &option);
    if (option.letter != 0) {
      EXPECT_EQ(OptionNamed(std::string{'-', option.letter}), &option);
      EXPECT_NE(help.find(std::string("\n  -") + option.letter + ", " + name + " "),
                std::string::npos);
    } else if (!option.help.empty() && option.label.empty()) {
      EXPECT_TRUE(std::regex_search(help, std::regex("\n  " + name + "[ =\\[]"))) << help;
    } else {
      EXPECT_NE(help.find(" " + name + " "), std::string::npos);
    }
    EXPECT_EQ(OptionNamed(name + "=x"), &option);
    EXPECT_EQ(NearestOption(name), option.name == "--" ? nullptr : &option);
  }
  EXPECT_EQ(OptionNamed("--to-"), nullptr);
  EXPECT_EQ(OptionNamed("-hV"), nullptr);
}

}  // namespace
}  // namespace glyphcast
