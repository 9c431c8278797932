#pragma once

#include <windows.h>

#include <string>

namespace glyphcast {

/// Shows `text` in the window's message box (title "GlyphCast", an OK button) over `owner` and
/// returns when it is closed. A box narrower than its title is widened to show the whole title.
void ShowMessageBox(HWND owner, const std::string& text);

}  // namespace glyphcast
