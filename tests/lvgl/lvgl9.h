/* A stand-in for LVGL 9's lvgl.h in the tests: the image types as lv_image_dsc.h and
 * lv_color.h describe them (little-endian), no more. */
#ifndef LVGL_H
#define LVGL_H
#include <stdint.h>

#define LVGL_VERSION_MAJOR 9
#define LV_IMAGE_HEADER_MAGIC (0x19)

typedef enum {
  LV_COLOR_FORMAT_UNKNOWN = 0,
  LV_COLOR_FORMAT_I1 = 0x07,
  LV_COLOR_FORMAT_A1 = 0x0B
} lv_color_format_t;

typedef struct {
  uint32_t magic : 8;
  uint32_t cf : 8;
  uint32_t flags : 16;
  uint32_t w : 16;
  uint32_t h : 16;
  uint32_t stride : 16;
  uint32_t reserved_2 : 16;
} lv_image_header_t;

typedef struct {
  lv_image_header_t header;
  uint32_t data_size;
  const uint8_t* data;
  const void* reserved;
} lv_image_dsc_t;

#define LV_IMAGE_DECLARE(var_name) extern const lv_image_dsc_t var_name
#endif
