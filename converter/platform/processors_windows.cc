#include "processors.h"

namespace glyphcast {

// Not measured on Windows: its scheduler places the thread.
int CurrentProcessor() { return -1; }
void AvoidProcessor(int) {}

}  // namespace glyphcast
