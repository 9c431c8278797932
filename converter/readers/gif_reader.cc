// GIF pictures and their frames, read with stb_image after a walk through their blocks that
// counts the frames and measures them before any pixel is decoded: stb_image decodes every frame
// into one buffer of the whole screen a frame, so a small file of many frames on a large screen
// would take gigabytes.
#include "gif_reader.h"

#include <cstring>
#include <memory>

#include "bitmap_reader.h"
#include "grid.h"
#include "messages.h"
#include "platform_messages.h"
#include "reader_messages.h"

#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_SIMD
#define STBI_ASSERT(condition) ((void)0)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace glyphcast {
namespace {

std::size_t Word(std::string_view content, std::size_t at) {
  return static_cast<unsigned char>(content[at]) |
         static_cast<std::size_t>(static_cast<unsigned char>(content[at + 1])) << 8;
}

// Passes over a chain of sub-blocks (a length byte, that many bytes, ..., a length of 0) from
// `at`; false where the content ends first.
bool SkipSubBlocks(std::string_view content, std::size_t& at) {
  for (;;) {
    if (at >= content.size()) return false;
    const std::size_t length = static_cast<unsigned char>(content[at]);
    ++at;
    if (length == 0) return true;
    if (content.size() - at < length) return false;
    at += length;
  }
}

// The bytes of a colour table of the packed field `flags`, if its flag (bit 7) is set.
std::size_t ColourTable(unsigned flags) {
  return (flags & 0x80) != 0 ? 3 * (std::size_t{2} << (flags & 7)) : 0;
}

}  // namespace

bool IsGif(std::string_view content) {
  return content.substr(0, 6) == "GIF87a" || content.substr(0, 6) == "GIF89a";
}

Expected<GifShape> WalkGif(std::string_view content, std::string_view name) {
  const auto broken = [&](const std::string& what) {
    return Failure(InvalidArgumentNumber(), BrokenFileDescription(kGifFileNoun, name, what));
  };
  // The signature and the logical screen descriptor.
  if (!IsGif(content) || content.size() < 13) return broken(GifCutShortText());
  GifShape shape;
  shape.width = Word(content, 6);
  shape.height = Word(content, 8);
  if (shape.width == 0 || shape.height == 0) return broken(GifNoPixelsText());
  std::size_t at = 13 + ColourTable(static_cast<unsigned char>(content[10]));
  if (at > content.size()) return broken(GifCutShortText());
  const std::size_t screen = shape.width * shape.height;
  // The disposal of the graphic control extension before the next image.
  unsigned disposal = 0;
  while (at < content.size()) {
    const auto introducer = static_cast<unsigned char>(content[at]);
    if (introducer == 0x3B) break;
    if (introducer == 0x21) {
      // An extension: its label, then its sub-blocks; a graphic control extension's first says
      // whether the next frame has a transparent colour.
      if (content.size() - at < 2) return broken(GifCutShortText());
      if (static_cast<unsigned char>(content[at + 1]) == 0xF9 && content.size() - at >= 4 &&
          static_cast<unsigned char>(content[at + 2]) >= 1) {
        const auto flags = static_cast<unsigned char>(content[at + 3]);
        if ((flags & 1) != 0) shape.transparent = true;
        disposal = (flags >> 2) & 7;
      }
      at += 2;
      if (!SkipSubBlocks(content, at)) return broken(GifCutShortText());
      continue;
    }
    if (introducer != 0x2C) return broken(GifUnknownBlockText(introducer, at));
    // An image: its place and size, its colour table, the LZW code size, its data.
    if (content.size() - at < 11) return broken(GifCutShortText());
    const std::size_t left = Word(content, at + 1), top = Word(content, at + 3);
    const std::size_t width = Word(content, at + 5), height = Word(content, at + 7);
    shape.frames.push_back({left, top, width, height, disposal});
    disposal = 0;
    const std::size_t frames = shape.frames.size();
    if (width == 0 || height == 0) return broken(GifNoPixelsText());
    if (left + width > shape.width || top + height > shape.height) {
      return broken(GifFramePastScreenText(frames, shape.width, shape.height));
    }
    // Counted as the frames come, so that a file of a million frames stops at the bound.
    if (frames > kMaxGridCells / screen) {
      return broken(GifTooManyPixelsText(frames, shape.width, shape.height, kMaxGridCells));
    }
    at += 10 + ColourTable(static_cast<unsigned char>(content[at + 9]));
    // The LZW code size, then the data's sub-blocks.
    if (at >= content.size()) return broken(GifCutShortText());
    ++at;
    if (!SkipSubBlocks(content, at)) return broken(GifCutShortText());
  }
  if (shape.frames.empty()) return broken(GifNoFrameText());
  return shape;
}

