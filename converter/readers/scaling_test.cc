#include "scaling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_value.h"
#include "grid_of.h"

namespace glyphcast {
namespace {

PictureReading Scaled(Scaling scaling, GridSize size, ScaleFilter filter) {
  PictureReading reading;
  reading.scaling = scaling;
  reading.size = size;
  reading.filter = filter;
  return reading;
}

TEST(ScalingTest, FitKeepsTheAspectRoundingHalfUp) {
  struct Case {
    GridSize from, target, fitted;
  };
  const Case cases[] = {
      {{40, 30}, {20, 10}, {13, 10}},                            // 13.33
      {{30, 40}, {10, 20}, {10, 13}}, {{3, 2}, {5, 5}, {5, 3}},  // 3.33
      {{2, 3}, {5, 5}, {3, 5}},       {{4, 1}, {2, 2}, {2, 1}},  // 0.5 rounds up to 1
      {{1000, 1}, {10, 10}, {10, 1}},                            // 0.01, and never 0
      {{7, 7}, {3, 9}, {3, 3}},
  };
  for (const Case& c : cases) {
    const GridSize got = ScaledSize(c.from, Scaling::kFit, c.target);
    EXPECT_EQ(got.width, c.fitted.width) << c.from.width << "x" << c.from.height;
    EXPECT_EQ(got.height, c.fitted.height) << c.from.width << "x" << c.from.height;
  }
}

// Box: each new pixel the exact average of the area it covers, rounded to 16 bits, colours
// weighed by their alpha.
TEST(ScalingTest, BoxAveragesTheAreaExactly) {
  // Three greys in a row, to two pixels: (a + b / 2) / 1.5 and (b / 2 + c) / 1.5.
  const Pixels row = Pixels::OfSamples({3, 1}, 1, 255, std::vector<std::uint8_t>{0, 255, 51});
  const Pixels two = test_support::Value(
      ScalePixels(row, Scaled(Scaling::kResize, {2, 1}, ScaleFilter::kBox), "r.pgm"));
  EXPECT_EQ(two.largest(), 65535u);
  // 65535 * (0 + 0.5) / 1.5 = 21845; 65535 * (0.5 + 0.2) / 1.5 = 30583.
  EXPECT_EQ(two.At(0, 0).red, 21845u);
  EXPECT_EQ(two.At(1, 0).red, 30583u);
  // Up: each source pixel spreads over the new ones it covers, a new pixel across two shared.
  const Pixels three = test_support::Value(
      ScalePixels(Pixels::OfSamples({2, 1}, 1, 255, std::vector<std::uint8_t>{0, 255}),
                  Scaled(Scaling::kResize, {3, 1}, ScaleFilter::kBox), "r.pgm"));
  EXPECT_EQ(three.At(0, 0).red, 0u);
  EXPECT_EQ(three.At(1, 0).red, 32768u);  // 32767.5 rounded up
  EXPECT_EQ(three.At(2, 0).red, 65535u);
  // Opaque black beside transparent white: half as opaque, and black, not grey.
  const Pixels alpha =
      Pixels::OfSamples({2, 1}, 4, 255, std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 0});
  const Pixels one = test_support::Value(
      ScalePixels(alpha, Scaled(Scaling::kResize, {1, 1}, ScaleFilter::kBox), "a.png"));
  EXPECT_EQ(one.At(0, 0).red, 0u);
  EXPECT_EQ(one.At(0, 0).alpha, 32768u);
}

TEST(ScalingTest, NearestTakesThePixelUnderTheCentre) {
  // Five columns to two: centres at 1.25 and 3.75; to seven: floor((x + 0.5) * 5 / 7).
  const Pixels row =
      Pixels::OfSamples({5, 1}, 1, 255, std::vector<std::uint8_t>{10, 20, 30, 40, 50});
  const std::pair<std::size_t, std::vector<std::uint32_t>> cases[] = {
      {2, {20, 40}}, {7, {10, 20, 20, 30, 40, 40, 50}}, {1, {30}}};
  for (const auto& [width, levels] : cases) {
    const Pixels scaled = test_support::Value(
        ScalePixels(row, Scaled(Scaling::kResize, {width, 1}, ScaleFilter::kNearest), "r.pgm"));
    std::vector<std::uint32_t> got;
    for (std::size_t x = 0; x < width; ++x) got.push_back(scaled.At(x, 0).red);
    EXPECT_EQ(got, levels) << width;
  }
  // A bitmap stays one, centred on the canvas of --fit with the rest blank.
  const Pixels cells = Pixels::OfCells(test_support::GridOf({"* ", " *"}));
  Pixels fitted = test_support::Value(
      ScalePixels(cells, Scaled(Scaling::kFit, {6, 4}, ScaleFilter::kNearest), "c.pbm"));
  ASSERT_NE(fitted.cells(), nullptr);
  EXPECT_EQ(test_support::RowsOf(fitted.TakeCells()),
            (std::vector<std::string>{".**...", ".**...", "...**.", "...**."}));
}

TEST(ScalingTest, FitLeavesTheRestTransparentAndRefusesTooManyCells) {
  const Pixels grey = Pixels::OfSamples({1, 2}, 1, 255, std::vector<std::uint8_t>{0, 0});
  const Pixels fitted = test_support::Value(
      ScalePixels(grey, Scaled(Scaling::kFit, {3, 2}, ScaleFilter::kBox), "g.pgm"));
  EXPECT_EQ(fitted.size().width, 3u);
  EXPECT_EQ(fitted.At(0, 0).alpha, 0u);
  EXPECT_EQ(fitted.At(1, 1).alpha, 65535u);
  EXPECT_EQ(fitted.At(2, 1).alpha, 0u);
  const Failure failure = test_support::FailureOf(
      ScalePixels(grey, Scaled(Scaling::kResize, {32767, 32767}, ScaleFilter::kBox), "g.pgm"));
  EXPECT_EQ(failure.description(),
            "The picture of 'g.pgm' scaled to 32767x32767 would have more than the 16,777,216 "
            "cells a grid holds");
}

}  // namespace
}  // namespace glyphcast
