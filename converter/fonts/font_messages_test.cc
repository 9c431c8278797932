// How a fault in a font's file is described and placed: by line and column where it has them,
// by line alone, or by the file alone, in words and in the form compilers place theirs.
#include "font_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphcast {
namespace {

TEST(FontMessagesTest, AFaultIsPlacedAsFarAsItIsKnown) {
  const struct {
    std::size_t line, column;
    const char* description;
    const char* place;
  } cases[] = {
      {12, 3, "Cannot read 'f.bdf' at line 12, column 3: bad", "f.bdf:12:3: error: bad"},
      {12, 0, "Cannot read 'f.bdf' at line 12: bad", "f.bdf:12: error: bad"},
      {0, 0, "Cannot read 'f.bdf': bad", "f.bdf: error: bad"},
      // A column without a line places nothing.
      {0, 3, "Cannot read 'f.bdf': bad", "f.bdf: error: bad"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontFaultDescription("f.bdf", c.line, c.column, "bad"), c.description);
    EXPECT_EQ(FontFaultPlace("f.bdf", c.line, c.column, "bad"), c.place);
  }
}

}  // namespace
}  // namespace glyphcast
