#include "code_list_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>

#include "failure.h"

namespace glyphcast {
namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kAlreadyExists = 80;  // ERROR_FILE_EXISTS
#else
constexpr std::string_view kLineEnd = "\n";
constexpr int kAlreadyExists = EEXIST;
#endif

std::string TemporaryName(const std::string& directory) {
  static std::atomic<unsigned> counter{0};
  static const auto seed =
      std::random_device{}() ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::minstd_rand random(seed + counter++);
  return directory + ".glyphcast-" + std::to_string(random()) + ".tmp";
}

}  // namespace

std::string CodeListLine(std::string_view codeList) {
  std::string line;
  line.reserve(codeList.size() + 2 + kLineEnd.size());
  line += '[';
  line += codeList;
  line += ']';
  line += kLineEnd;
  return line;
}

void WriteCodeListFile(FileSystem& fileSystem, const std::string& directory,
                       const std::string& name, std::string_view content) {
  const auto fail = [&](const char* what, int error) {
    throw Failure(
        error, std::string(what) + " code list file '" + name + "': " + fileSystem.Describe(error));
  };
  // Replacing a file goes by the directory's rights, not the file's; a file the user may not
  // write must not be replaced behind their back.
  if (const int error = fileSystem.CheckWritable(name)) fail("Cannot replace", error);

  std::string temporary;
  FileSystem::Handle file = -1;
  for (int attempt = 0;; ++attempt) {
    temporary = TemporaryName(directory);
    const int error = fileSystem.CreateNew(temporary, file);
    if (error == 0) break;
    if (error != kAlreadyExists || attempt == 99) fail("Cannot create", error);
  }
  int error = fileSystem.Write(file, content);
  const int closeError = fileSystem.Close(file);
  const char* step = "Cannot write";
  if (error == 0) error = closeError;
  if (error == 0) {
    error = fileSystem.Replace(temporary, name);
    step = "Cannot create";
  }
  if (error != 0) {
    fileSystem.Remove(temporary);
    fail(step, error);
  }
}

}  // namespace glyphcast
