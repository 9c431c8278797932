#pragma once

#include <stdexcept>
#include <string>

namespace glyphcast {

/// A condition that aborts a conversion: an error number (errno on POSIX, the Windows error code
/// on Windows) and a one-line description. Procedures throw it; Convert() is the only place that
/// catches it, and hands it on as a value in its Outcome.
class Failure : public std::runtime_error {
 public:
  Failure(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}

  int number() const { return number_; }
  std::string description() const { return what(); }

 private:
  int number_;
};

/// Error numbers that the library raises itself, independent of the file operations.
int InvalidArgumentNumber();
int OverflowNumber();
int OutOfMemoryNumber();

}  // namespace glyphcast
