#pragma once

#include <string>
#include <string_view>

namespace glyphcast {

// Inside the library every name is UTF-8; the Windows API speaks UTF-16.

/// `text` (UTF-8) in UTF-16.
std::wstring Widen(std::string_view text);

/// `text` (UTF-16) in UTF-8.
std::string Narrow(std::wstring_view text);

}  // namespace glyphcast
