#include "reserved_c_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace glyphcast {
namespace {

// Every name of every table is found: the library's names by a binary search, which misses
// names of an unsorted table, the others in a sorted copy.
TEST(ReservedCNamesTest, EveryTabledNameIsReserved) {
  for (const auto table : {CKeywords(), CMacros(), CLibraryNames()}) {
    EXPECT_FALSE(table.empty());
    for (const std::string_view name : table) EXPECT_TRUE(ReservedCName(name)) << name;
  }
  EXPECT_TRUE(std::is_sorted(CLibraryNames().begin(), CLibraryNames().end()));
}

TEST(ReservedCNamesTest, NamesByKindAndForm) {
  const struct {
    const char* name;
    bool reserved;
  } cases[] = {
      // Keywords of the newest C and C++.
      {"_BitInt", true},
      {"co_await", true},
      {"int", true},
      // Predefined by compilers, defined by headers, declared by the library.
      {"linux", true},
      {"NULL", true},
      {"errno", true},
      {"stdin", true},
      {"printf", true},
      {"uint8_t", true},
      // <stdint.h>'s macros by their form alone.
      {"INT8_MAX", true},
      {"UINT_LEAST16_MAX", true},
      {"INTPTR_MIN", true},
      {"INT64_C", true},
      {"UINTMAX_C", true},
      {"SIZE_MAX", true},
      {"WINT_MIN", true},
      // Case matters, and a form's start or end alone is free.
      {"Int", false},
      {"INT", false},
      {"UINT", false},
      {"Printf", false},
      {"LINUX", false},
      {"_MAX", false},
      {"INT8", false},
      {"SIZE_MIN", false},
      {"glyph", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReservedCName(c.name), c.reserved) << c.name;
}

// A name one letter longer or shorter than a tabled one is free: the lookups match whole names.
TEST(ReservedCNamesTest, OnlyWholeNamesMatch) {
  for (const auto table : {CKeywords(), CLibraryNames()}) {
    for (const std::string_view name : table) {
      const std::string longer = std::string(name) + "q";
      EXPECT_FALSE(ReservedCName(longer)) << longer;
    }
  }
}

}  // namespace
}  // namespace glyphcast
