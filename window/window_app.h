#pragma once

namespace glyphcast {

/// Exit status of the window program, Qt or Windows, after the illegal-character stop.
inline constexpr int kWindowIllegalCharacterExit = 3;

/// The window program: shows the main window and runs until it is closed. Returns the exit
/// status.
int RunWindowApp(int argc, char** argv);

}  // namespace glyphcast
