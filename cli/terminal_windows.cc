#include "terminal.h"

namespace glyphcast {

bool TerminalTakesUtf8() { return true; }

}  // namespace glyphcast
