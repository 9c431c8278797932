#pragma once

namespace glyphcast {

/// Exit statuses of glyphcast-convert.
enum ExitStatus : int {
  kAllConverted = 0,
  kSomeFailed = 1,
  kUsageError = 2,
  kIllegalCharacterStop = 3,
};

}  // namespace glyphcast
