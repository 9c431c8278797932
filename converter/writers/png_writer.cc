// The PNG files of pictures, through libpng.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "messages.h"
#include "picture.h"

namespace glyphcast {
namespace {

struct Sink {
  std::string* bytes;
  std::string* error;
};

void Write(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  sink->bytes->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  *sink->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Writes the PNG of `raster` into the sink, each row packed into `row`; false where libpng
// failed (its message then in the sink). libpng's errors jump back here, so nothing in this
// function has a destructor.
bool Encode(const Raster& raster, png_byte* row, std::size_t rowBytes, int depth,
            const std::uint8_t* values, Sink* sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, Write, Flush);
  // Rows of a few grey levels: filters gain nothing there (as libpng advises for fewer than 8
  // bits a pixel), and the fast level of zlib packs long runs of one level about as well.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width),
               static_cast<png_uint_32>(raster.height), depth, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t perByte = 8 / static_cast<std::size_t>(depth);
  for (std::size_t y = 0; y < raster.height; ++y) {
    std::memset(row, 0, rowBytes);
    for (std::size_t x = 0; x < raster.width; ++x) {
      const unsigned value = values[raster.pixels[y * raster.width + x]];
      const auto shift = static_cast<unsigned>(8 - depth - static_cast<int>(x % perByte) * depth);
      row[x / perByte] = static_cast<png_byte>(row[x / perByte] | (value << shift));
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Expected<std::string> PngOf(const Raster& raster, std::string_view name) {
  const bool lines =
      std::find(raster.pixels.begin(), raster.pixels.end(), Raster::kLine) != raster.pixels.end();
  // 1 bit: dark 0, light 1; 2 bits: dark 0, a grid line 2 (light grey), light 3.
  const int depth = lines ? 2 : 1;
  const std::uint8_t values[] = {0, static_cast<std::uint8_t>(lines ? 2 : 0),
                                 static_cast<std::uint8_t>(lines ? 3 : 1)};
  const std::size_t perByte = 8 / static_cast<std::size_t>(depth);
  std::string bytes, error;
  std::vector<png_byte> row((raster.width + perByte - 1) / perByte);
  Sink sink{&bytes, &error};
  if (!Encode(raster, row.data(), row.size(), depth, values, &sink)) {
    if (error.empty()) return Failure(OutOfMemoryNumber(), OutOfMemoryDescription(name));
    return Failure(InvalidArgumentNumber(), PngFailureDescription(name, error));
  }
  return bytes;
}

}  // namespace glyphcast
