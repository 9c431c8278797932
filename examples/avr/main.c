/* Draws each glyph over the UART, a row a line ('#' a set cell, '-' an empty one), from the
 * bytes in program memory, then a string through the font as Adafruit GFX's drawChar draws it,
 * then sleeps for good. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>
#include <stdint.h>

/* The glyphs' bytes stay in flash: 2 KiB of RAM would not hold a font. */
#define GLYPHCAST_STORAGE PROGMEM
#include "AConv.h"
#include "fontConv.h"
#include "smileConv.h"

static void put(char c) {
  while (!(UCSR0A & (1 << UDRE0))) {
  }
  UDR0 = c;
}

/* Rows top to bottom, each padded to whole bytes, the most significant bit the leftmost cell. */
static void draw(const uint8_t* bits, uint8_t width, uint8_t height) {
  const uint8_t stride = (width + 7) / 8;
  for (uint8_t row = 0; row < height; ++row) {
    for (uint8_t column = 0; column < width; ++column) {
      const uint8_t byte = pgm_read_byte(&bits[row * stride + column / 8]);
      put(byte & (0x80 >> (column % 8)) ? '#' : '-');
    }
    put('\n');
  }
}

/* The string's pixels: as wide as its advances add up to, as high as a line of the font. */
#define TEXT "Hi gig!"
#define CANVAS_WIDTH 64
#define CANVAS_HEIGHT 16
static uint8_t canvas[CANVAS_HEIGHT][CANVAS_WIDTH];

/* Adafruit GFX's drawChar for a custom font: the glyph's bits run on from row to row, high bit
 * first, and its box's top left corner is xOffset and yOffset from the cursor. */
static uint8_t draw_char(uint8_t x, uint8_t y, char c, const GFXfont* f) {
  const uint16_t first = pgm_read_word(&f->first);
  const GFXglyph* glyph = &((const GFXglyph*)pgm_read_ptr(&f->glyph))[(uint8_t)c - first];
  const uint8_t* bitmap = (const uint8_t*)pgm_read_ptr(&f->bitmap);
  uint16_t offset = pgm_read_word(&glyph->bitmapOffset);
  const uint8_t w = pgm_read_byte(&glyph->width), h = pgm_read_byte(&glyph->height);
  const int8_t xo = (int8_t)pgm_read_byte(&glyph->xOffset);
  const int8_t yo = (int8_t)pgm_read_byte(&glyph->yOffset);
  uint8_t bits = 0, bit = 0;
  for (uint8_t yy = 0; yy < h; ++yy) {
    for (uint8_t xx = 0; xx < w; ++xx) {
      if (!(bit++ & 7)) bits = pgm_read_byte(&bitmap[offset++]);
      if (bits & 0x80) canvas[y + yo + yy][x + xo + xx] = 1;
      bits <<= 1;
    }
  }
  return pgm_read_byte(&glyph->xAdvance);
}

int main(void) {
  /* 9600 baud at 16 MHz. */
  UBRR0 = 103;
  UCSR0B = 1 << TXEN0;
  draw(A, A_width, A_height);
  put('\n');
  draw(smile, smile_width, smile_height);
  put('\n');
  {
    /* The cursor's row is the last one above the baseline. */
    const uint8_t height = pgm_read_byte(&font.yAdvance);
    uint8_t x = 0, width;
    for (const char* c = TEXT; *c; ++c) x += draw_char(x, 6, *c, &font);
    width = x;
    for (uint8_t row = 0; row < height; ++row) {
      for (uint8_t column = 0; column < width; ++column) put(canvas[row][column] ? '#' : '-');
      put('\n');
    }
  }
  /* Wait for the last byte to leave, then sleep with interrupts off: the end. */
  while (!(UCSR0A & (1 << TXC0))) {
  }
  cli();
  sleep_mode();
  return 0;
}
