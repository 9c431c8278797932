#include "colors.h"

#include <gtest/gtest.h>

namespace glyphcast {
namespace {

TEST(ColorsTest, ReadsTwoColoursOfSixDigits) {
  EXPECT_EQ(ParseColors("#000000,#FFFFFF"), (Colors{{0, 0, 0}, {255, 255, 255}}));
  EXPECT_EQ(ParseColors("#12aB3c,#fe0901"), (Colors{{0x12, 0xab, 0x3c}, {0xfe, 0x09, 0x01}}));
  // The same colour twice is a palette still: the user's to choose.
  EXPECT_EQ(ParseColors("#808080,#808080"), (Colors{{128, 128, 128}, {128, 128, 128}}));
}

TEST(ColorsTest, RefusesWhatIsNotTwoColours) {
  for (const char* text :
       {"", ",", "#000000", "#000000,", ",#FFFFFF", "#000000,#FFFFFF,#FFFFFF", "000000,FFFFFF",
        "#00000,#FFFFFF", "#0000000,#FFFFFF", "#00000g,#FFFFFF", "#000000;#FFFFFF",
        "#000000, #FFFFFF", "black,white", "#-10000,#FFFFFF", "#000000,#FFFFFF\n"}) {
    EXPECT_EQ(ParseColors(text), std::nullopt) << text;
  }
}

TEST(ColorsTest, ColorTextReadsBack) {
  for (const Rgb color : {Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{0x0a, 0xb0, 0x7f}}) {
    const auto back = ParseColors(ColorText(color) + "," + ColorText(color));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->set, color);
  }
  EXPECT_EQ(ColorText({0x0a, 0xb0, 0x7f}), "#0AB07F");
}

}  // namespace
}  // namespace glyphcast
