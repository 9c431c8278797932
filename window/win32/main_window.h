#pragma once

#include <windows.h>

namespace glyphcast {

/// The window program on the Windows API: shows fMain and runs until it is closed. Returns the
/// exit status.
int RunWin32Window(HINSTANCE instance);

}  // namespace glyphcast
