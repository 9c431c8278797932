#include "output_kinds.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <variant>

#include "convert.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

// The C names of a kind's forms are those its headers define, no more and no less: a batch
// refuses two drawings by them, so a name left out would let two headers clash unseen.
TEST(OutputKindsTest, CNamesAreTheNamesEveryHeaderDefines) {
  test_support::ScratchDir dir{/*enter=*/true};
  dir.Write("x.txt", " *\n**\n");
  for (const OutputKindInfo& kind : OutputKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    std::set<std::string> names;
    for (const CNameForm& form : kind.cNames) names.insert(CNameOf(form, "x"));
    EXPECT_EQ(names.empty(), !kind.definesCNames);
    if (!kind.definesCNames) continue;
    OutputRule rule;
    rule.format = kind.format;
    const Outcome outcome = Convert("x.txt", HostFileSystem(), HostRules(), rule);
    ASSERT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
    const std::string header = dir.Read(std::get<Converted>(outcome).outputName);
    // Macros, arrays and the constants of an enum; the hooks that every header shares (each
    // under its own #ifndef) are no drawing's names.
    std::set<std::string> defined;
    // An LVGL image's descriptor too; its guard of LVGL's hooks is LVGL's own.
    const std::regex definitions(
        R"(#define (\w+)|(\w+)\[\]|[{,] (\w+) =|const lv_\w+_dsc_t (\w+) =)");
    for (auto match = std::sregex_iterator(header.begin(), header.end(), definitions);
         match != std::sregex_iterator(); ++match) {
      for (std::size_t group = 1; group <= 4; ++group) {
        if ((*match)[group].matched) defined.insert((*match)[group].str());
      }
    }
    defined.erase("GLYPHCAST_STORAGE");
    defined.erase("GLYPHCAST_UNUSED");
    for (const char* hook :
         {"LV_LVGL_H_INCLUDE_SIMPLE", "LV_ATTRIBUTE_MEM_ALIGN", "LV_ATTRIBUTE_LARGE_CONST"}) {
      defined.erase(hook);
    }
    // A drawing is opaque and still: only a picture with transparency has a mask, and only an
    // animation frames, as tests/colors.py counts them for a transparent GIF.
    if (kind.takesPixels) names.erase("x_mask");
    if (kind.takesFrames) {
      names.erase("x_frame_count");
      names.erase("x_delays");
    }
    EXPECT_EQ(names, defined) << header;
  }
}

}  // namespace
}  // namespace glyphcast
