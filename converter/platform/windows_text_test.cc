// Names between the library's UTF-8 and the Windows API's UTF-16: every character there and
// back, a character past the Basic Multilingual Plane as a pair, and what is no UTF-8 replaced.
#include "windows_text.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphcast {
namespace {

TEST(WindowsTextTest, NamesGoThereAndBack) {
  const struct {
    std::string utf8;
    std::wstring utf16;
  } cases[] = {
      {"", L""},
      {"a.txt", L"a.txt"},
      {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
      {"\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Widen(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Narrow(c.utf16), c.utf8) << c.utf8;
  }
  // A byte that starts no character, and half of a pair, become U+FFFD: never a character that
  // could part a path.
  EXPECT_EQ(Widen("a\xFF"), std::wstring(L"a\uFFFD"));
  EXPECT_EQ(Narrow(std::wstring{L'a', wchar_t(0xD800)}), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace glyphcast
