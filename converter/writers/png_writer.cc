// The PNG files of pictures, written with zlib: the same bytes from the Linux and the Windows
// build, which both link it.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "messages.h"
#include "picture.h"
#include "picture_note.h"

namespace glyphcast {
namespace {

void AppendNumber(std::string& bytes, std::uint32_t value) {
  const char big[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                      static_cast<char>(value >> 8), static_cast<char>(value)};
  bytes.append(big, sizeof big);
}

// Appends the chunk `type` with `data`, its length before and its CRC after.
void AppendChunk(std::string& bytes, const char (&type)[5], std::string_view data) {
  AppendNumber(bytes, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = bytes.size();
  bytes.append(type, 4);
  bytes.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(bytes.data() + start);
  AppendNumber(bytes, static_cast<std::uint32_t>(
                          crc32(0, checked, static_cast<uInt>(bytes.size() - start))));
}

// The rows of `raster` as PNG filters them, each after its filter byte (none: rows of a few grey
// levels gain nothing from the others, as the PNG book advises below 8 bits a pixel), packed
// `depth` bits a pixel from the high bit, through `values`.
std::vector<Bytef> Scanlines(const Raster& raster, int depth, const std::uint8_t* values) {
  const std::size_t perByte = 8 / static_cast<std::size_t>(depth);
  const std::size_t rowBytes = 1 + (raster.width + perByte - 1) / perByte;
  std::vector<Bytef> lines(rowBytes * raster.height, 0);
  for (std::size_t y = 0; y < raster.height; ++y) {
    Bytef* const row = lines.data() + y * rowBytes + 1;
    const std::uint8_t* const pixels = raster.pixels.data() + y * raster.width;
    for (std::size_t x = 0; x < raster.width; ++x) {
      const unsigned shift = 8 - static_cast<unsigned>(depth) * (1 + x % perByte);
      row[x / perByte] = static_cast<Bytef>(row[x / perByte] | (values[pixels[x]] << shift));
    }
  }
  return lines;
}

// `data` deflated as a zlib stream; false where zlib had no memory. The fast level packs the long
// runs of one level of these pictures about as well as the best.
bool Deflate(const std::vector<Bytef>& data, std::string& packed) {
  z_stream stream{};
  if (deflateInit(&stream, 1) != Z_OK) return false;
  packed.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  const int result = deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

}  // namespace

Expected<std::string> PngOf(const Raster& raster, std::string_view name) {
  const bool lines =
      std::find(raster.pixels.begin(), raster.pixels.end(), Raster::kLine) != raster.pixels.end();
  // 1 bit: dark 0, light 1; 2 bits: dark 0, a grid line 2 (light grey), light 3.
  const int depth = lines ? 2 : 1;
  const std::uint8_t values[] = {0, static_cast<std::uint8_t>(lines ? 2 : 0),
                                 static_cast<std::uint8_t>(lines ? 3 : 1)};
  // A picture is at most 16384 pixels a side, so its rows stay far below zlib's 4 GiB.
  static_assert(kMaxPictureSide * (kMaxPictureSide / 4 + 1) < std::numeric_limits<uInt>::max());
  std::string packed;
  if (!Deflate(Scanlines(raster, depth, values), packed)) {
    return Failure(OutOfMemoryNumber(), OutOfMemoryDescription(name));
  }
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendNumber(header, static_cast<std::uint32_t>(raster.width));
  AppendNumber(header, static_cast<std::uint32_t>(raster.height));
  // Grey of that depth, deflated, filtered per row, not interlaced.
  header += {static_cast<char>(depth), 0, 0, 0, 0};
  AppendChunk(bytes, "IHDR", header);
  if (!raster.note.empty()) {
    std::string text(kPictureNoteKeyword);
    text += '\0';
    text += raster.note;
    AppendChunk(bytes, "tEXt", text);
  }
  AppendChunk(bytes, "IDAT", packed);
  AppendChunk(bytes, "IEND", {});
  return bytes;
}

}  // namespace glyphcast
