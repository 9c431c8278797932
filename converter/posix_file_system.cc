/*
 * Implements the file system interface on POSIX calls, with descriptors as handles. Operations
 * return 0 or an errno value, which Describe turns into text, and set their output parameters only
 * on success. The caller owns an opened descriptor until it passes it to Close.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "file_system.h"

namespace glyphcast {
namespace {

class PosixFileSystem final : public FileSystem {
 public:
  int OpenForReading(const std::string& name, Handle& file) override {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    file = fd;
    return 0;
  }

  int Read(Handle file, char* buffer, std::size_t size, std::size_t& got) override {
    ssize_t n;
    do {
      // A read may return fewer bytes than asked; 0 means the end of the file.
      n = ::read(static_cast<int>(file), buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return errno;
    got = static_cast<std::size_t>(n);
    return 0;
  }

  int CreateNew(const std::string& name, Handle& file) override {
    // 0666 so that the process's umask decides, as for any file the user creates.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    file = fd;
    return 0;
  }

  int Write(Handle file, std::string_view data) override {
    while (!data.empty()) {
      const ssize_t n = ::write(static_cast<int>(file), data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A write may take only part: after 3 of 10 bytes, the next round sends the other 7.
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }

  int Close(Handle file) override { return ::close(static_cast<int>(file)) == 0 ? 0 : errno; }

  int Replace(const std::string& from, const std::string& to) override {
    // rename puts the file over an existing one in one step, but fails with EXDEV across file
    // systems.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const std::string& name) override { return ::unlink(name.c_str()) == 0 ? 0 : errno; }

  int CheckWritable(const std::string& name) override {
    if (::access(name.c_str(), W_OK) == 0) return 0;
    // A missing file is no obstacle here; whether its folder allows creating one is not checked.
    return errno == ENOENT ? 0 : errno;
  }

  int CurrentDirectory(std::string& directory) override {
    std::vector<char> buffer(4096);
    // ERANGE means the path did not fit, so the buffer doubles, from 4096 to 8192 and on.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (errno != ERANGE) return errno;
      buffer.resize(buffer.size() * 2);
    }
    directory = buffer.data();
    return 0;
  }

  std::string Describe(int number) override { return std::strerror(number); }
};

}  // namespace

FileSystem& HostFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace glyphcast
