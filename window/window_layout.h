#pragma once

namespace glyphcast {

// Where the window's controls are, for the Qt window and the Windows window alike: in twips,
// 1440 to the inch, each front end laying them out at its screen's DPI (at 96 DPI a twip is 1/15
// of a pixel), so that the window keeps its proportions with larger text.

/// A control's place in twips, relative to the window's client area.
struct TwipsPlace {
  int left, top, width, height;
};

/// The label of the name box, the name box and the button that converts.
inline constexpr TwipsPlace kLabelPlace{120, 120, 972, 252};
inline constexpr TwipsPlace kNamePlace{1080, 120, 3612, 288};
inline constexpr TwipsPlace kConvertPlace{4920, 120, 1212, 372};
/// The client area itself, of a fixed size.
inline constexpr TwipsPlace kClientPlace{0, 0, 6396, 612};

}  // namespace glyphcast
