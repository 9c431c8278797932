/* Draws every character of the CFB font FONT as Zephyr's frame buffer does (cfb.c: a glyph at
 * data + (c - first_char) * width * height / 8, its byte of column x and byte row y at
 * x * (height / 8) + y, bit 0 the top row unless CFB_FONT_MSB_FIRST), a line each:
 * "CODE X,ROW X,ROW ..." for its set pixels, ROW from the top. */
#include <stdio.h>

#include <zephyr/display/cfb.h>

extern const struct cfb_font FONT;

int main(void) {
  const uint8_t *data = FONT.data;
  unsigned c, x, y;
  if (FONT.caps != CFB_FONT_MONO_VPACKED || FONT.height % 8 != 0) return 1;
  for (c = FONT.first_char; c <= FONT.last_char; ++c) {
    const uint8_t *glyph = data + (c - FONT.first_char) * (FONT.width * FONT.height / 8u);
    printf("%u", c);
    for (x = 0; x < FONT.width; ++x) {
      for (y = 0; y < FONT.height; ++y) {
        if (glyph[x * (FONT.height / 8u) + y / 8] >> (y % 8) & 1) printf(" %u,%u", x, y);
      }
    }
    printf("\n");
  }
  printf("size %u %u %u %u\n", FONT.width, FONT.height, FONT.first_char, FONT.last_char);
  return 0;
}
