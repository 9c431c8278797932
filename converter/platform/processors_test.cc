#include "processors.h"

#include <gtest/gtest.h>

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace glyphcast {
namespace {

#ifdef __linux__
// A thread moved off a processor never runs there again, however often it is put back to the
// scheduler; the thread that started it may still run anywhere.
TEST(AvoidProcessorTest, NeverRunsThereAgain) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "this process may run on one processor only";
  const int processor = CurrentProcessor();
  ASSERT_GE(processor, 0);
  bool ranThere = false;
  std::thread([&] {
    AvoidProcessor(processor);
    for (int turn = 0; turn < 2000 && !ranThere; ++turn) {
      ranThere = CurrentProcessor() == processor;
      std::this_thread::yield();
    }
  }).join();
  EXPECT_FALSE(ranThere);
  cpu_set_t after;
  ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
  EXPECT_TRUE(CPU_EQUAL(&before, &after));
}

// Nothing to move to, or no processor named: the thread stays where it may run.
TEST(AvoidProcessorTest, KeepsTheOnlyProcessor) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  const int processor = CurrentProcessor();
  ASSERT_GE(processor, 0);
  std::thread([&] {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    ASSERT_EQ(sched_setaffinity(0, sizeof only, &only), 0);
    AvoidProcessor(processor);
    AvoidProcessor(-1);
    cpu_set_t now;
    ASSERT_EQ(sched_getaffinity(0, sizeof now, &now), 0);
    EXPECT_TRUE(CPU_EQUAL(&only, &now));
    EXPECT_EQ(CurrentProcessor(), processor);
  }).join();
}
#else
TEST(AvoidProcessorTest, ChangesNothingWhereNotMeasured) {
  EXPECT_EQ(CurrentProcessor(), -1);
  AvoidProcessor(0);
}
#endif

}  // namespace
}  // namespace glyphcast
