#include "gif_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "expected_value.h"

namespace glyphcast {
namespace {

std::string Word(std::size_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The LZW data of `indices` (each 0 to 3) at the code size 2: a clear code before every two
// pixels, so that the table never grows past codes of 3 bits, then the end code; in sub-blocks.
std::string Lzw(const std::vector<std::uint8_t>& indices) {
  std::vector<unsigned> codes;
  for (std::size_t at = 0; at < indices.size(); ++at) {
    if (at % 2 == 0) codes.push_back(4);
    codes.push_back(indices[at]);
  }
  codes.push_back(5);
  std::string bytes;
  unsigned bits = 0, count = 0;
  for (const unsigned code : codes) {
    bits |= code << count;
    count += 3;
    while (count >= 8) {
      bytes += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) bytes += static_cast<char>(bits & 0xFF);
  std::string blocks(1, '\x02');
  for (std::size_t at = 0; at < bytes.size(); at += 255) {
    const std::string piece = bytes.substr(at, 255);
    blocks += static_cast<char>(piece.size());
    blocks += piece;
  }
  return blocks + '\0';
}

struct Frame {
  std::size_t left, top, width, height;
  std::vector<std::uint8_t> indices;
  unsigned disposal = 0;
  // The transparent index, if any.
  int transparent = -1;
  unsigned delay = 0;
};

// A GIF of a screen of `width` x `height` and a global table of black, white, red and blue.
std::string Gif(std::size_t width, std::size_t height, const std::vector<Frame>& frames) {
  std::string gif = "GIF89a" + Word(width) + Word(height) + "\x81" + std::string(2, '\0');
  gif += std::string("\0\0\0\xff\xff\xff\xff\0\0\0\0\xff", 12);
  for (const Frame& frame : frames) {
    gif += "\x21\xF9\x04";
    gif += static_cast<char>(frame.disposal << 2 | (frame.transparent >= 0 ? 1 : 0));
    gif += Word(frame.delay);
    gif += static_cast<char>(frame.transparent >= 0 ? frame.transparent : 0);
    gif += '\0';
    gif += '\x2C' + Word(frame.left) + Word(frame.top) + Word(frame.width) + Word(frame.height);
    gif += '\0';
    gif += Lzw(frame.indices);
  }
  return gif + '\x3B';
}

Frame Whole(std::size_t width, std::size_t height, std::uint8_t index) {
  return {0, 0, width, height, std::vector<std::uint8_t>(width * height, index)};
}

// The red channel of every pixel of `frame`, and its alpha, as "r/a" words: what a test compares.
std::string Reds(const ColorPicture& frame) {
  std::string text;
  for (std::size_t at = 0; at < frame.rgba.size(); at += 4) {
    text += std::to_string(frame.rgba[at]) + "/" + std::to_string(frame.rgba[at + 3]) + " ";
  }
  return text;
}

// Frames are composed as a viewer shows them: each drawn over the one before, a transparent
// index leaving what was there, a frame disposed of to the background leaving its place
// transparent, one disposed of to the previous frame putting back what was under it.
TEST(GifReaderTest, FramesAreComposedAsAViewerShowsThem) {
  Frame red = {1, 0, 1, 2, {2, 2}, 0, -1, 5};
  Frame holed = {0, 0, 3, 1, {3, 0, 3}, 2, 0, 7};
  Frame back = {2, 1, 1, 1, {3}, 3};
  const ColorFrames frames = test_support::Value(
      ReadGif(Gif(3, 2, {Whole(3, 2, 1), red, holed, back, Whole(1, 1, 0)}), "a.gif"));
  ASSERT_EQ(frames.frames.size(), 5u);
  EXPECT_EQ(Reds(frames.frames[0]), "255/255 255/255 255/255 255/255 255/255 255/255 ");
  EXPECT_EQ(Reds(frames.frames[1]), "255/255 255/255 255/255 255/255 255/255 255/255 ");
  // Blue (red 0) at the ends, the red pixel under the transparent index kept.
  EXPECT_EQ(Reds(frames.frames[2]), "0/255 255/255 0/255 255/255 255/255 255/255 ");
  // The row that `holed` covered is cleared; `back` is drawn at the bottom right.
  EXPECT_EQ(Reds(frames.frames[3]), "0/0 0/0 0/0 255/255 255/255 0/255 ");
  // `back` is taken away again: what was under it comes back.
  EXPECT_EQ(Reds(frames.frames[4]), "0/255 0/0 0/0 255/255 255/255 255/255 ");
  EXPECT_EQ(frames.delays, (std::vector<std::uint32_t>{0, 50, 70, 0, 0}));
  EXPECT_TRUE(frames.frames[0].transparent);
}

// Many frames of a pixel read, each of them; the frames times the screen are bounded before any
// is decoded, however small the file.
TEST(GifReaderTest, FramesAreBoundedBeforeDecoding) {
  const std::vector<Frame> many(10000, Whole(1, 1, 2));
  const ColorFrames frames = test_support::Value(ReadGif(Gif(1, 1, many), "many.gif"));
  EXPECT_EQ(frames.frames.size(), 10000u);
  EXPECT_EQ(frames.frames.back().rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_FALSE(frames.frames.back().transparent);

  const struct {
    std::string gif;
    std::string what;
  } cases[] = {
      // A screen of 4 Gi pixels and one of a single pixel.
      {Gif(65535, 65535, {Whole(1, 1, 0)}),
       "its 1 frames of 65535x65535 pixels hold more than 16,777,216 pixels in all"},
      // Each frame is the whole screen once composed: two of 4096x4096 are past the bound.
      {Gif(4096, 4096, {Whole(1, 1, 0), Whole(1, 1, 0)}),
       "its 2 frames of 4096x4096 pixels hold more than 16,777,216 pixels in all"},
      {Gif(2, 2, {Frame{1, 1, 2, 1, {0, 0}}}), "its frame 1 reaches past its screen of 2x2 pixels"},
      {Gif(2, 2, {Frame{0, 0, 0, 1, {}}}), "its screen or a frame has no pixels"},
      {Gif(0, 2, {Whole(1, 1, 0)}), "its screen or a frame has no pixels"},
      {Gif(2, 2, {}), "it holds no frame"},
      {Gif(2, 2, {Whole(2, 2, 0)}).substr(0, 40), "it ends inside its header or a block"},
      {"GIF89a\x01", "it ends inside its header or a block"},
      {Gif(1, 1, {}).substr(0, 25) + "\x99", "the byte 0x99 at offset 25 starts no block"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadGif(c.gif, "x.gif");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().description(), "GIF file 'x.gif' is broken: " + c.what);
  }
}

// Data that stb_image cannot decode is named as its decoder says.
TEST(GifReaderTest, UndecodableDataIsNamed) {
  std::string gif = Gif(2, 1, {Whole(2, 1, 1)});
  // The LZW code size: 12 is more than GIF allows.
  gif[gif.find('\x2C') + 10] = '\x0C';
  const auto read = ReadGif(gif, "x.gif");
  ASSERT_FALSE(read);
  EXPECT_EQ(
      read.error().description().rfind("GIF file 'x.gif' is broken: the GIF decoder reports '", 0),
      0u)
      << read.error().description();
}

}  // namespace
}  // namespace glyphcast
