#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "convert_tool.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // A batch allocates and frees the same few buffers for every drawing; without this glibc
  // hands the memory back to the kernel and asks for it again each time (two brk calls per file).
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
  std::ios::sync_with_stdio(false);
  return glyphcast::RunConvertTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
