#include <windows.h>

#include "terminal.h"

namespace glyphcast {

bool TerminalTakesUtf8() { return true; }

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

}  // namespace glyphcast
