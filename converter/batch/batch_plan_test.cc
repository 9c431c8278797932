#include "batch_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "faulty_file_system.h"
#include "output_kinds.h"
#include "platform.h"
#include "platform_messages.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using Action = BatchStep::Action;

class BatchPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("a.txt", "*");
    // An earlier output: it reads as a code list.
    dir_.Write("aConv.txt", test_support::Line("[1,3]"));
    dir_.Write("b.txt", "*");
    // A drawing of the user's that happens to bear an output's name.
    dir_.Write("bConv.txt", "**\n");
    dir_.Write("readme", "*");
    dir_.Write("notes", "*");
    dir_.Write("c.txt", "*");
    dir_.Write("d.txt", "*");
    // An earlier output cut short (by a failed write in place).
    dir_.Write("dConv.txt", "[1,");
    // One file under two names.
    dir_.Write("check.txt", "*");
    std::filesystem::create_hard_link("check.txt", "ok.txt");
  }

  test_support::ScratchDir dir_{/*enter=*/true};
};

// Each rule of the plan, with the name it points at and, for a refusal, the words it gives.
TEST_F(BatchPlanTest, Rules) {
  const std::string dotA = std::string(".") + test_support::kSeparator + "a.txt";
  const struct {
    const char* what;
    std::vector<std::string> names;
    std::vector<Action> actions;
    std::vector<std::string> others;
    std::string refusal;  // the description of the one refusal, if any
  } cases[] = {
      {"plain drawings", {"a.txt", "b.txt"}, {Action::kConvert, Action::kConvert}, {"", ""}, ""},
      {"one file by two names",
       {"a.txt", dotA},
       {Action::kConvert, Action::kSameAsEarlier},
       {"", "a.txt"},
       ""},
      {"an earlier output, before or after its drawing",
       {"aConv.txt", "a.txt"},
       {Action::kPassOver, Action::kConvert},
       {"a.txt", ""},
       ""},
      {"a drawing of the user's under an output's name",
       {"b.txt", "bConv.txt"},
       {Action::kRefuse, Action::kConvert},
       {"bConv.txt", ""},
       "Not converting 'b.txt': its code list file '{here}bConv.txt' would replace the drawing "
       "'bConv.txt' of this batch"},
      {"two drawings, one output",
       {"readme", "notes"},
       {Action::kConvert, Action::kRefuse},
       {"", "readme"},
       "Not converting 'notes': its code list file '{here}Conv.' is written for 'readme' in this "
       "batch"},
      {"one file under two names, with two outputs",
       {"check.txt", "ok.txt"},
       {Action::kConvert, Action::kConvert},
       {"", ""},
       ""},
      {"an output that is not there yet",
       {"c.txt", "cConv.txt"},
       {Action::kConvert, Action::kPassOver},
       {"", "c.txt"},
       ""},
      {"an earlier output cut short",
       {"dConv.txt", "d.txt"},
       {Action::kPassOver, Action::kConvert},
       {"d.txt", ""},
       ""},
      {"a missing name is left to its conversion",
       {"missing.txt", "a.txt"},
       {Action::kConvert, Action::kConvert},
       {"", ""},
       ""},
  };
  const std::string here = std::filesystem::current_path().string() + test_support::kSeparator;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<BatchStep> steps = PlanBatch(c.names);
    ASSERT_EQ(steps.size(), c.names.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].action, c.actions[i]) << c.names[i];
      EXPECT_EQ(steps[i].other, c.others[i]) << c.names[i];
      EXPECT_EQ(steps[i].refusal.has_value(), c.actions[i] == Action::kRefuse) << c.names[i];
      if (steps[i].refusal) {
        std::string refusal = c.refusal;
        refusal.replace(refusal.find("{here}"), 6, here);
        EXPECT_EQ(steps[i].refusal->number(), InvalidArgumentNumber());
        EXPECT_EQ(steps[i].refusal->description(), refusal);
      }
    }
  }
}

