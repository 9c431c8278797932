// Every output kind of the kinds table is named wherever a user or a build meets the kinds: the
// help text, the man page, the bash completion, the manual's pages and the CMake function. A kind
// added to the table and missed in one of them fails here.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_messages.h"
#include "convert_options.h"
#include "decoder.h"
#include "font_kinds.h"
#include "input_kinds.h"
#include "output_kinds.h"
#include "platform_messages.h"

namespace glyphcast {
namespace {

std::string Source(const std::string& path) {
  std::ifstream file(std::string(GLYPHCAST_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The text of `text` from `start` up to `end` (both must be there).
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  const auto from = text.find(start);
  if (from == std::string::npos) return {};
  const auto to = text.find(end, from + start.size());
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Whether `word` stands in `text` as a whole word: c-rows is no proof of c-rows-lsb, nor codes of
// c-codes (in the man page's spelling too, c\-rows\-lsb).
bool HasWord(const std::string& text, const std::string& word) {
  const auto inWord = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '\\';
  };
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const auto end = at + word.size();
    if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end]))) {
      return true;
    }
  }
  return false;
}

// The first column's names of a Markdown table's rows (`| \`name\` | ...`), in their order.
std::vector<std::string> TableKinds(const std::string& table) {
  std::vector<std::string> kinds;
  const std::regex row(R"((^|\n)\| `([^`]+)` \|)");
  for (auto match = std::sregex_iterator(table.begin(), table.end(), row);
       match != std::sregex_iterator(); ++match) {
    kinds.push_back((*match)[2].str());
  }
  return kinds;
}

// The kinds, of outputs and fonts, that the CMake package's code (not its comments) names.
std::set<std::string> KindsNamedInCMakeCode() {
  std::istringstream lines(Source("cmake/GlyphcastConfig.cmake.in"));
  std::string code;
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(' ') != std::string::npos &&
        line[line.find_first_not_of(' ')] != '#') {
      code += line + "\n";
    }
  }
  std::set<std::string> named;
  const auto check = [&](std::string_view name) {
    // In CMake a name goes on with letters, digits, '_' and '-'.
    if (std::regex_search(
            code, std::regex("(^|[^A-Za-z0-9_-])" + std::string(name) + "($|[^A-Za-z0-9_-])"))) {
      named.emplace(name);
    }
  };
  for (const OutputKindInfo& kind : OutputKinds()) check(kind.name);
  // The drawings, which write no file, is a word of the messages too.
  for (const FontKindInfo& kind : FontKinds()) {
    if (kind.write != nullptr) check(kind.name);
  }
  return named;
}

std::set<std::string> AllKinds() {
  std::set<std::string> names;
  for (const OutputKindInfo& kind : OutputKinds()) names.emplace(kind.name);
  return names;
}

TEST(KindsEverywhereTest, HelpManPageCompletionDocsAndCMake) {
  const std::string help = Between(HelpText(), "  --to KIND", "\n  --size");
  const std::string manual = Source("data/glyphcast-convert.1.in");
  const std::string manTo = Between(manual, ".BI \\-\\-to \" KIND\"", "\n.BI \\-\\-size");
  const std::string displays = Source("docs/displays.md");
  const std::string bitmapTable = Between(displays, "| KIND | writes | bytes | for |", "\n\n");
  const std::string cmake = Source("cmake/GlyphcastConfig.cmake.in");
  ASSERT_FALSE(help.empty());
  ASSERT_FALSE(manTo.empty()) << "the man page's --to paragraph";
  ASSERT_FALSE(bitmapTable.empty()) << "the table of bitmap kinds in docs/displays.md";
  // The table of bitmap kinds is exactly the bitmap rows, in the table's order.
  std::vector<std::string> bitmaps;
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.bitmap) bitmaps.emplace_back(kind.name);
  }
  EXPECT_EQ(TableKinds(bitmapTable), bitmaps) << "the table of bitmap kinds in docs/displays.md";
  for (const OutputKindInfo& kind : OutputKinds()) {
    const std::string name(kind.name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(HasWord(help, name)) << "--help";
    EXPECT_TRUE(HasWord(manTo, std::regex_replace(name, std::regex("-"), "\\-"))) << "man page";
    if (kind.bitmap) {
      EXPECT_NE(bitmapTable.find("| `" + name + "` |"), std::string::npos) << "displays table";
    } else {
      EXPECT_NE(displays.find("`" + name + "`"), std::string::npos) << "docs/displays.md";
    }
  }

  // The completion offers exactly the kinds after --to.
  std::smatch words;
  const std::string completion = Source("data/glyphcast-convert.bash-completion");
  ASSERT_TRUE(std::regex_search(
      completion, words,
      std::regex("== --to && \\$i -eq \\$COMP_CWORD \\]\\]; then\\n[^']*'([^']*)'")));
  std::set<std::string> offered;
  std::istringstream list(words[1].str());
  for (std::string word; list >> word;) offered.insert(word);
  EXPECT_EQ(offered, AllKinds()) << "completion";

  // The CMake functions ask the converter for its kinds (--list-kinds) and names (--c-names): their
  // code names no kind but the defaults, and glyphcast_add_drawings' comment names every kind that
  // makes a file for the include path (all but the code list, which keeps the drawing's
  // extension).
  std::set<std::string> named = KindsNamedInCMakeCode();
  // The defaults of TO, of drawings and of fonts.
  named.erase("c-codes");
  named.erase("gfx");
  EXPECT_EQ(named, std::set<std::string>{}) << "in the CMake package's code";
  const std::string comment = Between(cmake, "# glyphcast_add_drawings(", "function(");
  ASSERT_FALSE(comment.empty());
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.extension.empty()) continue;
    EXPECT_TRUE(HasWord(comment, std::string(kind.name))) << kind.name << " in the CMake comment";
  }
}

