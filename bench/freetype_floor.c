/* The floor under reading an outline font: FreeType's own render loop over the same glyphs that
   glyphcast-convert --font draws, with the same flags (the TrueType interpreter of version 35,
   FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO), each bitmap's set pixels counted so that nothing is
   left out. It reads the file as the converter does, whole, into memory.
     freetype_floor FONT PIXELS [FIRST LAST]...   (code points in hex; every mapped one without) */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <stdio.h>
#include <stdlib.h>

static unsigned long draw(FT_Face face, FT_ULong code, FT_UInt index) {
  unsigned long set = 0;
  unsigned row, column;
  FT_Bitmap* bitmap = &face->glyph->bitmap;
  (void)code;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return 0;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return 0;
  for (row = 0; row < bitmap->rows; ++row) {
    const unsigned char* line = bitmap->buffer + (long)row * bitmap->pitch;
    for (column = 0; column < bitmap->width; ++column) set += (line[column / 8] >> (7 - column % 8)) & 1;
  }
  return set;
}

int main(int argc, char** argv) {
  FT_Library library;
  FT_Face face;
  FT_UInt index, interpreter = TT_INTERPRETER_VERSION_35;
  FT_ULong code;
  unsigned long set = 0, glyphs = 0;
  long size;
  char* bytes;
  FILE* file;
  int range;
  if (argc < 3 || argc % 2 == 0) {
    fprintf(stderr, "usage: freetype_floor FONT PIXELS [FIRST LAST]...\n");
    return 2;
  }
  file = fopen(argv[1], "rb");
  if (file == NULL || fseek(file, 0, SEEK_END) != 0 || (size = ftell(file)) < 0) return 1;
  rewind(file);
  bytes = malloc((size_t)size);
  if (bytes == NULL || fread(bytes, 1, (size_t)size, file) != (size_t)size) return 1;
  fclose(file);
  if (FT_Init_FreeType(&library) != 0) return 1;
  FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
  if (FT_New_Memory_Face(library, (const FT_Byte*)bytes, size, 0, &face) != 0) return 1;
  if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)atoi(argv[2])) != 0) return 1;
  if (argc == 3) {
    for (code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
      set += draw(face, code, index);
      ++glyphs;
    }
  }
  for (range = 3; range + 1 < argc; range += 2) {
    const FT_ULong last = strtoul(argv[range + 1], NULL, 16);
    for (code = strtoul(argv[range], NULL, 16); code <= last; ++code) {
      if ((index = FT_Get_Char_Index(face, code)) == 0) continue;
      set += draw(face, code, index);
      ++glyphs;
    }
  }
  printf("%lu glyphs, %lu pixels set\n", glyphs, set);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  free(bytes);
  return 0;
}
