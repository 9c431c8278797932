#include "batch_plan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "faulty_file_system.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using Action = BatchStep::Action;

class BatchPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("a.txt", "*");
    // An earlier output: it reads as a code list.
    dir_.Write("aConv.txt", testing::Line("[1,3]"));
    dir_.Write("b.txt", "*");
    // A drawing of the user's that happens to bear an output's name.
    dir_.Write("bConv.txt", "**\n");
    dir_.Write("readme", "*");
    dir_.Write("notes", "*");
  }

  testing::ScratchDir dir_{/*enter=*/true};
};

// Each rule of the plan, with the name it points at and, for a refusal, the words it gives.
TEST_F(BatchPlanTest, Rules) {
  const std::string dotA = std::string(".") + testing::kSeparator + "a.txt";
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
      {"a missing name is left to its conversion",
       {"missing.txt", "a.txt"},
       {Action::kConvert, Action::kConvert},
       {"", ""},
       ""},
  };
  const std::string here = std::filesystem::current_path().string() + testing::kSeparator;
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

// A plan that cannot look at its files, or place their outputs, plans nothing: every name is
// converted, and meets its failure there.
TEST_F(BatchPlanTest, WhatCannotBeLookedAtIsConverted) {
  using Operation = testing::FaultyFileSystem::Operation;
  for (const Operation operation : {Operation::kIdentify, Operation::kCurrentDirectory}) {
    testing::FaultyFileSystem fileSystem(operation, testing::kSomeError);
    for (const BatchStep& step : PlanBatch({"readme", "notes", "aConv.txt", "a.txt"}, fileSystem)) {
      EXPECT_EQ(step.action, Action::kConvert);
    }
  }
}

}  // namespace
}  // namespace glyphcast