// The same for the kinds of fonts: --help, the man page, the completion after --font --to, the
// table of fonts in docs/fonts.md, and the CMake function for the kinds that are C headers.
TEST(KindsEverywhereTest, FontKindsToo) {
  const std::string help = Between(HelpText(), "  --font", "\n  --range");
  const std::string manual =
      Between(Source("data/glyphcast-convert.1.in"), ".B \\-\\-font\n", "\n.BI \\-\\-range");
  ASSERT_FALSE(help.empty());
  ASSERT_FALSE(manual.empty()) << "the man page's --font paragraph";
  const std::string fontsTable =
      Between(Source("docs/fonts.md"), "| KIND | what | read by |", "\n\n");
  ASSERT_FALSE(fontsTable.empty()) << "the table of fonts in docs/fonts.md";
  std::vector<std::string> rows;
  for (const FontKindInfo& kind : FontKinds()) rows.emplace_back(kind.name);
  EXPECT_EQ(TableKinds(fontsTable), rows) << "the table of fonts in docs/fonts.md";
  std::set<std::string> kinds, headers;
  for (const FontKindInfo& kind : FontKinds()) {
    const std::string name(kind.name);
    SCOPED_TRACE(name);
    kinds.insert(name);
    if (kind.definesCNames) headers.insert(name);
    EXPECT_TRUE(HasWord(help, name)) << "--help";
    // The man page's spelling: lvgl\-bin.
    const std::string manName = std::regex_replace(name, std::regex("-"), "\\-");
    EXPECT_TRUE(HasWord(manual, "\\fB" + manName + "\\fR") || HasWord(manual, manName))
        << "man page";
    EXPECT_NE(fontsTable.find("| `" + name + "` |"), std::string::npos) << "fonts table";
  }
  std::smatch words;
  const std::string completion = Source("data/glyphcast-convert.bash-completion");
  ASSERT_TRUE(
      std::regex_search(completion, words, std::regex("-n \\$font \\]\\]; then\\n[^']*'([^']*)'")));
  std::set<std::string> offered;
  std::istringstream list(words[1].str());
  for (std::string word; list >> word;) offered.insert(word);
  EXPECT_EQ(offered, kinds) << "completion";
  // And a font's files by exactly the font file kinds' extensions.
  ASSERT_TRUE(
      std::regex_search(completion, words, std::regex(R"(case \$\{name,,\} in\n *([^)]*)\))")));
  std::set<std::string> extensions, named;
  for (const FontFileKindInfo& kind : FontFileKinds()) {
    if (!kind.extension.empty()) extensions.insert("*." + std::string(kind.extension));
  }
  std::istringstream patterns(std::regex_replace(words[1].str(), std::regex(R"( \| )"), " "));
  for (std::string pattern; patterns >> pattern;) named.insert(pattern);
  EXPECT_EQ(named, extensions) << "the completion's font files";
  const std::string comment =
      Between(Source("cmake/GlyphcastConfig.cmake.in"), "# glyphcast_add_font(", "function(");
  for (const std::string& header : headers) {
    EXPECT_TRUE(HasWord(comment, header)) << header << " in the CMake comment";
  }
}

