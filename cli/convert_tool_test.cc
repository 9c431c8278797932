#include "convert_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output_kinds.h"
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "cli_messages.h"
#include "faulty_file_system.h"
#include "font_kinds.h"
#include "forwarding_file_system.h"
#include "platform.h"
#include "scratch_dir.h"
#include "version.h"

namespace glyphcast {
namespace {

using test_support::ScratchDir;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ConvertToolTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out_.str("");
    err_.str("");
    return RunConvertTool(arguments, out_, err_);
  }

  std::string Created(std::string_view output) const {
    return "Output-File '" + std::filesystem::current_path().string() + test_support::kSeparator +
           std::string(output) + "' created!\n";
  }

  ScratchDir dir_{/*enter=*/true};
  std::ostringstream out_, err_;
};

// One line naming the mistake and where to read more, as GNU tools do; nothing converted.
// A canvas takes what is blank outside it (a trailing empty line, a blank row), names the first
// set cell outside it as a compiler would, and --preview draws the drawing on it.
TEST_F(ConvertToolTest, ACanvasTakesBlanksOutsideIt) {
  dir_.Write("g.txt", " *\n**\n\n\n");
  EXPECT_EQ(Run({"--quiet", "--to", "c-rows", "--size", "2x2", "g.txt"}), kAllConverted)
      << err_.str();
  dir_.Write("h.txt", "**\n\n *\n");
  EXPECT_EQ(Run({"--to", "pbm", "--size", "2x2", "h.txt"}), kSomeFailed);
  EXPECT_EQ(err_.str(), "Error: (" + std::to_string(InvalidArgumentNumber()) +
                            ")/Drawing file 'h.txt' does not fit 2x2: the set cell at row 3, "
                            "column 2 is below it\n"
                            "h.txt:3:2: error: a set cell below the 2x2 canvas (--size)\n");
  EXPECT_EQ(Run({"--preview=ascii", "--size", "4x3", "g.txt"}), kAllConverted) << err_.str();
  EXPECT_EQ(out_.str(), "g.txt  4 x 3\n+----+\n|.#..|\n|##..|\n|....|\n+----+\n");
}

TEST_F(ConvertToolTest, UsageErrors) {
  dir_.Write("a.txt", "*");
  const std::string kFontAlone =
      "--font goes with --to, --range, --range-from, --spacing, --cell, --pixels, --points, "
      "--hinting, --prefix, --output-dir, --watch (and with it --preview), --quiet and --no-flush "
      "alone (--to drawings takes none of --spacing, --cell, --watch)";
  const struct {
    std::vector<std::string> arguments;
    std::string mistake;
  } cases[] = {
      {{}, "no NAME given"},
      {{"--"}, "no NAME given"},
      {{"--decode"}, "no NAME given"},
      {{"-x", "a.txt"}, "unknown option '-x'"},
      {{"a.txt", "--frob"}, "unknown option '--frob'"},
      {{"a.txt", "--output-dir"}, "--output-dir needs a folder"},
      {{"--to", "gif", "a.txt"},
       "--to takes one of codes, c-codes, c-rows, c-rows-lsb, c-pages, c-pages-msb, c-rgb565, "
       "c-rgb565-be, c-gray4, xbm, pbm, bin, "
       "png, lvgl, lvgl-bin, not "
       "'gif'"},
      {{"--to", "pbm", "--size", "8by16", "a.txt"},
       "--size takes WIDTHxHEIGHT in cells, such as 8x16, not '8by16'"},
      {{"--to", "pbm", "--size", "0x16", "a.txt"},
       "--size takes WIDTHxHEIGHT in cells, such as 8x16, not '0x16'"},
      {{"--size", "8x16", "a.txt"},
       "--size is for the bitmap kinds (c-rows, c-rows-lsb, c-pages, c-pages-msb, c-rgb565, "
       "c-rgb565-be, c-gray4, xbm, pbm, bin, "
       "png, lvgl, lvgl-bin)"},
      {{"--watch", "a.txt", "-"}, "--watch watches files: standard input (-) cannot be watched"},
      {{"--watch", "--decode", "a.txt"}, "--watch and --decode exclude each other"},
      {{"--decode", "--watch", "a.txt"}, "--watch and --decode exclude each other"},
      {{"--output-dir=", "a.txt"}, "--output-dir needs a folder"},
      {{"--c-array", "--prefix", "_x", "a.txt"},
       "--prefix takes the start of a C name (a letter, then letters, digits and single "
       "underscores), not '_x'"},
      {{"--c-array", "--prefix", "a__", "a.txt"},
       "--prefix takes the start of a C name (a letter, then letters, digits and single "
       "underscores), not 'a__'"},
      {{"--prefix", "font_", "a.txt"},
       "--prefix is for the kinds that define C names (c-codes, c-rows, c-rows-lsb, c-pages, "
       "c-pages-msb, c-rgb565, c-rgb565-be, c-gray4, xbm, lvgl)"},
      {{"--to", "pbm", "--prefix", "font_", "a.txt"},
       "--prefix is for the kinds that define C names (c-codes, c-rows, c-rows-lsb, c-pages, "
       "c-pages-msb, c-rgb565, c-rgb565-be, c-gray4, xbm, lvgl)"},
      {{"--decode", "--c-array", "a.txt"},
       "--decode and --preview write no file: they take neither --c-array nor --output-dir"},
      {{"--decode", "--to", "c-codes", "--size", "8x8", "a.bin"},
       "--decode and --preview write no file: they take neither --c-array nor --output-dir"},
      {{"--font", "a.txt"},
       "--font needs --to KIND: the font to write (bdf, gfx, u8g2, u8x8, cfb, psf, hex, lvgl, "
       "lvgl-bin) or "
       "drawings"},
      {{"--font", "--to", "gif", "a.txt"},
       "--to with --font takes one of bdf, gfx, u8g2, u8x8, cfb, psf, hex, lvgl, lvgl-bin, "
       "drawings, not 'gif'"},
      // A kind of the other mode names what it needs.
      {{"--font", "--to", "pbm", "a.txt"},
       "--to pbm converts drawings, not fonts: leave out --font"},
      {{"--to", "bdf", "a.txt"}, "--to bdf is for fonts: add --font"},
      {{"--to=u8g2", "a.txt"}, "--to u8g2 is for fonts: add --font"},
      {{"--to", "drawings", "a.bdf"}, "--to drawings is for fonts: add --font"},
      // A mistyped option, with the one it most likely meant; none where none is close.
      {{"--threshhold", "8", "a.txt"},
       "unknown option '--threshhold'; did you mean '--threshold'?"},
      {{"--lables", "a.txt"}, "unknown option '--lables'; did you mean '--labels'?"},
      {{"--outptu-dir=o", "a.txt"},
       "unknown option '--outptu-dir=o'; did you mean '--output-dir'?"},
      {{"-help"}, "unknown option '-help'; did you mean '--help'?"},
      {{"--quiet=yes", "a.txt"}, "unknown option '--quiet=yes'"},
      {{"--preview=utf8", "a.txt"}, "unknown option '--preview=utf8'"},
      // An option's value is never another option: the value is missing.
      {{"--sheet", "--labels", "logo.png"},
       "--sheet needs its OUT.png: '--labels' is an option (write --sheet=VALUE for a value that "
       "starts with -)"},
      {{"--sheet", "--", "a.png"},
       "--sheet needs its OUT.png: '--' is an option (write --sheet=VALUE for a value that starts "
       "with -)"},
      {{"--to", "-h", "a.txt"},
       "--to needs its KIND: '-h' is an option (write --to=VALUE for a value that starts with -)"},
      {{"--threshold", "--invert=x", "a.txt"},
       "--threshold needs its N: '--invert=x' is an option (write --threshold=VALUE for a value "
       "that starts with -)"},
      // The questions the package asks take only what changes their answer.
      {{"--c-names"}, "no NAME given"},
      {{"--c-names", "--size", "8x8", "a.txt"},
       "--c-names goes with --to, --prefix, --c-array and --font alone"},
      {{"--c-names", "--to", "gfx", "a.txt"}, "--to gfx is for fonts: add --font"},
      {{"--c-names", "--to", "png", "--prefix", "p_", "a.txt"},
       "--prefix is for the kinds that define C names (c-codes, c-rows, c-rows-lsb, c-pages, "
       "c-pages-msb, c-rgb565, c-rgb565-be, c-gray4, xbm, lvgl)"},
      {{"--c-names", "--font", "--to", "psf", "--prefix", "p_", "a"},
       "--prefix is for the fonts that are C headers (gfx, u8g2, u8x8, cfb, lvgl)"},
      {{"--c-names", "--font", "a"},
       "--font needs --to KIND: the font to write (bdf, gfx, u8g2, u8x8, cfb, psf, hex, lvgl, "
       "lvgl-bin) or "
       "drawings"},
      // How pictures become cells.
      {{"--dither", "floyd", "a.png"},
       "--dither takes floyd-steinberg, atkinson, bayer2, bayer4, bayer8 or none, not 'floyd'"},
      {{"--fit", "128", "a.png"},
       "--fit takes WIDTHxHEIGHT in pixels, each 1 to 32767, such as 128x64, not '128'"},
      {{"--resize", "0x64", "a.png"},
       "--resize takes WIDTHxHEIGHT in pixels, each 1 to 32767, such as 128x64, not '0x64'"},
      {{"--resize", "4097x4096", "a.png"}, "--resize 4097x4096 has more than 16,777,216 cells"},
      {{"--fit", "8x8", "--resize", "8x8", "a.png"}, "--fit and --resize exclude each other"},
      {{"--filter", "nearest", "a.png"},
       "--filter says how --fit or --resize scales: it needs one of them"},
      {{"--fit", "8x8", "--filter", "bilinear", "a.png"},
       "--filter takes box or nearest, not 'bilinear'"},
      {{"--font", "--to", "bdf", "--dither", "atkinson", "a"}, kFontAloneMistake},
      {{"--font", "--to", "bdf", "--fit", "8x8", "a"}, kFontAloneMistake},
      {{"--flip", "x", "a.txt"}, "--flip takes h (mirrored) or v (upside down), not 'x'"},
      {{"--rotate", "45", "a.txt"},
       "--rotate takes a clockwise turn of 90, 180 or 270 degrees, not '45'"},
      {{"--decode", "--invert", "a.txt"},
       "--invert, --flip and --rotate turn what is converted or previewed, not what --decode or "
       "--sheet reads"},
      {{"--sheet", "s.png", "--rotate", "90", "a.txt"},
       "--invert, --flip and --rotate turn what is converted or previewed, not what --decode or "
       "--sheet reads"},
      {{"--font", "--to", "bdf", "--flip", "v", "a.txt"}, kFontAlone},
      {{"--font", "--to", "bdf", "--range", "0x7E-0x20", "a.txt"},
       "--range takes code points and ranges of them, such as 0x20-0x7E,0x2190-0x21FF, not "
       "'0x7E-0x20'"},
      {{"--font", "--to", "bdf", "--spacing", "256", "a.txt"},
       "--spacing takes the blank columns after each glyph, 0 to 255, not '256'"},
      {{"--font", "--to", "bdf", "--cell", "8", "a.txt"},
       "--cell takes WIDTHxHEIGHT in pixels, such as 8x16, not '8'"},
      {{"--font", "--to", "bdf", "--prefix", "f_", "a.txt"},
       "--prefix is for the fonts that are C headers (gfx, u8g2, u8x8, cfb, lvgl)"},
      {{"--font", "--to", "bdf", "--decode", "a.txt"}, kFontAlone},
      {{"--font", "--to", "drawings", "--cell", "8x8", "a.txt"}, kFontAlone},
      {{"--font", "--to", "bdf", "--preview", "a"}, kFontAlone},
      {{"--font", "--to", "drawings", "--watch", "a.bdf"}, kFontAlone},
      // An outline font's size: one of two, in pixels or points, for a font file read.
      {{"--font", "--to", "bdf", "--pixels", "0", "a.ttf"},
       "--pixels takes a whole number from 1 to 65535, not '0'"},
      {{"--font", "--to", "bdf", "--points", "65536", "a.ttf"},
       "--points takes a whole number from 1 to 65535, not '65536'"},
      {{"--font", "--to", "bdf", "--pixels", "16", "--points", "12", "a.ttf"},
       "--pixels and --points both give an outline font's size: give one"},
      {{"--font", "--to", "bdf", "--hinting", "full", "a.ttf"},
       "--hinting takes normal, light, auto or none, not 'full'"},
      {{"--pixels", "16", "a.ttf"},
       "--pixels, --points and --hinting are for font files (with --font, --preview, --decode or "
       "--sheet)"},
      {{"--watch", "--preview", "--hinting", "none", "a.txt"},
       "--pixels, --points and --hinting are for font files (with --font, --preview, --decode or "
       "--sheet)"},
      {{"--range-from", "strings.txt", "a.ttf"},
       "--range, --range-from, --spacing and --cell are for fonts (--font)"},
      {{"--font", "--to", "bdf", "--range-from=", "a.ttf"},
       "--range-from needs a text file, whose characters the font is to hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(Run(c.arguments), kUsageError);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(),
              "glyphcast-convert: " + c.mistake + "\nTry 'glyphcast-convert --help'.\n");
  }
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"a.txt"});
}

