#include "failure.h"

#include <cstdio>
#include <cstdlib>

namespace glyphcast {

void ExpectedMisused(const char* what) {
  std::fputs("glyphcast: internal error: ", stderr);
  std::fputs(what, stderr);
  std::fputs("\n", stderr);
  std::abort();
}

}  // namespace glyphcast