Expected<ColorFrames> ReadGif(std::string_view content, std::string_view name) {
  auto shape = WalkGif(content, name);
  if (!shape) return std::move(shape).error();
  const auto failed = [&]() -> Failure {
    const char* reason = stbi_failure_reason();
    if (reason != nullptr && std::strcmp(reason, "outofmem") == 0) {
      return Failure(OutOfMemoryNumber(), OutOfMemoryDescription(name));
    }
    return Failure(
        InvalidArgumentNumber(),
        BrokenFileDescription(kGifFileNoun, name, GifDecoderText(reason ? reason : "unknown")));
  };
  stbi__context context;
  stbi__start_mem(&context, reinterpret_cast<const stbi_uc*>(content.data()),
                  static_cast<int>(content.size()));
  // The decoder's state is large (its code table): on the heap, not the stack.
  auto state = std::make_unique<stbi__gif>();
  std::memset(state.get(), 0, sizeof(stbi__gif));
  struct Buffers {
    stbi__gif* gif;
    ~Buffers() {
      STBI_FREE(gif->out);
      STBI_FREE(gif->history);
      STBI_FREE(gif->background);
    }
  } buffers{state.get()};
  ColorFrames read;
  read.frames.reserve(shape->frames.size());
  const std::size_t bytes = shape->width * shape->height * 4;
  // Frame after frame as stbi_load_gif_from_memory takes them, but no further than the frames
  // counted, and without its pointer to the frame two back, which it sets before its buffer.
  while (read.frames.size() < shape->frames.size()) {
    // A frame disposed of to the background leaves its place transparent, where stb_image would
    // put back what was there before it: cleared here, before stb_image disposes of it.
    if (!read.frames.empty() && shape->frames[read.frames.size() - 1].disposal == 2) {
      const GifShape::Frame& last = shape->frames[read.frames.size() - 1];
      for (std::size_t y = last.top; y < last.top + last.height; ++y) {
        const std::size_t start = (y * shape->width + last.left) * 4;
        std::memset(state->out + start, 0, last.width * 4);
        std::memset(state->background + start, 0, last.width * 4);
      }
    }
    int components = 0;
    // Without the frame two back, a disposal to the previous frame takes the screen as it was
    // before the last frame was drawn, which is what that disposal asks.
    stbi_uc* frame = stbi__gif_load_next(&context, state.get(), &components, 4, nullptr);
    if (frame == reinterpret_cast<stbi_uc*>(&context)) break;
    if (frame == nullptr) return failed();
    if (static_cast<std::size_t>(state->w) != shape->width ||
        static_cast<std::size_t>(state->h) != shape->height) {
      return Failure(InvalidArgumentNumber(),
                     BrokenFileDescription(kGifFileNoun, name, GifCutShortText()));
    }
    ColorPicture picture{shape->width, shape->height,
                         std::vector<std::uint8_t>(frame, frame + bytes), shape->transparent};
    read.frames.push_back(std::move(picture));
    read.delays.push_back(static_cast<std::uint32_t>(state->delay));
  }
  if (read.frames.empty()) {
    return Failure(InvalidArgumentNumber(),
                   BrokenFileDescription(kGifFileNoun, name, GifNoFrameText()));
  }
  // A GIF of no transparent colour has transparent pixels where a frame leaves the screen bare.
  bool transparent = shape->transparent;
  for (const ColorPicture& frame : read.frames) {
    for (std::size_t at = 3; at < frame.rgba.size() && !transparent; at += 4) {
      transparent = frame.rgba[at] != 255;
    }
  }
  for (ColorPicture& frame : read.frames) frame.transparent = transparent;
  return read;
}

}  // namespace glyphcast
