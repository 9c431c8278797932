#pragma once

#include <windows.h>

namespace glyphcast {

/// The window program on the Windows API: shows fMain and runs until it is closed. Returns the
/// exit status.
int RunWin32Window(HINSTANCE instance);

/// Creates and shows fMain, for RunWin32Window() and for tests that drive it themselves.
HWND CreateWin32Window(HINSTANCE instance);

/// The identifier of the name box, a child of fMain.
inline constexpr int kWin32FileId = 101;

}  // namespace glyphcast
