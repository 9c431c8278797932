#include "processors.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace glyphcast {

#ifdef __linux__

int CurrentProcessor() { return sched_getcpu(); }

void AvoidProcessor(int processor) {
  cpu_set_t allowed;
  if (processor < 0 || processor >= CPU_SETSIZE ||
      sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
    return;
  }
  CPU_CLR(processor, &allowed);
  // A refusal leaves the thread where the scheduler puts it, which is only slower.
  if (CPU_COUNT(&allowed) > 0) sched_setaffinity(0, sizeof allowed, &allowed);
}

#else

// Other systems are not measured: their scheduler places the thread.
int CurrentProcessor() { return -1; }
void AvoidProcessor(int) {}

#endif

}  // namespace glyphcast
