#pragma once

#include <span>
#include <string_view>

namespace glyphcast {

// The names that no array of a C header may take, for it would not compile in C or C++, or not
// beside a standard header that a firmware source includes with it: the data CIdentifierFor
// mends names against.

/// The keywords of C (to C23) and C++ (to C++23).
std::span<const std::string_view> CKeywords();

/// The macros that common compilers predefine in their GNU modes (linux, unix, i386) and those
/// of the C and C++ standard headers a firmware source is likely to include (NULL, EOF, errno,
/// true, bool, INT_MAX, ...), besides the forms of <stdint.h> that ReservedCName knows by shape.
std::span<const std::string_view> CMacros();

/// The functions, objects, types and macros that the C library's headers declare (stdin, printf,
/// FILE, ...), sorted.
std::span<const std::string_view> CLibraryNames();

/// Whether `name` is one of the above, or a macro of <stdint.h> by its form (INT8_MAX,
/// UINT_LEAST16_MAX, INTPTR_MIN, INT64_C, ...). Case matters: "Int" and "INT" are free.
bool ReservedCName(std::string_view name);

}  // namespace glyphcast