// Every option of the options table is offered by the completion and has its paragraph in the
// man page (the help's lines are made from the table itself).
TEST(KindsEverywhereTest, OptionsToo) {
  std::smatch words;
  const std::string completion = Source("data/glyphcast-convert.bash-completion");
  ASSERT_TRUE(std::regex_search(completion, words, std::regex("compgen -W '(--[^']*)'")));
  std::set<std::string> offered;
  std::istringstream list(words[1].str());
  for (std::string word; list >> word;) offered.insert(word);
  std::set<std::string> options = {"--preview=ascii", "--preview=unicode"};
  for (const OptionInfo& option : ConvertOptionTable()) {
    options.emplace(option.name);
    if (option.letter != 0) options.insert(std::string{'-', option.letter});
  }
  EXPECT_EQ(offered, options) << "completion";
  // The man page's paragraphs start with the option in bold: .B \-\-font, .BI \-\-to " KIND".
  std::istringstream manual(Source("data/glyphcast-convert.1.in"));
  std::set<std::string> described;
  for (std::string line; std::getline(manual, line);) {
    if (!line.starts_with(".B")) continue;
    std::istringstream parts(std::regex_replace(line, std::regex(R"(\\-)"), "-"));
    for (std::string part; parts >> part;) described.insert(part);
  }
  for (const OptionInfo& option : ConvertOptionTable()) {
    EXPECT_TRUE(described.contains(std::string(option.name))) << option.name << " in the man page";
  }
}

// The help's synopsis: its lines up to the first sentence of what the program does.
std::string HelpSynopsis() {
  const std::string usage = UsageSynopsis();
  return usage.substr(0, usage.find("\nConverts each") + 1);
}

// The forms of a synopsis, one a line, as words apart by single blanks: where the help's
// "Usage: " and its indents, or the man page's fonts, breaks and escapes, set them apart.
std::vector<std::string> Forms(std::string text) {
  text = std::regex_replace(text, std::regex(R"(^Usage: )"), "");
  text = std::regex_replace(text, std::regex(R"(\n\.br\n)"), "\n");
  text = std::regex_replace(text, std::regex(R"((^|\n)\.B )"), "$1");
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  std::vector<std::string> forms;
  const std::string program = "glyphcast-convert";
  for (auto at = text.find(program); at != std::string::npos;) {
    const auto next = text.find(program, at + program.size());
    std::string form = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    while (form.ends_with(' ')) form.pop_back();
    forms.push_back(form);
    at = next;
  }
  return forms;
}

// The synopsis is one text: the manual's page shows the help's lines as they are, and the man
// page the same forms with SHAPE spelt out as the options table's rows that turn the cells.
TEST(KindsEverywhereTest, SynopsisIsTheHelps) {
  const std::string page = Source("docs/manual.md");
  const std::string marker = "<!-- synopsis";
  const auto from = page.find("```\n", page.find(marker));
  ASSERT_NE(page.find(marker), std::string::npos) << "docs/manual.md's synopsis";
  const auto to = page.find("```\n", from + 4);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(page.substr(from + 4, to - from - 4), HelpSynopsis()) << "docs/manual.md";

  // The options of a group (SHAPE, PICTURE), as the synopsis spells them out: the row of the
  // label and those after it that its help explains.
  const auto group = [](std::string_view label) {
    std::string forms;
    bool inGroup = false;
    for (const OptionInfo& option : ConvertOptionTable()) {
      if (option.label == label) {
        inGroup = true;
      } else if (!option.help.empty()) {
        inGroup = false;
      }
      if (!inGroup) continue;
      if (!forms.empty()) forms += ' ';
      forms.append("[").append(option.name);
      if (!option.placeholder.empty()) forms.append(" ").append(option.placeholder);
      forms += ']';
    }
    return forms;
  };
  const std::string shape = group("SHAPE");
  ASSERT_EQ(shape, "[--invert] [--flip h|v] [--rotate 90|180|270]");
  const std::string picture = group("PICTURE");
  ASSERT_EQ(picture,
            "[--threshold N] [--dither METHOD] [--fit WxH] [--resize WxH] [--filter box|nearest]");
  std::vector<std::string> help = Forms(HelpSynopsis());
  for (std::string& form : help) {
    form = std::regex_replace(form, std::regex(R"(\[SHAPE\])"), shape);
    form = std::regex_replace(form, std::regex(R"(\[PICTURE\])"), picture);
  }
  const std::string manual =
      Between(Source("data/glyphcast-convert.1.in"), ".SH SYNOPSIS\n", "\n.SH DESCRIPTION");
  ASSERT_FALSE(manual.empty()) << "the man page's synopsis";
  EXPECT_EQ(Forms(manual.substr(std::string(".SH SYNOPSIS\n").size())), help) << "man page";
  EXPECT_EQ(help.size(), 10u);
}

