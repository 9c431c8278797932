#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphcast {

// The texts of the writers' layer.

/// What messages call an X bitmap written (--to xbm); the reader's is an "X bitmap file".
inline constexpr std::string_view kXbmNoun = "X bitmap";

/// "The picture of '<name>' would be <W>x<H> pixels; it must have pixels and at most <max> a
/// side"
std::string PictureSizeDescription(std::string_view name, std::size_t width, std::size_t height,
                                   std::size_t largest);

}  // namespace glyphcast
