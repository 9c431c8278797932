#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "failure.h"
#include "messages.h"

namespace glyphcast::test_support {

/// The value of `expected`; a failure of the test, naming the Failure, when there is none.
template <typename T>
T Value(Expected<T> expected) {
  if (expected) return std::move(*expected);
  ADD_FAILURE() << "failed: "
                << FailureMessage(expected.error().number(), expected.error().description());
  return T();
}

/// The error number of `expected`'s Failure, or 0 when it holds a value.
template <typename T>
int FailureNumber(const Expected<T>& expected) {
  return expected ? 0 : expected.error().number();
}

/// The Failure of `expected`; a failure of the test when it holds a value.
template <typename T>
Failure FailureOf(Expected<T> expected) {
  if (!expected) return std::move(expected).error();
  ADD_FAILURE() << "no failure";
  return Failure(0, "");
}

}  // namespace glyphcast::test_support
