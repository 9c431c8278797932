/* What FreeType makes of a font: its line box, a line "property NAME VALUE" for each PROPERTY
 * named (a string with its control bytes as \xNN, or "none"), then for each code point read from
 * standard input (hex, one a line) a line "U+0041 ADVANCE X,Y ..." with the advance in pixels and
 * every set pixel of the rendered glyph, X from the pen to the right and Y the height above the
 * baseline (1 for the row just above it), or "U+0041 missing".
 *   freetype_render [--pixels N | --points N] [--hinting normal|light|auto|none] [--mapped]
 *                   FONT [PROPERTY...] < codes
 * A bitmap font (BDF, PCF) is drawn at its first strike and its line box is FreeType's ascent and
 * descent of it, "ascent A descent D". An outline font is drawn at N pixels per em
 * (FT_Set_Pixel_Sizes) or N points at 141 dpi (FT_Set_Char_Size), loaded with the flags of the
 * hinting (FT_LOAD_TARGET_MONO; FT_LOAD_TARGET_LIGHT; FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT;
 * FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) with the TrueType interpreter of version 35, rendered
 * with FT_RENDER_MODE_MONO, its advance (advance.x + 32) >> 6; its line box, printed last, is the
 * size's ascender and descender rounded outwards and grown to every set pixel drawn. With
 * --mapped, a code point the font lacks prints nothing.
 * Built by tests/fonts.sh: cc freetype_render.c $(pkg-config --cflags --libs freetype2) */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int fail(const char* what, FT_Error error) {
  fprintf(stderr, "freetype_render: %s: FreeType error %d\n", what, error);
  return 1;
}

static long ceil_pixels(long value) { return value >= 0 ? (value + 63) / 64 : -(-value / 64); }

int main(int argc, char** argv) {
  FT_Library library;
  FT_Face face;
  FT_Error error;
  unsigned long code;
  int named, first = 1, mapped = 0;
  long pixels = 0, points = 0, ascent, descent;
  FT_Int32 flags = FT_LOAD_TARGET_MONO;
  FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
  for (; first + 1 < argc && strncmp(argv[first], "--", 2) == 0; first += 2) {
    if (strcmp(argv[first], "--mapped") == 0) {
      mapped = 1;
      --first;
    } else if (strcmp(argv[first], "--pixels") == 0) {
      pixels = atol(argv[first + 1]);
    } else if (strcmp(argv[first], "--points") == 0) {
      points = atol(argv[first + 1]);
    } else if (strcmp(argv[first], "--hinting") == 0) {
      const char* hinting = argv[first + 1];
      flags = strcmp(hinting, "light") == 0  ? FT_LOAD_TARGET_LIGHT
              : strcmp(hinting, "auto") == 0 ? FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT
              : strcmp(hinting, "none") == 0 ? FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING
                                             : FT_LOAD_TARGET_MONO;
    } else {
      break;
    }
  }
  if (first >= argc) {
    fprintf(stderr,
            "usage: freetype_render [--pixels N | --points N] [--hinting H] [--mapped] FONT "
            "[PROPERTY...] < codes\n");
    return 2;
  }
  if ((error = FT_Init_FreeType(&library)) != 0) return fail("FT_Init_FreeType", error);
  FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
  if ((error = FT_New_Face(library, argv[first], 0, &face)) != 0) return fail(argv[first], error);
  if (pixels > 0) {
    error = FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixels);
  } else if (points > 0) {
    error = FT_Set_Char_Size(face, points << 6, 0, 141, 0);
  } else if (face->num_fixed_sizes < 1) {
    return fail("no bitmap strike", 0);
  } else {
    error = FT_Select_Size(face, 0);
  }
  if (error != 0) return fail("the size", error);
  /* A strike's line box, which FreeType takes from FONT_ASCENT and FONT_DESCENT (BDF) or the
   * accelerator table (PCF); an outline font's, rounded outwards and grown, comes last. */
  ascent = face->size->metrics.ascender >> 6;
  descent = -face->size->metrics.descender >> 6;
  if (FT_IS_SCALABLE(face)) {
    ascent = ceil_pixels(face->size->metrics.ascender);
    descent = ceil_pixels(-face->size->metrics.descender);
  } else {
    printf("ascent %ld descent %ld\n", ascent, descent);
  }
  for (named = first + 1; named < argc; ++named) {
    BDF_PropertyRec property;
    const char* text;
    printf("property %s ", argv[named]);
    if (FT_Get_BDF_Property(face, argv[named], &property) != 0) {
      printf("none\n");
    } else if (property.type == BDF_PROPERTY_TYPE_ATOM) {
      for (text = property.u.atom; text != NULL && *text != 0; ++text)
        printf((unsigned char)*text < 0x20 ? "\\x%02x" : "%c", (unsigned char)*text);
      printf("\n");
    } else if (property.type == BDF_PROPERTY_TYPE_INTEGER) {
      printf("%ld\n", (long)property.u.integer);
    } else {
      printf("%lu\n", (unsigned long)property.u.cardinal);
    }
  }
  while (scanf("%lx", &code) == 1) {
    FT_GlyphSlot slot = face->glyph;
    FT_Bitmap* bitmap = &slot->bitmap;
    unsigned row, column;
    if (FT_Get_Char_Index(face, code) == 0) {
      if (!mapped) printf("U+%04lX missing\n", code);
      continue;
    }
    if ((error = FT_Load_Char(face, code, flags)) != 0) return fail("FT_Load_Char", error);
    if ((error = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO)) != 0)
      return fail("FT_Render_Glyph", error);
    if (bitmap->rows > 0 && (bitmap->pixel_mode != FT_PIXEL_MODE_MONO || bitmap->pitch < 0))
      return fail("not a one-bit bitmap from the top down", bitmap->pixel_mode);
    printf("U+%04lX %ld", code, FT_IS_SCALABLE(face) ? (long)((slot->advance.x + 32) >> 6)
                                                     : (long)(slot->advance.x >> 6));
    for (row = 0; row < bitmap->rows; ++row) {
      const unsigned char* line = bitmap->buffer + (long)row * bitmap->pitch;
      for (column = 0; column < bitmap->width; ++column) {
        if (line[column / 8] & (0x80 >> (column % 8))) {
          const long y = slot->bitmap_top - (long)row;
          printf(" %d,%ld", slot->bitmap_left + (int)column, y);
          if (y > ascent) ascent = y;
          if (1 - y > descent) descent = 1 - y;
        }
      }
    }
    printf("\n");
  }
  if (FT_IS_SCALABLE(face)) printf("ascent %ld descent %ld\n", ascent, descent);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
