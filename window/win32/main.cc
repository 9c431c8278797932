/*
 * Starts the window program and returns its exit status to Windows.
 */
#include "main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return glyphcast::RunWin32Window(instance);
}