// After a conversion into any kind, a re-run over every file, into that kind or any other,
// passes over the earlier output with a note that names its kind; a drawing of the user's at an
// output's place stays a drawing.
// A batch of a whole folder, large enough that the folder is listed rather than looked into
// name by name: every rule still finds its pairs among hundreds of names.
TEST_F(BatchPlanTest, AWholeFolder) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    const std::string name = "g" + std::to_string(i);
    dir_.Write(name + ".txt", "*");
    names.push_back(name + ".txt");
    // Every seventh has an earlier output, named in the batch too.
    if (i % 7 == 0) {
      dir_.Write(name + "Conv.txt", test_support::Line("[1,3]"));
      names.push_back(name + "Conv.txt");
    }
  }
  // A drawing of the user's at an output's place, a drawing named twice, and pairs of names
  // with one C name: by their identifiers, by one's identifier and the other's constant, and by
  // one's identifier and the other's include guard.
  dir_.Write("g5Conv.txt", "**\n");
  names.push_back("g5Conv.txt");
  names.push_back(std::string(".") + test_support::kSeparator + "g3.txt");
  const std::map<std::string, std::string> clashing = {
      {"h-1.txt", "h_1.txt"},   {"h_1.txt", "h-1.txt"},         {"k.txt", "k_width.txt"},
      {"k_width.txt", "k.txt"}, {"m.txt", "GLYPHCAST_m_H.txt"}, {"GLYPHCAST_m_H.txt", "m.txt"}};
  for (const auto& [name, other] : clashing) {
    dir_.Write(name, "*");
    names.push_back(name);
  }

  const auto steps = PlanBatch(names, HostFileSystem(), HostRules(), OutputRule{});
  ASSERT_EQ(steps.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    Action expected = Action::kConvert;
    std::string other;
    if (name == "g5.txt") {
      expected = Action::kRefuse;
      other = "g5Conv.txt";
    } else if (name.find("Conv") != std::string::npos && name != "g5Conv.txt") {
      expected = Action::kPassOver;
      other = name.substr(0, name.find("Conv")) + ".txt";
    } else if (name.find("g3.txt") != std::string::npos && name != "g3.txt") {
      expected = Action::kSameAsEarlier;
      other = "g3.txt";
    }
    EXPECT_EQ(steps[i].action, expected) << name;
    EXPECT_EQ(steps[i].other, other) << name;
  }

  // As C headers, the names that share a C name are refused both, and nothing else is.
  OutputRule headers;
  headers.format = OutputRule::Format::kCRows;
  const auto headerSteps = PlanBatch(names, HostFileSystem(), HostRules(), headers);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (const auto clash = clashing.find(names[i]); clash != clashing.end()) {
      EXPECT_EQ(headerSteps[i].action, Action::kRefuse) << names[i];
      ASSERT_TRUE(headerSteps[i].refusal) << names[i];
      EXPECT_NE(headerSteps[i].refusal->description().find("'" + clash->second + "'"),
                std::string::npos)
          << headerSteps[i].refusal->description();
    } else {
      EXPECT_NE(headerSteps[i].action, Action::kRefuse) << names[i];
    }
  }
}

TEST_F(BatchPlanTest, EarlierOutputsOfEveryKind) {
  for (const OutputKindInfo& written : OutputKinds()) {
    OutputRule rule;
    rule.format = written.format;
    dir_.Write("e.txt", " *\n**\n");
    auto place = PlaceOutput("e.txt", HostFileSystem(), HostRules(), rule);
    ASSERT_TRUE(place);
    std::filesystem::remove(place->name);
    ASSERT_TRUE(
        std::holds_alternative<Converted>(Convert("e.txt", HostFileSystem(), HostRules(), rule)))
        << written.name;
    const std::string output = std::filesystem::path(place->name).filename().string();
    for (const OutputKindInfo& again : OutputKinds()) {
      OutputRule rerun;
      rerun.format = again.format;
      const auto steps = PlanBatch({"e.txt", output}, HostFileSystem(), HostRules(), rerun);
      const std::string noun = std::string(written.noun);
      EXPECT_EQ(steps[1].action, Action::kPassOver) << written.name << " then " << again.name;
      EXPECT_EQ(steps[1].other, "e.txt");
      const bool sameFile = KindOf(again.format).extension == written.extension;
      EXPECT_EQ(steps[1].note, sameFile ? "Passing over '" + output + "': it is the " + noun +
                                              " of 'e.txt', written anew in this batch"
                                        : "Passing over '" + output + "': it is an earlier " +
                                              noun + " of 'e.txt'")
          << written.name << " then " << again.name;
    }
    std::filesystem::remove(place->name);
  }
  // bConv.txt is no code list but a drawing; a header run does not touch it.
  OutputRule headers;
  headers.format = OutputRule::Format::kCArray;
  const auto steps = PlanBatch({"b.txt", "bConv.txt"}, HostFileSystem(), HostRules(), headers);
  EXPECT_EQ(steps[0].action, Action::kConvert);
  EXPECT_EQ(steps[1].action, Action::kConvert);
}

