/* A TrueType font drawn by FreeType at SIZE pixels, 1 bit a pixel, into a BDF on standard output:
 * each code point from FIRST to LAST that the font has, its bitmap as FreeType renders it
 * (FT_LOAD_TARGET_MONO, the auto-hinter forced: as lv_font_conv draws a font of 1 bit a pixel),
 * its unhinted advance rounded (as lv_font_conv takes it), the line box the size's ascender and descender.
 *   freetype_bdf FONT SIZE FIRST LAST > font.bdf      (FIRST and LAST in hex)
 * Built by tests/lvgl_fonts.sh: cc freetype_bdf.c $(pkg-config --cflags --libs freetype2) */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdio.h>
#include <stdlib.h>

static int fail(const char* what, FT_Error error) {
  fprintf(stderr, "freetype_bdf: %s: FreeType error %d\n", what, error);
  return 1;
}

int main(int argc, char** argv) {
  FT_Library library;
  FT_Face face;
  FT_Error error;
  unsigned long code, first, last, count = 0;
  long size, ascent, descent;
  if (argc != 5) {
    fprintf(stderr, "usage: freetype_bdf FONT SIZE FIRST LAST\n");
    return 2;
  }
  size = strtol(argv[2], NULL, 10);
  first = strtoul(argv[3], NULL, 16);
  last = strtoul(argv[4], NULL, 16);
  if ((error = FT_Init_FreeType(&library)) != 0) return fail("FT_Init_FreeType", error);
  if ((error = FT_New_Face(library, argv[1], 0, &face)) != 0) return fail(argv[1], error);
  if ((error = FT_Set_Char_Size(face, 0, size * 64, 300, 300)) != 0)
    return fail("FT_Set_Char_Size", error);
  if ((error = FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size)) != 0)
    return fail("FT_Set_Pixel_Sizes", error);
  ascent = (face->size->metrics.ascender + 32) >> 6;
  descent = (-face->size->metrics.descender + 32) >> 6;
  for (code = first; code <= last; ++code) count += FT_Get_Char_Index(face, code) != 0;
  printf("STARTFONT 2.1\nFONT -freetype-%s-medium-r-normal--%ld-%ld-75-75-p-0-iso10646-1\n",
         face->family_name, size, size * 10);
  printf("SIZE %ld 75 75\nFONTBOUNDINGBOX %ld %ld 0 %ld\n", size, size * 2, ascent + descent,
         -descent);
  printf("STARTPROPERTIES 2\nFONT_ASCENT %ld\nFONT_DESCENT %ld\nENDPROPERTIES\nCHARS %lu\n", ascent,
         descent, count);
  for (code = first; code <= last; ++code) {
    FT_GlyphSlot slot = face->glyph;
    FT_Bitmap* bitmap = &slot->bitmap;
    unsigned row, column;
    if (FT_Get_Char_Index(face, code) == 0) continue;
    if ((error = FT_Load_Char(face, code,
                              FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT)) != 0)
      return fail("FT_Load_Char", error);
    if (bitmap->rows > 0 && (bitmap->pixel_mode != FT_PIXEL_MODE_MONO || bitmap->pitch < 0))
      return fail("not a one-bit bitmap from the top down", bitmap->pixel_mode);
    printf("STARTCHAR U+%04lX\nENCODING %lu\nSWIDTH 500 0\nDWIDTH %ld 0\nBBX %u %u %d %d\nBITMAP\n",
           code, code, (long)((slot->linearHoriAdvance + 0x8000) >> 16), bitmap->width, bitmap->rows,
           slot->bitmap_left, slot->bitmap_top - (int)bitmap->rows);
    for (row = 0; row < bitmap->rows; ++row) {
      const unsigned char* line = bitmap->buffer + (long)row * bitmap->pitch;
      for (column = 0; column < (bitmap->width + 7) / 8; ++column) printf("%02X", line[column]);
      printf("\n");
    }
    printf("ENDCHAR\n");
  }
  printf("ENDFONT\n");
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