// Whether `text` names `word` in any case, as a word (c-rows is no proof of c-rows-lsb).
bool NamesIgnoringCase(std::string text, std::string word) {
  for (std::string* both : {&text, &word}) {
    for (char& c : *both) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return HasWord(std::regex_replace(text, std::regex("\\\\-"), "-"), word);
}

// What each place that lists kinds must name: the pictures a drawing is read from (by their
// noun or name), the kinds read back, the kinds of bytes, the fonts written.
// Whether `text` names `noun`, or more than one.
bool NamesNoun(const std::string& text, const std::string& noun) {
  return NamesIgnoringCase(text, noun) || NamesIgnoringCase(text, noun + "s");
}

void NamesEveryPicture(const std::string& text) {
  for (const InputKindInfo& kind : InputKinds()) {
    if (kind.name == "drawing") continue;
    EXPECT_TRUE(NamesNoun(text, std::string(kind.noun)) ||
                NamesIgnoringCase(text, std::string(kind.name)))
        << kind.noun;
  }
}
void NamesEveryKindReadBack(const std::string& text) {
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (!kind.decodable) continue;
    std::string noun(kind.noun);
    if (noun.ends_with(" file")) noun.resize(noun.size() - 5);
    EXPECT_TRUE(NamesIgnoringCase(text, std::string(kind.name)) || NamesNoun(text, noun))
        << kind.name;
  }
}
// The readers' nouns of the files they read: every picture and every kind read back has one.
void NamesEveryFileRead(const std::string& text) {
  NamesEveryPicture(text);
  NamesEveryKindReadBack(text);
}
void NamesEveryKindOfBytes(const std::string& text) {
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.binary) {
      EXPECT_TRUE(NamesIgnoringCase(text, std::string(kind.name))) << kind.name;
    }
  }
}
void NamesEveryFontWritten(const std::string& text) {
  for (const FontKindInfo& kind : FontKinds()) {
    if (kind.write != nullptr) {
      // The man page's spelling too: lvgl\-bin.
      EXPECT_TRUE(
          HasWord(std::regex_replace(text, std::regex("\\\\-"), "-"), std::string(kind.name)))
          << kind.name;
    }
  }
}

// A place of the tree that lists kinds: the lines of `file` from the one holding `begin` to the
// next holding `end` (the whole file where both are empty), and what it must name; null where
// another test checks it.
struct CheckedPlace {
  std::string file, begin, end;
  std::function<void(const std::string&)> check;
};

const std::vector<CheckedPlace>& CheckedPlaces() {
  static const std::vector<CheckedPlace> places = {
      // The tables themselves.
      {"converter/kinds/output_kinds.cc", "", "", nullptr},
      {"converter/kinds/input_kinds.cc", "", "", nullptr},
      {"converter/fonts/font_kinds.cc", "", "", nullptr},
      // The help of --to and of --font, the man page's paragraphs on them, the completion and
      // the CMake package's comment (the tests above).
      {"cli/convert_options.cc", "{\"--to\", 0", "To},", nullptr},
      {"cli/convert_options.cc", "{\"--font\", 0", "Font},", nullptr},
      {"data/glyphcast-convert.1.in", ".BI \\-\\-to \" KIND\"", ".BI \\-\\-size", nullptr},
      {"data/glyphcast-convert.1.in", ".B \\-\\-font\n", ".BI \\-\\-range", nullptr},
      {"data/glyphcast-convert.bash-completion", "", "", nullptr},
      {"cmake/GlyphcastConfig.cmake.in", "# glyphcast_add_drawings(", "function(", nullptr},
      {"cmake/GlyphcastConfig.cmake.in", "# glyphcast_add_font(", "function(", nullptr},
      // The layer's sources, a file a kind: the build checks them.
      {"converter/CMakeLists.txt", "glyphcast_layer(fonts", ")", nullptr},
      // What the pictures are, the kinds read back and the bytes never sent to a terminal.
      {"cli/cli_messages.cc", "A NAME that is a picture (", "known by its content",
       NamesEveryPicture},
      {"cli/cli_messages.cc", "With --decode, reads each file", "a set cell).",
       NamesEveryKindReadBack},
      {"data/glyphcast-convert.1.in", "A NAME that is a picture, known", ".PP", NamesEveryPicture},
      {"data/glyphcast-convert.1.in", ".B \\-\\-decode\n", ".TP", NamesEveryKindReadBack},
      {"data/glyphcast-convert.1.in", "The bytes of a bin", "redirect them", NamesEveryKindOfBytes},
      {"data/glyphcast-convert.1.in", ".B glyphcast-convert \\-\\-font \\-\\-to\n", ".br",
       NamesEveryFontWritten},
      {"converter/readers/reader_messages.h", "// What the readers' texts call the files",
       "kFontFileNoun", NamesEveryFileRead},
      {"converter/readers/picture_reader.h", "/// The cells of the picture", "ReadPicture(",
       NamesEveryPicture},
  };
  return places;
}

