/*
 * Converts text between UTF-8 and UTF-16 by calling the Windows converter twice, first to measure
 * and then to fill a string of that size.
 */
#include "windows_text.h"

#include <windows.h>

namespace glyphcast {

std::wstring Widen(std::string_view text) {
  // The converter treats a zero length as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  // The explicit length keeps a terminating null out of the count: U+00E9 measures 2.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace glyphcast
