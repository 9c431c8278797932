#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyphcast {

/// The file operations of a conversion, behind one seam so that tests can make each of them fail
/// in turn. Every operation returns 0 on success or the platform's error number (errno on POSIX).
class FileSystem {
 public:
  using Handle = std::intptr_t;

  virtual ~FileSystem() = default;

  /// Opens an existing file for reading.
  virtual int OpenForReading(const std::string& name, Handle& file) = 0;
  /// Reads up to `size` bytes; `got` is 0 at the end of the file.
  virtual int Read(Handle file, char* buffer, std::size_t size, std::size_t& got) = 0;
  /// Creates a file that must not exist yet, for writing.
  virtual int CreateNew(const std::string& name, Handle& file) = 0;
  /// Writes all of `data`.
  virtual int Write(Handle file, std::string_view data) = 0;
  /// Closes a file; for a written file this is where a late write error shows.
  virtual int Close(Handle file) = 0;
  /// Gives `to` the content of `from` in one step, replacing any file named `to`.
  virtual int Replace(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& name) = 0;
  /// 0 when `name` does not exist or may be written by this process.
  virtual int CheckWritable(const std::string& name) = 0;
  virtual int CurrentDirectory(std::string& directory) = 0;
  /// The platform's one-line description of an error number.
  virtual std::string Describe(int number) = 0;
};

/// The file system of the host.
FileSystem& HostFileSystem();

}  // namespace glyphcast
