// The PNG files of pictures, read back by stb_image, a reader of another project's: every pixel
// at its grey, at depths of 1 and 2 bits, for widths that end a byte anywhere.
#include <gtest/gtest.h>

#include <string>

#include "grid_of.h"
#include "picture.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace glyphcast {
namespace {

using test_support::GridOf;

// The 8-bit grey that a level becomes in a reader: 2 bits scaled by 85, 1 bit by 255.
int GreyOf(Raster::Level level, bool lines) {
  if (!lines) return level == Raster::kSet ? 0 : 255;
  return level * 85;
}

TEST(PngWriterTest, EveryPixelReadsBackAtItsGrey) {
  const Grid grid = GridOf({"* *", " **", "*"});
  for (const bool lines : {false, true}) {
    for (const unsigned scale : {1u, 3u, 4u, 5u, 7u}) {
      const PictureStyle style{scale, lines, false};
      SCOPED_TRACE("scale " + std::to_string(scale) + (lines ? " with lines" : ""));
      auto raster = RasterOf(grid, style, "g.txt");
      ASSERT_TRUE(raster) << raster.error().description();
      raster->note = "a note";
      const auto png = PngOf(*raster, "g.txt");
      ASSERT_TRUE(png) << png.error().description();
      int width = 0, height = 0, channels = 0;
      stbi_uc* pixels =
          stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png->data()),
                                static_cast<int>(png->size()), &width, &height, &channels, 1);
      ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
      EXPECT_EQ(channels, 1);
      ASSERT_EQ(static_cast<std::size_t>(width), raster->width);
      ASSERT_EQ(static_cast<std::size_t>(height), raster->height);
      // Grid lines appear only where drawn, and the depth follows them.
      const bool drawn = lines && scale >= 4;
      const char depth = (*png)[24];
      EXPECT_EQ(depth, drawn ? 2 : 1);
      std::size_t wrong = 0;
      for (std::size_t y = 0; y < raster->height; ++y) {
        for (std::size_t x = 0; x < raster->width; ++x) {
          if (pixels[y * raster->width + x] != GreyOf(raster->At(x, y), drawn)) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0u);
      stbi_image_free(pixels);
      EXPECT_NE(png->find(std::string("tEXtGlyphcast\0a note", 20)), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace glyphcast