// --c-names prints the names that the batch tells headers apart by: two NAMEs share one exactly
// where a batch of both refuses the later for a clash, whatever the kind and the prefix.
TEST_F(ConvertToolTest, CNamesAreTheNamesABatchRefusesByTheirClash) {
  const struct {
    std::vector<std::string> options;
    std::string first, second;
  } pairs[] = {
      {{"--to", "c-codes"}, "x.txt", "glyph_x.txt"},        // x is no keyword: no clash
      {{"--to", "c-codes"}, "int.txt", "glyph_int.txt"},    // int is: glyph_int twice
      {{"--to", "c-rows"}, "a.txt", "a_width.txt"},         // a's constant
      {{"--to", "c-codes"}, "a.txt", "a_width.txt"},        // no such constant
      {{"--to", "xbm"}, "a.txt", "a_bits.txt"},             // an X bitmap's array
      {{"--to", "xbm"}, "a.txt", "GLYPHCAST_a_H.txt"},      // an X bitmap has no guard
      {{"--to", "c-pages"}, "a.txt", "GLYPHCAST_a_H.txt"},  // a header's guard
      {{"--prefix", "p_"}, "a.txt", "p_a.txt"},             // the prefix goes before both
      {{"--to", "c-rows"}, "my glyph.txt", "my-glyph.txt"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.first + " " + pair.second + " " + ::testing::PrintToString(pair.options));
    dir_.Write(pair.first, "*\n");
    dir_.Write(pair.second, "*\n");
    std::vector<std::string> ask = pair.options;
    ask.insert(ask.begin(), "--c-names");
    ask.insert(ask.end(), {pair.first, pair.second});
    ASSERT_EQ(Run(ask), kAllConverted) << err_.str();
    std::map<std::string, std::set<std::string>> names;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) {
      const auto tab = line.find('\t');
      ASSERT_NE(tab, std::string::npos) << line;
      names[line.substr(0, tab)].insert(line.substr(tab + 1));
    }
    std::vector<std::string> shared;
    std::set_intersection(names[pair.first].begin(), names[pair.first].end(),
                          names[pair.second].begin(), names[pair.second].end(),
                          std::back_inserter(shared));
    std::vector<std::string> convert = pair.options;
    if (std::find(convert.begin(), convert.end(), "--to") == convert.end()) {
      convert.push_back("--c-array");
    }
    convert.insert(convert.end(), {"--quiet", "--no-flush", pair.first, pair.second});
    const int status = Run(convert);
    if (shared.empty()) {
      EXPECT_EQ(status, kAllConverted) << err_.str();
    } else {
      EXPECT_EQ(status, kSomeFailed);
      // The batch names one of them (its first in the header's order).
      EXPECT_TRUE(std::any_of(shared.begin(), shared.end(), [&](const std::string& name) {
        return err_.str().find("its C header would define '" + name + "'") != std::string::npos;
      })) << err_.str();
    }
  }
  // A font's names, by its folder's name; nothing is read.
  const std::string sep(1, test_support::kSeparator);
  const std::string folder = "no" + sep + "such" + sep + "tiny.d" + sep;
  EXPECT_EQ(Run({"--c-names", "--prefix", "f_", "--font", "--to", "u8g2", folder}), kAllConverted);
  EXPECT_EQ(out_.str(), folder + "\tf_tiny_u8g2\n" + folder + "\tGLYPHCAST_f_tiny_u8g2_H\n");
  EXPECT_EQ(Run({"--c-names", "--font", "--to", "bdf", "tiny"}), kAllConverted);
  EXPECT_EQ(out_.str(), "");
}

