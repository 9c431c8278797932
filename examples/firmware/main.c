/* Prints each glyph's codes as a code list, as the device would receive them. */
#include <stdio.h>

#include "arrowConv.h"
#include "smileConv.h"

static void print(const char* name, const uint8_t* codes, int length) {
  int i;
  printf("%s [", name);
  for (i = 0; i < length; ++i) printf(i == 0 ? "%d" : ",%d", codes[i]);
  printf("]\n");
}

int main(void) {
  print("arrow", arrow, arrow_length);
  print("smile", smile, smile_length);
  return 0;
}
