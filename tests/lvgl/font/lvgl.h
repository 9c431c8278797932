/* A stand-in for lvgl.h in the tests: the types and declarations an LVGL font source uses, as
 * LVGL's documentation and the comments of its lv_font.h and lv_font_fmt_txt.h describe them,
 * for LVGL 8 and 9 (LVGL_VERSION_MAJOR, 9 unless defined), with the glyph table's normal fields or,
 * where LV_FONT_FMT_TXT_LARGE is 1, the large format's. No LVGL code: the functions a font points
 * at are the test program's. */
#ifndef LVGL_STAND_IN_H
#define LVGL_STAND_IN_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifndef LVGL_VERSION_MAJOR
#define LVGL_VERSION_MAJOR 9
#endif
#if LVGL_VERSION_MAJOR == 8
#define LVGL_VERSION_MINOR 3
#define LVGL_VERSION_PATCH 11
#else
#define LVGL_VERSION_MINOR 2
#define LVGL_VERSION_PATCH 2
#endif
/* Whether this LVGL is x.y.z or a later x. */
#define LV_VERSION_CHECK(x, y, z) \
  ((x) == LVGL_VERSION_MAJOR &&   \
   ((y) < LVGL_VERSION_MINOR || ((y) == LVGL_VERSION_MINOR && (z) <= LVGL_VERSION_PATCH)))
#ifndef LV_FONT_FMT_TXT_LARGE
#define LV_FONT_FMT_TXT_LARGE 0
#endif
/* lv_conf.h's attribute for large constant data (a section, on some boards). */
#define LV_ATTRIBUTE_LARGE_CONST

/* A glyph: its bitmap's start, its advance in 1/16 pixels, its box and the box's offsets from
 * the pen and from the baseline (ofs_y: the box's bottom above the baseline). */
typedef struct {
#if LV_FONT_FMT_TXT_LARGE == 0
  uint32_t bitmap_index : 20;
  uint32_t adv_w : 12;
  uint8_t box_w;
  uint8_t box_h;
  int8_t ofs_x;
  int8_t ofs_y;
#else
  uint32_t bitmap_index;
  uint32_t adv_w;
  uint16_t box_w;
  uint16_t box_h;
  int16_t ofs_x;
  int16_t ofs_y;
#endif
} lv_font_fmt_txt_glyph_dsc_t;

typedef enum {
  LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
  LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
  LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
  LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
} lv_font_fmt_txt_cmap_type_t;

typedef struct {
  uint32_t range_start;
  uint16_t range_length;
  uint16_t glyph_id_start;
  const uint16_t* unicode_list;
  const void* glyph_id_ofs_list;
  uint16_t list_length;
  lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

#if LVGL_VERSION_MAJOR == 8
typedef struct {
  uint32_t last_letter;
  uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;
#endif

typedef struct {
  const uint8_t* glyph_bitmap;
  const lv_font_fmt_txt_glyph_dsc_t* glyph_dsc;
  const lv_font_fmt_txt_cmap_t* cmaps;
  const void* kern_dsc;
  uint16_t kern_scale;
  uint16_t cmap_num : 9;
  uint16_t bpp : 4;
  uint16_t kern_classes : 1;
  uint16_t bitmap_format : 2;
#if LVGL_VERSION_MAJOR == 8
  lv_font_fmt_txt_glyph_cache_t* cache;
#endif
} lv_font_fmt_txt_dsc_t;

enum { LV_FONT_SUBPX_NONE, LV_FONT_SUBPX_HOR, LV_FONT_SUBPX_VER, LV_FONT_SUBPX_BOTH };

struct _lv_font_t;
typedef struct {
  const struct _lv_font_t* resolved_font;
  uint16_t adv_w, box_w, box_h;
  int16_t ofs_x, ofs_y;
  uint8_t bpp;
} lv_font_glyph_dsc_t;

#if LVGL_VERSION_MAJOR == 8
typedef int16_t lv_coord_t;
typedef struct _lv_font_t {
  bool (*get_glyph_dsc)(const struct _lv_font_t*, lv_font_glyph_dsc_t*, uint32_t, uint32_t);
  const uint8_t* (*get_glyph_bitmap)(const struct _lv_font_t*, uint32_t);
  lv_coord_t line_height;
  lv_coord_t base_line;
  uint8_t subpx : 2;
  int8_t underline_position;
  int8_t underline_thickness;
  const void* dsc;
  const struct _lv_font_t* fallback;
  void* user_data;
} lv_font_t;
const uint8_t* lv_font_get_bitmap_fmt_txt(const lv_font_t* font, uint32_t letter);
#else
typedef struct _lv_draw_buf_t lv_draw_buf_t;
typedef struct _lv_font_t {
  bool (*get_glyph_dsc)(const struct _lv_font_t*, lv_font_glyph_dsc_t*, uint32_t, uint32_t);
  const void* (*get_glyph_bitmap)(lv_font_glyph_dsc_t*, lv_draw_buf_t*);
  void (*release_glyph)(const struct _lv_font_t*, lv_font_glyph_dsc_t*);
  int32_t line_height;
  int32_t base_line;
  uint8_t subpx : 2;
  uint8_t kerning : 1;
  uint8_t static_bitmap : 1;
  int8_t underline_position;
  int8_t underline_thickness;
  const void* dsc;
  const struct _lv_font_t* fallback;
  void* user_data;
} lv_font_t;
const void* lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t* g_dsc, lv_draw_buf_t* draw_buf);
#endif
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, lv_font_glyph_dsc_t* dsc_out,
                                   uint32_t unicode_letter, uint32_t unicode_letter_next);

#define LV_FONT_DECLARE(font_name) extern const lv_font_t font_name;

#endif