// --list-kinds: every row of the kinds tables, four fields apart by tabs, each family in its
// table's order.
TEST_F(ConvertToolTest, ListKinds) {
  ASSERT_EQ(Run({"--list-kinds"}), kAllConverted) << err_.str();
  std::map<std::string, std::vector<std::string>> families;
  std::istringstream lines(out_.str());
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u) << line;
    for (const std::string& field : fields) EXPECT_FALSE(field.empty()) << line;
    families[fields[0]].push_back(fields[1]);
    if (fields[0] == "output") {
      const OutputKindInfo* kind = KindNamed(fields[1]);
      ASSERT_NE(kind, nullptr) << line;
      EXPECT_EQ(fields[2], kind->extension.empty() ? std::string("NAMEConv.EXT")
                                                   : "NAMEConv." + std::string(kind->extension));
    }
  }
  std::vector<std::string> outputs;
  for (const OutputKindInfo& kind : OutputKinds()) outputs.emplace_back(kind.name);
  EXPECT_EQ(families["output"], outputs);
  EXPECT_EQ(families.size(), 3u);
  EXPECT_EQ(families["font"].size(), FontKinds().size());
}

// A folder of glyph drawings into a font beside it, and a font into a new folder of drawings.
TEST_F(ConvertToolTest, FontsFromFoldersAndBack) {
  std::filesystem::create_directories(std::filesystem::path("glyphs") / "tiny");
  const auto glyph = [&](const std::string& name, const std::string& drawing) {
    dir_.Write((std::filesystem::path("glyphs") / "tiny" / name).string(), drawing);
  };
  glyph("U+0041.txt", " *\n* *\n***\n* *\n");
  glyph("U+0042.txt", "**\n***\n* *\n**\n");
  glyph("U+0020.txt", "\n");
  glyph("font.properties", "U+0020 DWIDTH 3\nFAMILY_NAME \"Tiny\"\n");
  glyph("todo.md", "*\n");
  const std::string tiny = (std::filesystem::path("glyphs") / "tiny").string();
  const std::string sep(1, test_support::kSeparator);
  EXPECT_EQ(Run({"--font", "--to", "bdf", tiny + sep}), kAllConverted) << err_.str();
  EXPECT_EQ(out_.str(), "Output-File 'glyphs" + sep + "tinyConv.bdf' created!\n");
  EXPECT_THAT(err_.str(), HasSubstr("Leaving 'glyphs" + sep + "tiny" + sep + "todo.md' alone"));
  const std::string bdf = dir_.Read((std::filesystem::path("glyphs") / "tinyConv.bdf").string());
  EXPECT_THAT(bdf, HasSubstr("FAMILY_NAME \"Tiny\"\n"));
  EXPECT_THAT(bdf, HasSubstr("CHARS 3\n"));

  // Taken apart again: a new folder beside the font, which is never written into twice.
  EXPECT_EQ(Run({"--font", "--to", "drawings", tiny + "Conv.bdf"}), kAllConverted) << err_.str();
  EXPECT_EQ(out_.str(), "Output-File '" + tiny + "ConvConv' created!\n");
  const std::filesystem::path back = std::filesystem::path("glyphs") / "tinyConvConv";
  EXPECT_EQ(dir_.Read((back / "U+0041.txt").string()), " *\n* *\n***\n* *\n");
  EXPECT_EQ(dir_.Read((back / "U+0020.txt").string()), "\n");
  dir_.Write((back / "U+0041.txt").string(), "*\n");  // an edit
  EXPECT_EQ(Run({"--font", "--to", "drawings", tiny + "Conv.bdf"}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("tinyConvConv' exists already; nothing is written"));
  EXPECT_EQ(dir_.Read((back / "U+0041.txt").string()), "*\n");
  // ...and made a font again, with the edit, on a line box of its own.
  dir_.Write((back / "font.properties").string(), "FONT_ASCENT 14\nFONT_DESCENT 2\n");
  EXPECT_EQ(Run({"--font", "--to", "hex", "--cell", "8x16", back.string()}), kAllConverted)
      << err_.str();
  EXPECT_EQ(dir_.Read((std::filesystem::path("glyphs") / "tinyConvConvConv.hex").string()),
            "0020:00000000000000000000000000000000\n"
            "0041:80000000000000000000000000000000\n"
            "0042:C0E0A0C0000000000000000000000000\n");

  // A failing folder does not stop the next one.
  EXPECT_EQ(Run({"--font", "--to", "psf", "missing", tiny}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("font folder 'missing" + sep + "'"));
  EXPECT_THAT(err_.str(), HasSubstr("Cannot write 'glyphs" + sep + "tinyConv.psf' as a PSF font"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("glyphs") / "tinyConv.psf"));
}

// Every kind of font file goes straight to a font as a folder does: the same glyphs as the
// folder it was made from, the range applied, never written over an input of the run.
TEST_F(ConvertToolTest, FontsStraightFromFontFiles) {
  std::filesystem::create_directory("tiny");
  dir_.Write((std::filesystem::path("tiny") / "U+0041.txt").string(), " *\n* *\n***\n* *\n");
  dir_.Write((std::filesystem::path("tiny") / "U+0042.txt").string(), "**\n***\n* *\n**\n");
  dir_.Write((std::filesystem::path("tiny") / "font.properties").string(),
             "FONT_ASCENT 14\nFONT_DESCENT 2\n");
  ASSERT_EQ(Run({"--font", "--to", "hex", "--cell", "8x16", "tiny"}), kAllConverted) << err_.str();
  const std::string expected = dir_.Read("tinyConv.hex");
  std::filesystem::create_directory("out");
  const std::string out = std::string("out") + test_support::kSeparator;
  for (const char* kind : {"bdf", "psf", "gfx", "u8g2", "hex"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all("src");
    std::filesystem::create_directory("src");
    ASSERT_EQ(Run({"--font", "--to", kind, "--cell", "8x16", "--output-dir",
                   std::string("src") + test_support::kSeparator, "tiny"}),
              kAllConverted)
        << err_.str();
    std::string file;
    for (const auto& entry : std::filesystem::directory_iterator("src"))
      file = entry.path().string();
    EXPECT_EQ(Run({"--font", "--to", "hex", "--output-dir", out, file}), kAllConverted)
        << err_.str();
    EXPECT_EQ(out_.str(), "Output-File '" + out + "tinyConvConv.hex' created!\n");
    EXPECT_EQ(dir_.Read((std::filesystem::path("out") / "tinyConvConv.hex").string()), expected);
    EXPECT_EQ(Run({"--font", "--to", "hex", "--range", "0x42", "--output-dir", out, file}),
              kAllConverted)
        << err_.str();
    EXPECT_EQ(dir_.Read((std::filesystem::path("out") / "tinyConvConv.hex").string()),
              expected.substr(expected.find('\n') + 1));
    EXPECT_EQ(Run({"--font", "--to", "hex", "--range", "0x43", "--output-dir", out, file}),
              kSomeFailed);
    EXPECT_THAT(err_.str(), HasSubstr("holds no glyph in the range asked for"));
    // A read font has advances and a line box of its own.
    EXPECT_EQ(Run({"--font", "--to", "bdf", "--spacing", "2", file}), kSomeFailed);
    EXPECT_THAT(err_.str(), HasSubstr("--spacing and --cell are for a folder of drawings"));
  }
  // Another input of the run at the output's name is never written over.
  dir_.Write("aConv.bdf", dir_.Read("tinyConv.hex"));
  dir_.Write("a.hex", dir_.Read("tinyConv.hex"));
  EXPECT_EQ(Run({"--font", "--to", "bdf", "a.hex", "aConv.bdf"}), kSomeFailed);
  EXPECT_EQ(dir_.Read("aConv.bdf"), expected);
#ifndef _WIN32
  // What is neither a folder nor a regular file is called what it is, not a folder, and never
  // waited on.
  ASSERT_EQ(mkfifo("pipe.bdf", 0600), 0);
  EXPECT_EQ(Run({"--font", "--to", "bdf", "pipe.bdf"}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("Cannot open font file 'pipe.bdf': not a regular file"));
#endif
}

// A glyph's fault, and a font file's, is a line of words and the compiler's line of its own,
// which an IDE's problem matcher catches, as a drawing's is.
TEST_F(ConvertToolTest, AFontsFaultIsPlacedOnALineOfItsOwn) {
  std::filesystem::create_directory("badfont");
  const std::string glyph = (std::filesystem::path("badfont") / "U+0041.txt").string();
  dir_.Write(glyph, "*x\n");
  dir_.Write("bad.bdf", "STARTFONT 2.1\nFONT x\n");
  const std::string error = "Error: (" + std::to_string(InvalidArgumentNumber()) + ")/";
  EXPECT_EQ(Run({"--font", "--to", "bdf", "badfont"}), kSomeFailed);
  const std::string cell =
      "character U+0078 is not a cell; a drawing may hold only blanks, "
      "'*', '<' and 'X'\n";
  EXPECT_EQ(err_.str(), error + "Cannot read '" + glyph + "' at line 1, column 2: " + cell + glyph +
                            ":1:2: error: " + cell);
  EXPECT_EQ(Run({"--font", "--to", "drawings", "bad.bdf"}), kSomeFailed);
  EXPECT_EQ(err_.str(), error +
                            "Cannot read 'bad.bdf' at line 2: expected ENDFONT\n"
                            "bad.bdf:2: error: expected ENDFONT\n");
}

// No font of a run is written into a file of one of its folders, through any link; two folders
// whose fonts would be one file make it once, and the second is refused.
TEST_F(ConvertToolTest, FontsNeverOverwriteTheirFolders) {
  for (const char* folder : {"a", "b", "x", "y"}) std::filesystem::create_directory(folder);
  std::filesystem::create_directory(std::filesystem::path("x") / "f");
  std::filesystem::create_directory(std::filesystem::path("y") / "f");
  const auto put = [&](const std::filesystem::path& name, const std::string& text) {
    dir_.Write(name.string(), text);
  };
  put(std::filesystem::path("a") / "U+0041.txt", "*\n");
  put(std::filesystem::path("b") / "U+0041.txt", "**\n");
  put(std::filesystem::path("x") / "f" / "U+0041.txt", "*\n");
  put(std::filesystem::path("y") / "f" / "U+0041.txt", "**\n");
  std::filesystem::create_hard_link(std::filesystem::path("a") / "U+0041.txt", "bConv.hex");
  EXPECT_EQ(Run({"--font", "--to", "hex", "--cell", "8x16", "a", "b"}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("bConv.hex"));
  EXPECT_EQ(dir_.Read((std::filesystem::path("a") / "U+0041.txt").string()), "*\n");
  const std::string xf = (std::filesystem::path("x") / "f").string();
  const std::string yf = (std::filesystem::path("y") / "f").string();
  EXPECT_EQ(
      Run({"--font", "--to", "bdf", "--output-dir", "out", xf, yf, xf + test_support::kSeparator}),
      kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("its output is the one just made of '" + xf + "'"));
  EXPECT_THAT(dir_.Read((std::filesystem::path("out") / "fConv.bdf").string()),
              HasSubstr("BBX 1 1 0 0"));
}

// A hex font keeps no baseline: a font whose baseline is not where hex readers put it is written,
// with a note that says how its glyphs will stand.
TEST_F(ConvertToolTest, HexFontsSayWhereTheirBaselineGoes) {
  std::filesystem::create_directory("cells");
  dir_.Write((std::filesystem::path("cells") / "U+0041.txt").string(), "*\n");
  EXPECT_EQ(Run({"--font", "--to", "hex", "--cell", "8x16", "cells"}), kAllConverted);
  EXPECT_THAT(err_.str(), HasSubstr("cellsConv.hex: note: the font's baseline is under row 16, but "
                                    "hex fonts have theirs under row 14 (as GNU Unifont): read as "
                                    "hex, its glyphs stand 2 rows lower"));
  dir_.Write((std::filesystem::path("cells") / "font.properties").string(),
             "FONT_ASCENT 14\nFONT_DESCENT 2\n");
  EXPECT_EQ(Run({"--font", "--to", "hex", "--cell", "8x16", "cells"}), kAllConverted);
  EXPECT_EQ(err_.str(), "");
}

// A font, as a folder or a file, is seen glyph by glyph, each under its code point with its
// advance and baseline.
TEST_F(ConvertToolTest, FontsDecodedPreviewedAndOnASheet) {
  std::filesystem::create_directory("tiny");
  dir_.Write((std::filesystem::path("tiny") / "U+0041.txt").string(), " *\n* *\n");
  dir_.Write((std::filesystem::path("tiny") / "U+006A.txt").string(), "  *\n* *\n *\n");
  dir_.Write((std::filesystem::path("tiny") / "font.properties").string(),
             "FONT_ASCENT 2\nFONT_DESCENT 1\nU+006A XOFFSET -1\n");
  ASSERT_EQ(Run({"--font", "--to", "hex", "--cell", "8x16", "tiny"}), kSomeFailed);
  ASSERT_EQ(Run({"--font", "--to", "bdf", "tiny"}), kAllConverted) << err_.str();
  for (const std::string& font : {std::string("tiny"), std::string("tinyConv.bdf")}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(Run({"--decode", font}), kAllConverted) << err_.str();
    EXPECT_EQ(out_.str(),
              "U+0041 'A': advance 4, baseline under row 2\n *\n* *\n\n"
              "U+006A 'j': advance 4, from -1, baseline under row 2\n  *\n* *\n *\n\n");
    EXPECT_EQ(Run({"--preview=ascii", font}), kAllConverted) << err_.str();
    EXPECT_EQ(out_.str(), font +
                              " U+0041 'A': advance 4, baseline under row 2  4 x 3\n"
                              "+----+\n|.#..|\n|#.#.|_\n|....|\n+----+\n" +
                              font +
                              " U+006A 'j': advance 4, from -1, baseline under row 2  5 x 3\n"
                              "+-----+\n|..#..|\n|#.#..|_\n|.#...|\n+-----+\n");
  }
  EXPECT_EQ(Run({"--sheet", "glyphs.png", "tiny", "tinyConv.bdf"}), kAllConverted) << err_.str();
  // A sheet never replaces one of the drawings it shows.
  const std::string glyph = (std::filesystem::path("tiny") / "U+0041.txt").string();
  EXPECT_EQ(Run({"--sheet", glyph, "tiny"}), kSomeFailed);
  EXPECT_EQ(dir_.Read(glyph), " *\n* *\n");
}

TEST_F(ConvertToolTest, HelpAndVersion) {
  for (const char* help : {"--help", "-h"}) {
    EXPECT_EQ(Run({help}), kAllConverted);
    EXPECT_THAT(out_.str(), StartsWith("Usage: glyphcast-convert"));
    EXPECT_EQ(err_.str(), "");
  }
  for (const char* version : {"--version", "-V"}) {
    EXPECT_EQ(Run({version}), kAllConverted);
    EXPECT_EQ(out_.str(), std::string("glyphcast-convert ") + kVersion + "\n");
  }
}

TEST_F(ConvertToolTest, DoubleDashEndsOptions) {
  dir_.Write("--help.txt", "*");
  dir_.Write("-", "**");
  // "-" is standard input, after "--" too; a file of that name is reached as "./-".
  const std::string dashFile = std::string(".") + test_support::kSeparator + "-";
  EXPECT_EQ(Run({"--", "--help.txt", dashFile}), kAllConverted);
  EXPECT_EQ(out_.str(), Created("--helpConv.txt") + "Output-File '" + dashFile.substr(0, 2) +
                            "Conv.' created!\n");
  EXPECT_EQ(dir_.Read("Conv."), test_support::Line("[1,1,3]"));
}

TEST_F(ConvertToolTest, BatchGoesOnAfterAFailure) {
  dir_.Write("a.txt", "*");
  dir_.Write("b.txt", " *");
  EXPECT_EQ(Run({"a.txt", "missing.txt", "b.txt"}), kSomeFailed);
  EXPECT_EQ(out_.str(), Created("aConv.txt") + Created("bConv.txt"));
  EXPECT_EQ(err_.str(), "Error: (2)/Cannot open drawing file 'missing.txt': " +
                            test_support::Describe(2) + "\n");
  EXPECT_EQ(dir_.Read("bConv.txt"), test_support::Line("[0,1,3]"));
  // Quiet, as a build runs it: the failure only.
  EXPECT_EQ(Run({"--quiet", "a.txt", "missing.txt", "b.txt"}), kSomeFailed);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "Error: (2)/Cannot open drawing file 'missing.txt': " +
                            test_support::Describe(2) + "\n");
}

TEST_F(ConvertToolTest, IllegalCharacterStopsTheBatch) {
  dir_.Write("a.txt", "*");
  dir_.Write("bad.txt", "*\n *x\n");
  dir_.Write("c.txt", "*");
  EXPECT_EQ(Run({"a.txt", "bad.txt", "c.txt"}), kIllegalCharacterStop);
  EXPECT_EQ(out_.str(), Created("aConv.txt"));
  EXPECT_EQ(
      err_.str(),
      "Illegal character: 'x'!\n"
      "bad.txt:2:3: error: character U+0078 is not a cell; a drawing may hold only blanks, '*', "
      "'<' and 'X'\n");
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"a.txt", "aConv.txt", "bad.txt", "c.txt"}));
}

// A batch shares its flushes, yet reports as a batch of single conversions: in order, "created"
// only for a file in place, and a failed flush of one file fails only that one.
TEST_F(ConvertToolTest, FlushesAreGroupedAndReportedInOrder) {
  using Operation = test_support::FaultyFileSystem::Operation;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) dir_.Write(name, "*");
  dir_.Write("bConv.txt", "earlier");
  test_support::FaultyFileSystem fileSystem(Operation::kFlush, test_support::kSomeError, 2);
  out_.str("");
  err_.str("");
  EXPECT_EQ(RunConvertTool({"a.txt", "missing.txt", "b.txt", "c.txt"}, out_, err_, fileSystem),
            kSomeFailed);
  EXPECT_EQ(out_.str(), Created("aConv.txt") + Created("cConv.txt"));
  EXPECT_EQ(err_.str(),
            "Error: (2)/Cannot open drawing file 'missing.txt': " + test_support::Describe(2) +
                "\nError: (" + std::to_string(test_support::kSomeError) +
                ")/Cannot write code list file '" + dir_ / "bConv.txt" +
                "': " + test_support::Describe(test_support::kSomeError) + "\n");
  EXPECT_EQ(dir_.Read("bConv.txt"), "earlier");
  EXPECT_EQ(fileSystem.flushes, 3);
  EXPECT_EQ(fileSystem.directoryFlushes, 1);

  // Without durability nothing is flushed; the outputs are the same.
  test_support::FaultyFileSystem counting(Operation::kNone, 0);
  EXPECT_EQ(RunConvertTool({"--no-flush", "a.txt", "b.txt"}, out_, err_, counting), kAllConverted);
  EXPECT_EQ(counting.flushes + counting.directoryFlushes, 0);
  EXPECT_EQ(dir_.Read("bConv.txt"), test_support::Line("[1,3]"));
}

