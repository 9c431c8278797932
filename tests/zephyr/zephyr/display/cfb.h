/* A stand-in for Zephyr's <zephyr/display/cfb.h> in the tests: struct cfb_font, its caps and
 * FONT_ENTRY_DEFINE as cfb.h describes them. Zephyr's entry is static, in the fonts' iterable
 * section; this one is a plain definition, so that a test program can reach it. */
#ifndef ZEPHYR_INCLUDE_DISPLAY_CFB_H_
#define ZEPHYR_INCLUDE_DISPLAY_CFB_H_
#include <stdint.h>

enum cfb_font_caps {
  CFB_FONT_MONO_VPACKED = 1u << 0,
  CFB_FONT_MONO_HPACKED = 1u << 1,
  CFB_FONT_MSB_FIRST = 1u << 2
};

struct cfb_font {
  const void* data;
  enum cfb_font_caps caps;
  uint8_t width;
  uint8_t height;
  uint8_t first_char;
  uint8_t last_char;
};

#define FONT_ENTRY_DEFINE(_name, _width, _height, _caps, _data, _fc, _lc) \
  const struct cfb_font _name = {.data = _data,                           \
                                 .caps = _caps,                           \
                                 .width = _width,                         \
                                 .height = _height,                       \
                                 .first_char = _fc,                       \
                                 .last_char = _lc}
#endif
