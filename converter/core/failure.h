#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace glyphcast {

/// Why an operation failed: an error number (errno on POSIX, the Windows error code on Windows)
/// and a one-line description, both for the user. A plain value: it is returned, never thrown.
class Failure {
 public:
  Failure(int number, std::string description)
      : number_(number), description_(std::move(description)) {}

  int number() const { return number_; }
  const std::string& description() const { return description_; }

  /// Where in a file the failure is, as compilers print it ("NAME:ROW:COLUMN: error: what"), for
  /// the command line to print under it so that an IDE catches it; empty for most failures.
  const std::string& place() const { return place_; }
  Failure&& At(std::string place) && {
    place_ = std::move(place);
    return std::move(*this);
  }

 private:
  int number_;
  std::string description_;
  std::string place_;
};

/// Ends the process with a message on standard error: `what` was asked of an Expected that does
/// not hold it (the value of a failure, the failure of a value). A fault of the program, never of
/// its input, so it is checked whatever NDEBUG says; the library's one way of ending the process.
[[noreturn]] void ExpectedMisused(const char* what);

/// The result of an operation that can fail: its value, or the Failure that stopped it. The shape
/// of C++23's std::expected<T, Failure> (has_value, value, error, *, ->), which the toolchains we
/// build with do not all have yet.
template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  /// The value; only when has_value(), else the process ends (ExpectedMisused).
  T& value() & { return *Held<0>(&state_, "value() of a failure"); }
  const T& value() const& { return *Held<0>(&state_, "value() of a failure"); }
  T&& value() && { return std::move(*Held<0>(&state_, "value() of a failure")); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  /// The failure; only when !has_value(), else the process ends (ExpectedMisused).
  const Failure& error() const& { return *Held<1>(&state_, "error() of a value"); }
  Failure&& error() && { return std::move(*Held<1>(&state_, "error() of a value")); }

 private:
  // The alternative `index` of `state`, which must be the one it holds.
  template <std::size_t index, typename State>
  static auto* Held(State* state, const char* what) {
    auto* held = std::get_if<index>(state);
    if (held == nullptr) ExpectedMisused(what);
    return held;
  }

  std::variant<T, Failure> state_;
};

/// The result of an operation that gives nothing but can fail.
template <>
class [[nodiscard]] Expected<void> {
 public:
  Expected() = default;
  Expected(Failure failure) : failure_(std::move(failure)) {}

  bool has_value() const { return !failure_.has_value(); }
  explicit operator bool() const { return has_value(); }

  /// The failure; only when !has_value(), else the process ends (ExpectedMisused).
  const Failure& error() const& {
    if (!failure_) ExpectedMisused("error() of a value");
    return *failure_;
  }
  Failure&& error() && {
    if (!failure_) ExpectedMisused("error() of a value");
    return std::move(*failure_);
  }

 private:
  std::optional<Failure> failure_;
};

/// Error numbers that the library reports itself, independent of the file operations. Defined
/// with the host's file system, which knows the platform's numbers.
int InvalidArgumentNumber();
int OverflowNumber();
int OutOfMemoryNumber();
/// What creating a file gives when the name is taken.
int AlreadyExistsNumber();
/// What an operation gives that the user may not do.
int AccessDeniedNumber();
/// What an operation gives when a name no longer leads to the file that was opened through it.
int ChangedNumber();
/// What a wait gives that a signal ended (a request to stop).
int InterruptedNumber();
/// True for the error numbers of a name that leads nowhere: no such file, or no such folder on
/// its way.
bool IsMissingNumber(int number);

}  // namespace glyphcast