// A batch looks at all its names first: it never reads a file that it has overwritten, and
// never writes one output twice.
TEST_F(ConvertToolTest, BatchesNeverTripOverTheirOwnFiles) {
  const std::string kNotConverted = "Error: (" + std::to_string(InvalidArgumentNumber()) + ")/";
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> created;
    std::string err;
    std::map<std::string, std::string> after;
  } cases[] = {
      {"a re-run passes over the earlier outputs",
       {"a.txt", "aConv.txt", "b.txt", "bConv.txt"},
       kAllConverted,
       {"aConv.txt", "bConv.txt"},
       "Passing over 'aConv.txt': it is the code list file of 'a.txt', written anew in this batch\n"
       "Passing over 'bConv.txt': it is the code list file of 'b.txt', written anew in this "
       "batch\n",
       {{"aConv.txt", "[1,3]"}, {"bConv.txt", "[1,1,2,3,3]"}}},
      {"an earlier output named first",
       {"bConv.txt", "b.txt"},
       kAllConverted,
       {"bConv.txt"},
       "Passing over 'bConv.txt': it is the code list file of 'b.txt', written anew in this "
       "batch\n",
       {{"bConv.txt", "[1,1,2,3,3]"}}},
      {"two drawings with one output: the first writes it",
       {"readme", "notes"},
       kSomeFailed,
       {"Conv."},
       kNotConverted + "Not converting 'notes': its code list file '{here}Conv.' is written for "
                       "'readme' in this batch\n",
       {{"Conv.", "[0,1,3]"}}},
      {"an output that is a drawing of the batch is not replaced",
       {"d.txt", "dConv.txt"},
       kSomeFailed,
       {"dConvConv.txt"},
       kNotConverted + "Not converting 'd.txt': its code list file '{here}dConv.txt' would "
                       "replace the drawing 'dConv.txt' of this batch\n",
       {{"dConv.txt", "**\n"}, {"dConvConv.txt", "[1,1,3]"}}},
      {"the same, named the other way round",
       {"dConv.txt", "d.txt"},
       kSomeFailed,
       {"dConvConv.txt"},
       kNotConverted + "Not converting 'd.txt': its code list file '{here}dConv.txt' would "
                       "replace the drawing 'dConv.txt' of this batch\n",
       {{"dConv.txt", "**\n"}, {"dConvConv.txt", "[1,1,3]"}}},
      {"one file named twice is converted once",
       {"a.txt", std::string(".") + test_support::kSeparator + "a.txt"},
       kAllConverted,
       {"aConv.txt"},
       "",
       {{"aConv.txt", "[1,3]"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    dir_.Write("a.txt", "*");
    dir_.Write("aConv.txt", test_support::Line("[0,3]"));
    dir_.Write("b.txt", "**\nX");
    // An earlier output of a drawing with an 'X' cell: it reads as a code list too.
    dir_.Write("bConv.txt", test_support::Line("[3,2,3]"));
    dir_.Write("readme", " *");
    dir_.Write("notes", "**");
    dir_.Write("d.txt", "*");
    dir_.Write("dConv.txt", "**\n");
    EXPECT_EQ(Run(c.arguments), c.status);
    std::string created;
    for (const std::string& output : c.created) created += Created(output);
    EXPECT_EQ(out_.str(), created);
    std::string err = c.err;
    if (const auto at = err.find("{here}"); at != std::string::npos) {
      err.replace(at, 6, std::filesystem::current_path().string() + test_support::kSeparator);
    }
    EXPECT_EQ(err_.str(), err);
    for (const auto& [name, content] : c.after) {
      EXPECT_EQ(dir_.Read(name), content.front() == '[' ? test_support::Line(content) : content)
          << name;
    }
  }
}

// The batch's look at its files fails softly: a name it cannot look at is converted as before.
TEST_F(ConvertToolTest, ABatchThatCannotTellFilesApartConvertsAsBefore) {
  dir_.Write("a.txt", "*");
  test_support::FaultyFileSystem fileSystem(test_support::FaultyFileSystem::Operation::kIdentify,
                                            test_support::kSomeError);
  EXPECT_EQ(RunConvertTool({"a.txt"}, out_, err_, fileSystem), kAllConverted);
  EXPECT_EQ(out_.str(), Created("aConv.txt"));
}

// C headers instead of code list files, beside the drawings or in a folder of their own, through
// the same batch: the same names clash.
TEST_F(ConvertToolTest, CArrays) {
  dir_.Write("a.txt", " *\n**");
  dir_.Write("readme", "*");
  dir_.Write("notes", "*");
  std::filesystem::create_directory("out");
  EXPECT_EQ(Run({"--c-array", "a.txt"}), kAllConverted);
  EXPECT_EQ(out_.str(), Created("aConv.h"));
  EXPECT_NE(dir_.Read("aConv.h").find(
                std::string("static const uint8_t a[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {") +
                test_support::kLineEnd + "  0,1,2,1,1,3" + test_support::kLineEnd),
            std::string::npos)
      << dir_.Read("aConv.h");
  const std::string out = std::string("out") + test_support::kSeparator;
  EXPECT_EQ(Run({"--c-array", "--output-dir", "out", "a.txt", "readme", "notes"}), kSomeFailed);
  EXPECT_EQ(out_.str(), "Output-File '" + out + "aConv.h' created!\nOutput-File '" + out +
                            "Conv.h' created!\n");
  EXPECT_THAT(err_.str(), HasSubstr("Not converting 'notes'"));
  EXPECT_THAT(dir_.Read("out/Conv.h"), HasSubstr("static const uint8_t readme[]"));
  EXPECT_FALSE(std::filesystem::exists("aConv.txt"));

  // A missing folder is made, parents and all; a failure names the output as a C header.
  const std::string deeper = std::string("new") + test_support::kSeparator + "deeper";
  EXPECT_EQ(Run({"--c-array", "--output-dir", deeper, "a.txt"}), kAllConverted);
  EXPECT_THAT(dir_.Read("new/deeper/aConv.h"), HasSubstr("static const uint8_t a[]"));
  std::filesystem::create_directory("new/deeper/Conv.h");
  EXPECT_EQ(Run({"--c-array", "--output-dir", deeper, "readme"}), kSomeFailed);
  EXPECT_THAT(err_.str(),
              HasSubstr("Cannot create C header '" + deeper + test_support::kSeparator));
}

// Names with "/" for a folder's end, as CMake hands them over: a drawing's C names and its header
// in --output-dir take the file's own name as the system takes it, a folder ending at "/" on
// Windows too, and so does a font folder's; a name with a dot in its folder is named after its
// file. A missing --output-dir is made at each "/" too. Beside the drawing, the output goes where
// the name leads, as it always did.
TEST_F(ConvertToolTest, CNamesAndOutputFolderTakeTheFilesOwnName) {
  std::filesystem::create_directories("font");
  std::filesystem::create_directories("my.d");
  std::filesystem::create_directories("glyphs/tiny");
  dir_.Write("glyphs/tiny/U+0041.txt", "*\n");
  const std::string backslashed = R"(font\B.txt)";
  dir_.Write(backslashed, "*\n");
  const std::string bName = test_support::kBackslashedCName;
  const struct {
    std::vector<std::string> options;
    std::string typed, written;  // typed is written first where it names a drawing
    std::vector<std::string> cNames;
    std::string header;  // within out/
  } cases[] = {
      {{"--c-array"}, "font/A.txt", "font/A.txt", {"A", "A_length", "GLYPHCAST_A_H"}, "AConv.h"},
      {{"--to", "c-rows", "--prefix", "p_"},
       "my.d/A.txt",
       "my.d/A.txt",
       {"p_A", "p_A_width", "p_A_height", "p_A_stride", "p_A_size", "p_A_frame_count", "p_A_delays",
        "GLYPHCAST_p_A_H"},
       "AConv.h"},
      {{"--c-array"},
       backslashed,
       "",
       {bName, bName + "_length", "GLYPHCAST_" + bName + "_H"},
       test_support::kBackslashedHeader},
      {{"--font", "--to", "gfx"},
       "glyphs/tiny/",
       "",
       {"tiny", "tinyBitmaps", "tinyGlyphs", "GLYPHCAST_tiny_H"},
       "tinyConv.h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " " + ::testing::PrintToString(c.options));
    if (!c.written.empty()) dir_.Write(c.written, "*\n");
    std::vector<std::string> ask = c.options;
    ask.insert(ask.begin(), "--c-names");
    ask.insert(ask.end(), {"--", c.typed});
    ASSERT_EQ(Run(ask), kAllConverted) << err_.str();
    std::string expected;
    for (const std::string& cName : c.cNames) expected += c.typed + "\t" + cName + "\n";
    EXPECT_EQ(out_.str(), expected);
    std::vector<std::string> convert = c.options;
    convert.insert(convert.end(), {"--output-dir", "out/new", "--", c.typed});
    ASSERT_EQ(Run(convert), kAllConverted) << err_.str();
    const std::string header = dir_.Read("out/new/" + c.header);
    // An animation's names are kept for it in every bitmap header: a drawing's has none.
    for (const std::string& cName : c.cNames) {
      if (cName.ends_with("_frame_count") || cName.ends_with("_delays")) continue;
      EXPECT_THAT(header, HasSubstr(cName));
    }
    std::filesystem::remove_all("out");
  }
  // Beside the drawing the file part as the window splits it names the output: on Windows too,
  // "font/A.txt" leads into font.
  EXPECT_EQ(Run({"--c-array", "--quiet", "--", "font/A.txt"}), kAllConverted) << err_.str();
  EXPECT_THAT(dir_.Read("font/AConv.h"), HasSubstr("GLYPHCAST_A_H"));
}

// A prefix tells apart drawings of one name in two folders, and the clash check of a batch
// compares the prefixed names.
TEST_F(ConvertToolTest, PrefixedCArrays) {
  std::filesystem::create_directory("font");
  dir_.Write("font/A.txt", "*");
  dir_.Write("font/int.txt", "*");
  dir_.Write("font/glyph_int.txt", "*");
  // As the platform names folders (a slash is no separator in Windows names).
  const std::string a = std::string("font") + test_support::kSeparator + "A.txt";
  const std::string integer = std::string("font") + test_support::kSeparator + "int.txt";
  const std::string glyphInt = std::string("font") + test_support::kSeparator + "glyph_int.txt";
  EXPECT_EQ(Run({"--c-array", "--prefix", "font_", a}), kAllConverted);
  EXPECT_THAT(dir_.Read("font/AConv.h"),
              AllOf(HasSubstr("#ifndef GLYPHCAST_font_A_H"),
                    HasSubstr("static const uint8_t font_A[]"), HasSubstr("font_A_length = 2")));
  // With the prefix int is no keyword, so int and glyph_int give two names; without it, one.
  EXPECT_EQ(Run({"--c-array", "--prefix", "f_", integer, glyphInt}), kAllConverted);
  EXPECT_THAT(dir_.Read("font/intConv.h"), HasSubstr("static const uint8_t f_int[]"));
  EXPECT_THAT(dir_.Read("font/glyph_intConv.h"), HasSubstr("static const uint8_t f_glyph_int[]"));
  EXPECT_EQ(Run({"--c-array", integer, glyphInt}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("'glyph_int'"));
}

TEST_F(ConvertToolTest, Decode) {
  dir_.Write("aConv.txt", "[0,1,2,1,1,3]\n");
  dir_.Write("bad.txt", "[1,2]\n");
  EXPECT_EQ(Run({"--decode", "aConv.txt"}), kAllConverted);
  EXPECT_EQ(out_.str(), " *\n**\n");
  EXPECT_EQ(Run({"--decode", "bad.txt", "aConv.txt", "missing.txt"}), kSomeFailed);
  EXPECT_EQ(out_.str(), " *\n**\n");
  EXPECT_EQ(err_.str(), "Error: (" + std::to_string(InvalidArgumentNumber()) +
                            ")/Code list file 'bad.txt' is malformed at character 5: the last code "
                            "must be 3\n"
                            "Error: (2)/Cannot open code list file 'missing.txt': " +
                            test_support::Describe(2) + "\n");
  // Decoding writes nothing.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"aConv.txt", "bad.txt"}));
}

// Pictures of every kind of file, drawings too, in the characters asked for; a file with no
// picture is reported as --decode reports it and the others are still shown.
TEST_F(ConvertToolTest, Preview) {
  dir_.Write("d.txt", "*\n *\n");
  dir_.Write("dConv.txt", "[1,2,0,1,3]\n");
  dir_.Write("g.pbm", "P1 2 1 0 1");
  dir_.Write("x.txt", "X*\n");
  EXPECT_EQ(Run({"--preview=unicode", "d.txt", "dConv.txt", "g.pbm"}), kAllConverted);
  EXPECT_EQ(out_.str(),
            "d.txt  2 x 2\n┌──┐\n│▀▄│\n└──┘\n"
            "dConv.txt  2 x 2\n┌──┐\n│▀▄│\n└──┘\n"
            "g.pbm  2 x 1\n┌──┐\n│ ▀│\n└──┘\n");
  EXPECT_EQ(Run({"--preview=ascii", "x.txt", "missing.pbm", "d.txt"}), kSomeFailed);
  EXPECT_EQ(out_.str(), "d.txt  2 x 2\n+--+\n|#.|\n|.#|\n+--+\n");
  EXPECT_EQ(err_.str(), "Error: (" + std::to_string(InvalidArgumentNumber()) +
                            ")/Drawing file 'x.txt' has an 'X' cell at row 1, column 1, which a "
                            "bitmap has no place for\n"
                            "Error: (2)/Cannot open PBM file 'missing.pbm': " +
                            test_support::Describe(2) + "\n");
  // A drawing stays a drawing beside the bin files that --size is for, whatever its length
  // ("*\n" as bytes would be 0x2a 0x0a), drawn on that canvas as a bitmap of it is written.
  dir_.Write("g.bin", std::string("\x80\x40", 2));
  dir_.Write("e.txt", "*\n");
  EXPECT_EQ(Run({"--preview=ascii", "--size", "8x2", "d.txt", "g.bin", "e.txt"}), kAllConverted)
      << err_.str();
  EXPECT_EQ(out_.str(),
            "d.txt  8 x 2\n+--------+\n|#.......|\n|.#......|\n+--------+\n"
            "g.bin  8 x 2\n+--------+\n|#.......|\n|.#......|\n+--------+\n"
            "e.txt  8 x 2\n+--------+\n|#.......|\n|........|\n+--------+\n");
  std::filesystem::remove("g.bin");
  std::filesystem::remove("e.txt");
  EXPECT_EQ(Run({"--preview", "--decode", "d.txt"}), kUsageError);
  EXPECT_EQ(Run({"--preview=big", "d.txt"}), kUsageError);
  // A preview writes nothing.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"d.txt", "dConv.txt", "g.pbm", "x.txt"}));
}

// A sheet never replaces a file that it draws, by whichever name each is given: nothing is
// written and the drawing stays as it was.
TEST_F(ConvertToolTest, SheetNeverReplacesAFileItDraws) {
  dir_.Write("a.txt", "*\n");
  dir_.Write("b.txt", " *\n");
  std::filesystem::create_hard_link("a.txt", "hard.txt");
  const struct {
    const char* sheet;
    std::vector<std::string> names;
    const char* drawn;
  } cases[] = {
      {"a.txt", {"a.txt", "b.txt"}, "a.txt"},
      {"b.txt", {"a.txt", "./b.txt"}, "./b.txt"},
      {"hard.txt", {"b.txt", "a.txt"}, "a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    std::vector<std::string> arguments = {"--sheet", c.sheet};
    arguments.insert(arguments.end(), c.names.begin(), c.names.end());
    EXPECT_EQ(Run(arguments), kSomeFailed);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "Error: (" + std::to_string(InvalidArgumentNumber()) +
                              ")/Not writing the sheet '" + c.sheet + "': it is the file '" +
                              c.drawn + "' that it draws, which it would replace\n");
  }
  EXPECT_EQ(dir_.Read("a.txt"), "*\n");
  EXPECT_EQ(dir_.Read("b.txt"), " *\n");
  // Nothing to draw: said so, and no file.
  EXPECT_EQ(Run({"--sheet", "s.png", "missing.txt"}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("Cannot open drawing file 'missing.txt'"));
  EXPECT_THAT(err_.str(),
              HasSubstr("Not writing the sheet 's.png': none of its NAMEs has a picture"));
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"a.txt", "b.txt", "hard.txt"}));
}

// A bitmap file's bare bytes decode in the size and layout given: the same bytes are a different
// picture as rows and as pages.
TEST_F(ConvertToolTest, DecodesBareBytesInTheLayoutGiven) {
  dir_.Write("g.bin", std::string("\x80\x03", 2));
  const struct {
    std::vector<std::string> options;
    const char* drawing;
  } cases[] = {
      {{"--size", "8x2"}, "*\n      **\n"},
      {{"--size=8x2", "--to", "c-rows"}, "*\n      **\n"},
      {{"--size", "8x2", "--to=c-rows-lsb"}, "       *\n**\n"},
      {{"--size", "8x2", "--to", "xbm"}, "       *\n**\n"},
      {{"--size", "2x1", "--to", "c-pages"}, " *\n"},
      {{"--size", "2x8", "--to", "c-pages"}, " *\n *\n\n\n\n\n\n*\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    std::vector<std::string> arguments = {"--decode"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("g.bin");
    EXPECT_EQ(Run(arguments), kAllConverted) << err_.str();
    EXPECT_EQ(out_.str(), c.drawing);
  }
  EXPECT_EQ(Run({"--decode", "g.bin"}), kSomeFailed);
  EXPECT_THAT(err_.str(), HasSubstr("Bitmap file 'g.bin' has no size of its own"));
}

#ifndef _WIN32
// A file system that switches the link at an output to another name just before the writer
// opens it: what a user's own script, or an editor's save, may do half-way through a batch.
class SwitchingLink final : public ForwardingFileSystem {
 public:
  SwitchingLink(std::string link, std::string to) : link_(std::move(link)), to_(std::move(to)) {}
  int OpenInPlace(Handle folder, const std::string& name, Handle& file) override {
    if (!to_.empty()) {
      std::filesystem::remove(link_);
      std::filesystem::create_symlink(std::exchange(to_, {}), link_);
    }
    return target_.OpenInPlace(folder, name, file);
  }

 private:
  std::string link_, to_;
};

// A trusted link at one drawing's output, switched mid-batch to another drawing of the batch, is
// refused as the plan would have refused it: that drawing keeps its content.
TEST_F(ConvertToolTest, AnOutputSwitchedToAnotherDrawingOfTheBatchIsRefused) {
  dir_.Write("a.txt", "*");
  dir_.Write("b.txt", " *\n**");
  dir_.Write("firmware.txt", "earlier");
  std::filesystem::create_symlink("firmware.txt", "aConv.txt");
  SwitchingLink fileSystem("aConv.txt", "b.txt");
  EXPECT_EQ(RunConvertTool({"a.txt", "b.txt"}, out_, err_, fileSystem), kSomeFailed);
  EXPECT_EQ(dir_.Read("b.txt"), " *\n**");
  EXPECT_THAT(err_.str(), HasSubstr("aConv.txt': it is the file 'b.txt' that it is made from"));
  EXPECT_EQ(dir_.Read("bConv.txt"), test_support::Line("[0,1,2,1,1,3]"));
  EXPECT_EQ(dir_.Read("firmware.txt"), "earlier");
}

// Control characters in names are shown escaped, so that every message stays one line.
TEST_F(ConvertToolTest, NamesWithControlCharactersStayOnOneLine) {
  dir_.Write("a\nb.txt", "*");
  dir_.Write("c\td\x1b.txt", "*x");
  EXPECT_EQ(Run({"a\nb.txt", "missing\n.txt", "c\td\x1b.txt"}), kIllegalCharacterStop);
  EXPECT_EQ(out_.str(), "Output-File '" + std::filesystem::current_path().string() +
                            "/a\\nbConv.txt' created!\n");
  EXPECT_EQ(err_.str(),
            "Error: (2)/Cannot open drawing file 'missing\\n.txt': " + test_support::Describe(2) +
                "\nIllegal character: 'x'!\n"
                "c\\td\\033.txt:1:2: error: character U+0078 is not a cell; a drawing may "
                "hold only blanks, '*', '<' and 'X'\n");
}

// Whatever bytes a name holds, it reaches the terminal as printable text: controls (C0, DEL and
// the C1 controls of UTF-8) and bytes that are not UTF-8 escaped, other characters as they are.
TEST_F(ConvertToolTest, NamesReachTheTerminalPrintable) {
  const struct {
    std::string_view name;
    std::string_view shown;
  } cases[] = {
      {"plain.txt", "plain.txt"},
      {"gr\xc3\xb6\xc3\x9f"
       "e.txt",
       "gr\xc3\xb6\xc3\x9f"
       "e.txt"},
      {"\xe2\x9c\x93\xf0\x9f\x98\x80", "\xe2\x9c\x93\xf0\x9f\x98\x80"},
      {"a\nb\tc\rd\x1b\x7f", "a\\nb\\tc\\rd\\033\\177"},
      {"csi\x9b"
       "31m",
       "csi\\233"
       "31m"},
      {"c1\xc2\x9b"
       "31m\xc2\x85",
       "c1\\302\\233"
       "31m\\302\\205"},
      {"latin\xff\xfe", "latin\\377\\376"},
      {"cut\xe2\x9c", "cut\\342\\234"},
      {"overlong\xc0\xaf", "overlong\\300\\257"},
      {"surrogate\xed\xa0\x80", "surrogate\\355\\240\\200"},
      {"back\\slash", "back\\slash"},
      // The bidirectional controls: embeddings and overrides, isolates.
      {"rlo\xe2\x80\xae.txt", "rlo\\342\\200\\256.txt"},
      {"lri\xe2\x81\xa6x\xe2\x81\xa9", "lri\\342\\201\\246x\\342\\201\\251"},
      {"lrm\xe2\x80\x8e", "lrm\xe2\x80\x8e"},  // a mark, not a control: it stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Printable(c.name), c.shown) << ::testing::PrintToString(std::string(c.name));
  }
#ifndef _WIN32
  // And so in every message of the program, a preview's title too.
  const std::string name =
      "p\x9b"
      "2J\xff.txt";
  dir_.Write(name, "*\n");
  EXPECT_EQ(Run({"--preview=ascii", name, "q\x9b.pbm"}), kSomeFailed);
  EXPECT_EQ(out_.str(),
            "p\\233"
            "2J\\377.txt  1 x 1\n+-+\n|#|\n+-+\n");
  EXPECT_EQ(err_.str(),
            "Error: (2)/Cannot open PBM file 'q\\233.pbm': " + test_support::Describe(2) + "\n");
#endif
}

// A drawing cannot drive the terminal through its illegal character: a control character is
// escaped in the message as names are, a printable one stays itself.
TEST_F(ConvertToolTest, IllegalCharactersReachTheTerminalPrintable) {
  const struct {
    std::string drawing;
    std::string shown;
    std::string codePoint;
  } cases[] = {
      {"*\x1b[31m*", "\\033", "U+001B"},
      {std::string("*\0*", 3), "\\000", "U+0000"},
      {"*\a", "\\007", "U+0007"},
      {"*\x7f", "\\177", "U+007F"},
      {"*\xc2\x9b", "\\302\\233", "U+009B"},
      {"*\xe2\x80\xae", "\\342\\200\\256", "U+202E"},
      {"*\xe2\x81\xa7", "\\342\\201\\247", "U+2067"},
      {"*\xc3\xa9", "\xc3\xa9", "U+00E9"},
      {"*#", "#", "U+0023"},
  };
  for (const auto& c : cases) {
    dir_.Write("a.txt", c.drawing + "\n");
    EXPECT_EQ(Run({"a.txt"}), kIllegalCharacterStop);
    EXPECT_EQ(err_.str().substr(0, err_.str().find('\n')), "Illegal character: '" + c.shown + "'!")
        << c.codePoint;
    EXPECT_NE(err_.str().find("a.txt:1:2: error: character " + c.codePoint), std::string::npos)
        << err_.str();
  }
}

// Bytes are never written to a terminal: standard input into a kind of bytes is refused when
// standard output is one, before anything is read; text kinds and a redirected output go on.
TEST_F(ConvertToolTest, NoBytesToATerminal) {
  for (const OutputKindInfo& kind : OutputKinds()) {
    out_.str("");
    err_.str("");
    const int status =
        RunConvertTool({"--to", std::string(kind.name), "-"}, out_, err_, HostFileSystem(), {true});
    if (kind.binary) {
      EXPECT_EQ(status, kSomeFailed) << kind.name;
      EXPECT_EQ(out_.str(), "");
      EXPECT_EQ(err_.str(),
                "glyphcast-convert: not writing the bytes of a " + std::string(kind.name) +
                    " file to a terminal; redirect standard output to a file "
                    "(glyphcast-convert --to " +
                    std::string(kind.name) + " - >out." + std::string(kind.name) + ")\n");
    } else {
      EXPECT_EQ(err_.str().find("terminal"), std::string::npos) << kind.name;
    }
  }
  // Files beside the drawings are no terminal's business.
  dir_.Write("a.txt", "*\n");
  EXPECT_EQ(RunConvertTool({"--to", "bin", "a.txt"}, out_, err_, HostFileSystem(), {true}),
            kAllConverted);
}

// A request to stop, looked at between two drawings: what was converted before it is in place and
// reported, nothing after it is touched, and the status is 128 plus the signal's number. The
// request comes after exactly three looks, with no signal to race the batch.
TEST_F(ConvertToolTest, AStopBetweenTwoDrawings) {
  std::vector<std::string> names;
  for (const char* name : {"d1.txt", "d2.txt", "d3.txt", "d4.txt", "d5.txt", "d6.txt"}) {
    names.push_back(name);
    dir_.Write(name, "*");
  }
  int looks = 0;
  ToolContext context;
  context.stopRequest = [&] { return ++looks > 3 ? 15 : 0; };
  EXPECT_EQ(RunConvertTool(names, out_, err_, HostFileSystem(), context), 128 + 15);
  EXPECT_EQ(out_.str(), Created("d1Conv.txt") + Created("d2Conv.txt") + Created("d3Conv.txt"));
  EXPECT_THAT(err_.str(), ::testing::HasSubstr("stopped by"));
  EXPECT_EQ(dir_.Entries(),
            (std::set<std::string>{"d1.txt", "d2.txt", "d3.txt", "d4.txt", "d5.txt", "d6.txt",
                                   "d1Conv.txt", "d2Conv.txt", "d3Conv.txt"}));
}

// A stop while a font is taken apart takes back the folder half made: nothing of it, and no
// temporary file, is left; the same run again then makes it whole.
TEST_F(ConvertToolTest, AStopWhileAFontIsTakenApart) {
  std::string hex;
  for (int code = 0x41; code < 0x41 + 40; ++code) {
    char line[64];
    std::snprintf(line, sizeof line, "%04X:%032X\n", code, code);
    hex += line;
  }
  dir_.Write("many.hex", hex);
  int looks = 0;
  ToolContext context;
  context.stopRequest = [&] { return ++looks > 10 ? 15 : 0; };
  const std::vector<std::string> arguments = {"--font", "--to", "drawings", "many.hex"};
  EXPECT_EQ(RunConvertTool(arguments, out_, err_, HostFileSystem(), context), 128 + 15);
  EXPECT_THAT(err_.str(), HasSubstr("the folder 'manyConv' was removed again, half made"));
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"many.hex"});
  EXPECT_EQ(Run(arguments), kAllConverted) << err_.str();
  EXPECT_EQ(dir_.Read((std::filesystem::path("manyConv") / "U+0041.txt").string()),
            "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n *     *\n");
}

// A low limit of open files: the groups shrink to fit it, and every drawing is converted.
TEST_F(ConvertToolTest, ALowLimitOfOpenFiles) {
  std::vector<std::string> names;
  for (int i = 0; i < 2000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "d%d.txt", i);
    names.push_back(name);
    dir_.Write(name, "*");
  }
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  struct rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  const int status = Run(names);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(status, kAllConverted) << err_.str().substr(0, 500);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(dir_.Read("d1999Conv.txt"), test_support::Line("[1,3]"));
}

// The real program: streams kept apart, and the exit status as the shell sees it. (On Windows
// the contract script runs the real program instead, under Wine.)
TEST_F(ConvertToolTest, RealProgram) {
  dir_.Write("a.txt", "*");
  dir_.Write("bad.txt", "\t");
  const auto run = [&](const std::string& arguments) {
    const std::string command =
        std::string("'") + GLYPHCAST_CONVERT_PROGRAM + "' " + arguments + " >out.log 2>err.log";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("a.txt missing.txt"), kSomeFailed);
  EXPECT_EQ(dir_.Read("out.log"), Created("aConv.txt"));
  EXPECT_THAT(dir_.Read("err.log"), StartsWith("Error: (2)/Cannot open drawing file"));
  EXPECT_EQ(run("a.txt"), kAllConverted);
  EXPECT_EQ(run("bad.txt a.txt"), kIllegalCharacterStop);
  EXPECT_EQ(dir_.Read("out.log"), "");
  EXPECT_THAT(dir_.Read("err.log"), StartsWith("Illegal character: '\\t'!\nbad.txt:1:1: "));
  EXPECT_EQ(run(""), kUsageError);
}
#endif

}  // namespace
}  // namespace glyphcast
