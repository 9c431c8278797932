#pragma once

namespace glyphcast {

// The texts of the window that only the window shows, for the Qt window and the Windows window
// alike (the messages of a conversion are the library's, messages.h). UTF-8.

/// The title of every message box.
inline constexpr const char* kMessageBoxTitle = "GlyphCast";
/// The title of the window.
inline constexpr const char* kWindowTitle = "Glyphcast Text-Converter";
/// The label of the name box, which is also the box's accessible name.
inline constexpr const char* kFileLabel = "Input-File:";
/// The name the box starts with.
inline constexpr const char* kFirstName = "Glyphcast.txt";
/// The button that converts.
inline constexpr const char* kConvertButton = "Convert";
/// Why the window cannot start on a machine without a display.
inline constexpr const char* kNoDisplayMessage =
    "glyphcast: no display (DISPLAY is not set); run it on a desktop, or without one as "
    "'xvfb-run glyphcast'\n";

}  // namespace glyphcast