// The lines (from 1) of `text` from the one holding `begin` to the next holding `end`.
std::pair<std::size_t, std::size_t> LinesOf(const std::string& text, const CheckedPlace& place) {
  if (place.begin.empty()) return {1, std::string::npos};
  const auto from = text.find(place.begin);
  if (from == std::string::npos) return {0, 0};
  const auto to = text.find(place.end, from + place.begin.size());
  const auto lineOf = [&](std::size_t at) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
  };
  return {lineOf(from), to == std::string::npos ? 0 : lineOf(to)};
}

// Outside the kinds tables, whatever names four kinds or more within four lines is one of the
// places above, each checked against the tables: a kind added to a table and missed in a list
// of kinds fails a test, and a new list of kinds nobody checks fails this one.
TEST(KindsEverywhereTest, EveryListOfKindsIsChecked) {
  std::set<std::string> kinds;
  for (const OutputKindInfo& kind : OutputKinds()) kinds.emplace(kind.name);
  for (const FontKindInfo& kind : FontKinds()) kinds.emplace(kind.name);
  for (const InputKindInfo& kind : InputKinds()) kinds.emplace(kind.name);
  for (const FontFileKindInfo& kind : FontFileKinds()) kinds.emplace(kind.name);
  // Words of the prose as much as kinds.
  kinds.erase("drawings");
  kinds.erase("drawing");
  for (const CheckedPlace& place : CheckedPlaces()) {
    SCOPED_TRACE(place.file + " from " + place.begin);
    const std::string text = Source(place.file);
    const auto [from, to] = LinesOf(text, place);
    ASSERT_NE(from, 0u) << "no longer there";
    ASSERT_NE(to, 0u) << "its end is no longer there";
    if (!place.check) continue;
    std::istringstream lines(text);
    std::string region;
    std::size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
      if (++number >= from && number <= to) region += line + "\n";
    }
    // The man page's fonts: \fBbdf\fR is bdf.
    place.check(std::regex_replace(region, std::regex(R"(\\f[BIRP])"), ""));
  }
  const std::filesystem::path top(GLYPHCAST_SOURCE_DIR);
  for (const char* folder : {"converter", "cli", "cmake", "data", "window"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder)) {
      const std::string path = std::filesystem::relative(entry.path(), top).generic_string();
      const std::string extension = entry.path().extension().string();
      // Tests, pictures, and the sheets' label font made of drawings named by code point.
      if (!entry.is_regular_file() || path.ends_with("_test.cc") || extension == ".png" ||
          extension == ".svg" || extension == ".ico" || path.starts_with("data/labels")) {
        continue;
      }
      std::vector<std::string> lines;
      std::istringstream text(Source(path));
      for (std::string line; std::getline(text, line);) lines.push_back(line);
      const auto named = [&](const std::string& line) {
        std::set<std::string> found;
        for (const std::string& kind : kinds) {
          if (NamesIgnoringCase(line, kind)) found.insert(kind);
        }
        return found;
      };
      std::vector<std::set<std::string>> ofLine;
      for (const std::string& line : lines) ofLine.push_back(named(line));
      const auto checked = [&](std::size_t line) {
        return std::any_of(CheckedPlaces().begin(), CheckedPlaces().end(),
                           [&](const CheckedPlace& place) {
                             if (place.file != path) return false;
                             const auto [from, to] = LinesOf(Source(path), place);
                             return line >= from && line <= to;
                           });
      };
      std::set<std::size_t> reported;
      for (std::size_t at = 0; at < lines.size(); ++at) {
        std::set<std::string> window;
        for (std::size_t i = at; i < std::min(at + 4, lines.size()); ++i) {
          window.insert(ofLine[i].begin(), ofLine[i].end());
        }
        if (window.size() < 4) continue;
        for (std::size_t i = at; i < std::min(at + 4, lines.size()); ++i) {
          if (ofLine[i].empty() || reported.contains(i) || checked(i + 1)) continue;
          reported.insert(i);
          ADD_FAILURE() << path << ":" << i + 1 << " lists kinds that no test checks: " << lines[i];
        }
      }
    }
  }
}

}  // namespace
}  // namespace glyphcast