// Raw bytes have no signature: a file at a bin output's place is an earlier output unless it
// reads as a drawing, and a drawing there is converted while the name whose output would
// replace it is refused.
TEST_F(BatchPlanTest, BytesWithoutSignature) {
  OutputRule bin;
  bin.format = OutputRule::Format::kBin;
  dir_.Write("bConv.bin", "**\n");
  dir_.Write("aConv.bin", std::string("\x40\xc0", 2));
  const auto steps =
      PlanBatch({"a.txt", "aConv.bin", "b.txt", "bConv.bin"}, HostFileSystem(), HostRules(), bin);
  EXPECT_EQ(steps[1].action, Action::kPassOver);
  EXPECT_EQ(steps[2].action, Action::kRefuse);
  EXPECT_EQ(steps[3].action, Action::kConvert);
}

#ifndef _WIN32
// An output name that is a link to the drawing itself, or another name of it: the drawing would
// become its own output. Refused, for every kind, alone or in a batch large enough that the plan
// lists its folder instead of looking for each output.
TEST_F(BatchPlanTest, AnOutputThatLeadsToItsOwnDrawing) {
  std::vector<std::string> many = {"c.txt"};
  for (int i = 0; i < 40; ++i) {
    many.push_back("fill" + std::to_string(i) + ".txt");
    dir_.Write(many.back(), "*");
  }
  for (const OutputKindInfo& kind : OutputKinds()) {
    OutputRule rule;
    rule.format = kind.format;
    for (const bool hard : {false, true}) {
      auto place = PlaceOutput("c.txt", HostFileSystem(), HostRules(), rule);
      ASSERT_TRUE(place);
      std::filesystem::remove(place->name);
      if (hard) {
        std::filesystem::create_hard_link("c.txt", place->name);
      } else {
        std::filesystem::create_symlink("c.txt", place->name);
      }
      for (const auto& names : {std::vector<std::string>{"c.txt"}, many}) {
        const auto steps = PlanBatch(names, HostFileSystem(), HostRules(), rule);
        EXPECT_EQ(steps[0].action, Action::kRefuse)
            << kind.name << (hard ? " hard" : " soft") << " among " << names.size();
        ASSERT_TRUE(steps[0].refusal);
        EXPECT_NE(steps[0].refusal->description().find("would replace the drawing 'c.txt'"),
                  std::string::npos)
            << steps[0].refusal->description();
        // Named as what it is.
        EXPECT_EQ(steps[0].refusal->description().rfind(
                      "Not converting 'c.txt': its " + std::string(kind.noun) + " '", 0),
                  0u)
            << steps[0].refusal->description();
        if (names.size() > 1) {
          EXPECT_EQ(steps.back().action, Action::kConvert);
        }
      }
      std::filesystem::remove(place->name);
    }
  }
}
#endif

// A plan that cannot look at its files, or place their outputs, plans nothing: every name is
// converted, and meets its failure there.
TEST_F(BatchPlanTest, WhatCannotBeLookedAtIsConverted) {
  using Operation = test_support::FaultyFileSystem::Operation;
  for (const Operation operation : {Operation::kIdentify, Operation::kCurrentDirectory}) {
    test_support::FaultyFileSystem fileSystem(operation, test_support::kSomeError);
    for (const BatchStep& step : PlanBatch({"readme", "notes", "aConv.txt", "a.txt"}, fileSystem)) {
      EXPECT_EQ(step.action, Action::kConvert);
    }
  }
}

}  // namespace
}  // namespace glyphcast
