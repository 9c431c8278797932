/* Draws the LVGL image IMAGE (compiled against one of the stand-ins) as LVGL's rules say: a row
 * of header.stride bytes (LVGL 8: (w + 7) / 8), the leftmost pixel in bit 7; A1/ALPHA_1BIT a
 * pixel opaque where its bit is 1 ('*'); I1/INDEXED_1BIT the pixel's colour palette[bit], the
 * palette's 4 bytes a colour (B, G, R, A) before the rows, printed as '*' where it is the colour
 * FG (0xRRGGBB), ' ' where it is BG, '?' otherwise. Checks the descriptor's fields first and
 * exits 1 with a message where one is wrong. */
#include <stdio.h>
#include <stdlib.h>

#include "lvgl.h"

#if LVGL_VERSION_MAJOR >= 9
LV_IMAGE_DECLARE(IMAGE);
#define ALPHA LV_COLOR_FORMAT_A1
#define INDEXED LV_COLOR_FORMAT_I1
#else
LV_IMG_DECLARE(IMAGE);
#define ALPHA LV_IMG_CF_ALPHA_1BIT
#define INDEXED LV_IMG_CF_INDEXED_1BIT
#endif

static unsigned long Colour(const uint8_t *entry) {
  return (unsigned long)entry[2] << 16 | (unsigned long)entry[1] << 8 | entry[0];
}

int main(void) {
  const unsigned w = IMAGE.header.w, h = IMAGE.header.h;
  const unsigned cf = IMAGE.header.cf;
  unsigned stride = (w + 7) / 8;
  const uint8_t *rows = IMAGE.data;
  unsigned x, y;
#if LVGL_VERSION_MAJOR >= 9
  if (IMAGE.header.magic != 0x19) return fprintf(stderr, "magic %u\n", IMAGE.header.magic), 1;
  if (IMAGE.header.flags != 0) return fprintf(stderr, "flags\n"), 1;
  stride = IMAGE.header.stride;
#else
  if (IMAGE.header.always_zero != 0) return fprintf(stderr, "always_zero\n"), 1;
#endif
  if (cf != ALPHA && cf != INDEXED) return fprintf(stderr, "cf %u\n", cf), 1;
  if (IMAGE.data_size != (cf == INDEXED ? 8u : 0u) + stride * h) {
    return fprintf(stderr, "data_size %lu\n", (unsigned long)IMAGE.data_size), 1;
  }
  if (cf == INDEXED) {
    if (rows[3] != 0xff || rows[7] != 0xff) return fprintf(stderr, "palette alpha\n"), 1;
    rows += 8;
  }
  for (y = 0; y < h; ++y) {
    for (x = 0; x < w; ++x) {
      const unsigned bit = rows[y * stride + x / 8] >> (7 - x % 8) & 1;
      char c = bit ? '*' : ' ';
      if (cf == INDEXED) {
        const unsigned long colour = Colour(IMAGE.data + 4 * bit);
        c = colour == FG ? '*' : colour == BG ? ' ' : '?';
      }
      putchar(c);
    }
    putchar('\n');
  }
  return 0;
}
