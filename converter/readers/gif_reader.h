#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "color_layout.h"
#include "failure.h"

namespace glyphcast {

/// Whether `content` starts with a GIF's signature (GIF87a or GIF89a).
bool IsGif(std::string_view content);

/// What a GIF's blocks say before a pixel is decoded: its logical screen, its frames and whether
/// any frame has a transparent colour.
struct GifShape {
  /// A frame's place on the screen and how it is disposed of before the next is drawn (0 and 1
  /// leave it, 2 clears its place, 3 puts back what was there before).
  struct Frame {
    std::size_t left = 0;
    std::size_t top = 0;
    std::size_t width = 0;
    std::size_t height = 0;
    unsigned disposal = 0;
  };
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<Frame> frames;
  bool transparent = false;
};

/// The shape of the GIF `content`, from a walk through its blocks. Fails naming `name` and what
/// is broken: a header or block cut short, a byte that starts no block, a screen or frame of no
/// pixels, a frame past the screen, no frame, or frames that hold more than kMaxGridCells pixels
/// in all (each frame is the whole screen once composed).
Expected<GifShape> WalkGif(std::string_view content, std::string_view name);

/// The frames of the GIF `content`, decoded by stb_image after WalkGif has measured them (so that
/// no more is decoded than the bound allows). A transparent pixel has alpha 0, and every frame's
/// `transparent` says whether the GIF has a transparent colour. Fails as WalkGif does, or naming
/// what the decoder reports.
Expected<ColorFrames> ReadGif(std::string_view content, std::string_view name);

}  // namespace glyphcast
