#include "failure.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphcast {
namespace {

// Asking an Expected for what it does not hold is a fault of the program: it ends with a message,
// in every build, NDEBUG or not, rather than read memory that holds something else.
TEST(ExpectedDeathTest, WhatIsNotHeldEndsTheProgram) {
#ifdef _WIN32
  GTEST_SKIP() << "death tests start a second process, which Wine runs slowly";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Expected<std::string> failed = Failure(22, "broken");
  const Expected<std::string> held = std::string("value");
  const Expected<void> done;
  EXPECT_EQ(held.value(), "value");
  EXPECT_EQ(failed.error().description(), "broken");
  EXPECT_DEATH((void)failed.value(), "internal error: value\\(\\) of a failure");
  EXPECT_DEATH((void)held.error(), "internal error: error\\(\\) of a value");
  EXPECT_DEATH((void)done.error(), "internal error: error\\(\\) of a value");
#endif
}

}  // namespace
}  // namespace glyphcast
