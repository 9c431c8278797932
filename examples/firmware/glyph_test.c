/* A host unit test of the glyphs: every glyph ends with the end code 3, and holds only codes. */
#include <stdio.h>

#include "arrowConv.h"
#include "smileConv.h"

static int check(const char* name, const uint8_t* codes, int length) {
  int i;
  for (i = 0; i < length; ++i) {
    if (codes[i] > 3 || (codes[i] == 3) != (i == length - 1)) {
      printf("%s: code %d is %d\n", name, i, codes[i]);
      return 0;
    }
  }
  return 1;
}

int main(void) {
  return check("arrow", arrow, arrow_length) && check("smile", smile, smile_length) ? 0 : 1;
}
