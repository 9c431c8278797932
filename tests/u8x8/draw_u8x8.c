/* Draws every code of the u8x8 font FONT (from the header HEADER) as u8x8 does (u8x8_8x8.c:
 * u8x8_DrawGlyph draws the glyph's tiles row by row, tiles across first, each found by
 * u8x8_get_glyph_data at ((code - first) * tiles + tile) * 8 + 4 in a 16-bit offset, 8 column
 * bytes a tile, the top row in bit 0) into a display of tiles, and prints a line for each:
 * "CODE X,ROW X,ROW ..." for its set pixels, ROW from the top. */
#include <stdio.h>
#include <string.h>

#include HEADER

static const uint8_t *font;
static uint8_t display[32][32][8];

static void get_glyph_data(uint8_t encoding, uint8_t *buf, uint8_t tile_offset) {
  uint8_t first = font[0], last = font[1], tiles = font[2], i;
  uint16_t offset;
  tiles *= font[3];
  if (first <= encoding && encoding <= last) {
    offset = encoding;
    offset -= first;
    offset *= tiles;
    offset += tile_offset;
    offset *= 8;
    offset += 4;
    for (i = 0; i < 8; i++) buf[i] = font[offset++];
  } else {
    memset(buf, 0, 8);
  }
}

static void draw_glyph(uint8_t x, uint8_t y, uint8_t encoding) {
  uint8_t th = font[2], tv = font[3], xx, tile = 0;
  uint8_t buf[8];
  th += x;
  tv += y;
  do {
    xx = x;
    do {
      get_glyph_data(encoding, buf, tile);
      memcpy(display[y][xx], buf, 8);
      tile++;
      xx++;
    } while (xx < th);
    y++;
  } while (y < tv);
}

int main(void) {
  unsigned code, tx, ty, column, bit;
  font = FONT;
  if (font[2] > 32 || font[3] > 32) return 1;
  for (code = font[0]; code <= font[1]; ++code) {
    memset(display, 0, sizeof display);
    draw_glyph(0, 0, (uint8_t)code);
    printf("%u", code);
    for (ty = 0; ty < font[3]; ++ty)
      for (tx = 0; tx < font[2]; ++tx)
        for (column = 0; column < 8; ++column)
          for (bit = 0; bit < 8; ++bit)
            if (display[ty][tx][column] >> bit & 1) printf(" %u,%u", tx * 8 + column, ty * 8 + bit);
    printf("\n");
  }
  return 0;
}
