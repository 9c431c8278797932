/* What LVGL draws of a C font at 1 bit a pixel, as LVGL's documentation and the comments of
 * lv_font_fmt_txt.h describe it: "ascent A descent D" (line_height - base_line, base_line), then
 * for each code point read from standard input (hex, one a line) a line
 * "U+0041 ADVANCE X,Y ..." with the advance (adv_w / 16, rounded) and every set pixel, X from the
 * pen and Y the height above the baseline (1 for the row just above it), or "U+0041 missing".
 * With -b, a line "box U+0041 W H X Y" (box_w, box_h, ofs_x, ofs_y) after each glyph.
 * A code point is looked up as LVGL 9 does (the first map whose range holds it), or, built with
 * LVGL_VERSION_MAJOR 8, as LVGL 8 does: its test `rcp > range_length` takes the code point just
 * past a range for one of it. A glyph's box is drawn from its bitmap_index, box_w * box_h bits as
 * one stream, most significant bit first; its top row (line_height - base_line) - box_h - ofs_y
 * rows below the line's top.
 *   cc -std=c99 -DLV_LVGL_H_INCLUDE_SIMPLE -I tests/lvgl/font -DFONT=tiny_lvgl \
 *     tests/lvgl/font_dump.c tinyConv.lvgl.c */
#include <stdio.h>
#include <stdlib.h>

#include "lvgl.h"

LV_FONT_DECLARE(FONT)

/* The library functions the font points at; this program reads the tables itself. */
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, lv_font_glyph_dsc_t* dsc_out,
                                   uint32_t unicode_letter, uint32_t unicode_letter_next) {
  (void)font, (void)dsc_out, (void)unicode_letter, (void)unicode_letter_next;
  return false;
}
#if LVGL_VERSION_MAJOR == 8
const uint8_t* lv_font_get_bitmap_fmt_txt(const lv_font_t* font, uint32_t letter) {
  (void)font, (void)letter;
  return NULL;
}
#else
const void* lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t* g_dsc, lv_draw_buf_t* draw_buf) {
  (void)g_dsc, (void)draw_buf;
  return NULL;
}
#endif

static int Compare(const void* key, const void* element) {
  return (int)*(const uint16_t*)key - (int)*(const uint16_t*)element;
}

/* The glyph id of `letter`, 0 for none. */
static uint32_t GlyphOf(const lv_font_fmt_txt_dsc_t* dsc, uint32_t letter) {
  uint32_t i;
  if (letter == 0) return 0;
  for (i = 0; i < dsc->cmap_num; ++i) {
    const lv_font_fmt_txt_cmap_t* map = &dsc->cmaps[i];
    uint32_t rcp = letter - map->range_start;
#if LVGL_VERSION_MAJOR == 8
    if (rcp > map->range_length) continue;
#else
    if (rcp >= map->range_length) continue;
#endif
    if (map->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY) return map->glyph_id_start + rcp;
    if (map->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL)
      return map->glyph_id_start + ((const uint8_t*)map->glyph_id_ofs_list)[rcp];
    {
      uint16_t key = (uint16_t)rcp;
      const uint16_t* found =
          bsearch(&key, map->unicode_list, map->list_length, sizeof(uint16_t), Compare);
      if (found == NULL) return 0;
      if (map->type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY)
        return map->glyph_id_start + (uint32_t)(found - map->unicode_list);
      return map->glyph_id_start +
             ((const uint16_t*)map->glyph_id_ofs_list)[found - map->unicode_list];
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  const lv_font_fmt_txt_dsc_t* dsc = FONT.dsc;
  const int boxes = argc > 1 && argv[1][0] == '-' && argv[1][1] == 'b';
  unsigned long code;
  if (dsc->bpp != 1 || dsc->bitmap_format != 0) {
    fprintf(stderr, "font_dump: bpp %u, bitmap_format %u\n", dsc->bpp, dsc->bitmap_format);
    return 1;
  }
  if (FONT.get_glyph_dsc != lv_font_get_glyph_dsc_fmt_txt ||
      FONT.get_glyph_bitmap != lv_font_get_bitmap_fmt_txt) {
    fprintf(stderr, "font_dump: the font does not point at LVGL's functions\n");
    return 1;
  }
  printf("ascent %ld descent %ld\n", (long)(FONT.line_height - FONT.base_line),
         (long)FONT.base_line);
  while (scanf("%lx", &code) == 1) {
    uint32_t id = GlyphOf(dsc, (uint32_t)code), bit;
    const lv_font_fmt_txt_glyph_dsc_t* glyph;
    if (id == 0) {
      printf("U+%04lX missing\n", code);
      continue;
    }
    glyph = &dsc->glyph_dsc[id];
    printf("U+%04lX %ld", code, (long)((glyph->adv_w + 8) >> 4));
    for (bit = 0; bit < (uint32_t)glyph->box_w * glyph->box_h; ++bit) {
      const uint8_t byte = dsc->glyph_bitmap[glyph->bitmap_index + bit / 8];
      if (byte & (0x80 >> (bit % 8))) {
        printf(" %ld,%ld", (long)glyph->ofs_x + (long)(bit % glyph->box_w),
               (long)glyph->ofs_y + glyph->box_h - (long)(bit / glyph->box_w));
      }
    }
    printf("\n");
    if (boxes) {
      printf("box U+%04lX %ld %ld %ld %ld\n", code, (long)glyph->box_w, (long)glyph->box_h,
             (long)glyph->ofs_x, (long)glyph->ofs_y);
    }
  }
  return 0;
}
