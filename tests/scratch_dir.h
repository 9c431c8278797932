#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace glyphcast::test_support {

/// A fresh temporary directory for one test, removed with everything in it afterwards. With
/// `enter` it is also the process's current directory while it lives.
class ScratchDir {
 public:
  explicit ScratchDir(bool enter = false);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// `name` inside the directory, as a string.
  std::string operator/(std::string_view name) const;

  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  /// The names of the entries of the directory.
  std::set<std::string> Entries() const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace glyphcast::test_support
