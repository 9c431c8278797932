#include "code_list_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>

#include "failure.h"

namespace glyphcast {
namespace {

#ifdef _WIN32
constexpr int kAlreadyExists = 80;  // ERROR_FILE_EXISTS
#else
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

std::string CodeListLine(std::string_view codeList, std::string_view lineEnd) {
  std::string line;
  line.reserve(codeList.size() + 2 + lineEnd.size());
  line += '[';
  line += codeList;
  line += ']';
  line += lineEnd;
  return line;
}

void WriteCodeListFile(FileSystem& fileSystem, const std::string& directory,
                       const std::string& name, std::string_view content) {
  const auto fail = [&](const char* what, int error) {
    throw Failure(
        error, std::string(what) + " code list file '" + name + "': " + fileSystem.Describe(error));
  };
  FileSystem::Existing existing;
  if (const int error = fileSystem.Inspect(name, existing)) fail("Cannot replace", error);
  // Replacing a file goes by the directory's rights, not the file's; a file the user may not
  // write must not be replaced behind their back.
  if (existing.kind != FileSystem::Existing::Kind::kNone) {
    if (const int error = fileSystem.CheckWritable(name)) fail("Cannot replace", error);
  }

  FileSystem::Handle file = -1;
  if (existing.kind == FileSystem::Existing::Kind::kWriteThrough) {
    // A rename would cut the link or the other names off and leave them the old codes.
    if (const int error = fileSystem.OpenInPlace(name, file)) fail("Cannot write", error);
    int error = fileSystem.Write(file, content);
    if (const int closeError = fileSystem.Close(file); error == 0) error = closeError;
    if (error != 0) fail("Cannot write", error);
    return;
  }

  std::string temporary;
  for (int attempt = 0;; ++attempt) {
    temporary = TemporaryName(directory);
    const int error = fileSystem.CreateNew(temporary, file);
    if (error == 0) break;
    if (error != kAlreadyExists || attempt == 99) fail("Cannot create", error);
  }
  const char* step = "Cannot write";
  int error = fileSystem.Write(file, content);
  if (error == 0 && existing.kind == FileSystem::Existing::Kind::kReplaceable) {
    error = fileSystem.CarryOver(file, existing);
    if (error != 0) step = "Cannot replace";
  }
  if (const int closeError = fileSystem.Close(file); error == 0) error = closeError;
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
