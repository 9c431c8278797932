#include "output_folders.h"

#include "naming.h"
#include "path_rules.h"
#include "platform_messages.h"

namespace glyphcast {

int FlushParentOf(FileSystem& fileSystem, const std::string& name) {
  const PathRules& rules = HostRules();
  std::string parent, file;
  if (!TrennePfadDatei(name, parent, file, rules) || parent.empty()) {
    parent = std::string(".") + rules.directorySeparator;
  }
  FileSystem::Handle folder = -1;
  if (const int error = fileSystem.OpenFolder(parent, folder)) return error;
  const int error = fileSystem.FlushDirectory(folder);
  const int closed = fileSystem.CloseFolder(folder);
  return error != 0 ? error : closed;
}

Expected<void> MakeOutputFolders(FileSystem& fileSystem, const std::string& folder) {
  const PathRules& rules = HostRules();
  // Each folder on the way as the system ends it: at a "/" too on Windows ("new/deeper").
  const std::string_view ends = rules.fileNameSeparators;
  for (std::size_t end = folder.find_first_of(ends); end != std::string::npos;
       end = folder.find_first_of(ends, end + 1)) {
    const std::string path = folder.substr(0, end);
    // The root, a drive ("C:") and a doubled separator are not folders to make.
    if (path.empty() || path.back() == ':' || ends.find(path.back()) != std::string::npos) {
      continue;
    }
    FileSystem::Handle made = -1;
    int error = fileSystem.MakeFolder(path, made);
    if (error == AlreadyExistsNumber()) continue;
    if (error == 0) error = fileSystem.CloseFolder(made);
    if (error == 0) error = FlushParentOf(fileSystem, path);
    if (error != 0) {
      return Failure(error, FolderFailureDescription(folder, fileSystem.Describe(error)));
    }
  }
  return {};
}

}  // namespace glyphcast
