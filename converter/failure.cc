#include "failure.h"

#include <cerrno>

namespace glyphcast {

#ifdef _WIN32
// ERROR_INVALID_PARAMETER and ERROR_ARITHMETIC_OVERFLOW, as the Windows API reports them.
int InvalidArgumentNumber() { return 87; }
int OverflowNumber() { return 534; }
int OutOfMemoryNumber() { return 8; }  // ERROR_NOT_ENOUGH_MEMORY
#else
int InvalidArgumentNumber() { return EINVAL; }
int OverflowNumber() { return EOVERFLOW; }
int OutOfMemoryNumber() { return ENOMEM; }
#endif

}  // namespace glyphcast
