/* Draws each glyph over the UART, a row a line ('#' a set cell, '-' an empty one), from the
 * bytes in program memory, then sleeps for good. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>
#include <stdint.h>

/* The glyphs' bytes stay in flash: 2 KiB of RAM would not hold a font. */
#define GLYPHCAST_STORAGE PROGMEM
#include "AConv.h"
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

int main(void) {
  /* 9600 baud at 16 MHz. */
  UBRR0 = 103;
  UCSR0B = 1 << TXEN0;
  draw(A, A_width, A_height);
  put('\n');
  draw(smile, smile_width, smile_height);
  /* Wait for the last byte to leave, then sleep with interrupts off: the end. */
  while (!(UCSR0A & (1 << TXC0))) {
  }
  cli();
  sleep_mode();
  return 0;
}
