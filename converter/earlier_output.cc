#include "earlier_output.h"

#include <optional>
#include <set>

#include "code_list_reader.h"
#include "input_file.h"
#include "naming.h"

namespace glyphcast {
namespace {

// The first bytes of a file, without waiting on anything that is not a regular file.
std::optional<std::string> Opening(const std::string& name, FileSystem& fileSystem) {
  auto file = InputFile::Open(fileSystem, name, InputKind::kDrawing, Source::kRegularFile);
  if (!file) return std::nullopt;
  std::string head(64, '\0');
  const auto got = file->Read(head.data(), head.size());
  if (!got) return std::nullopt;
  head.resize(*got);
  return head;
}

}  // namespace

// Whether the file `name`, at the place of an output of the kind `format`, is an earlier output
// of the program rather than a drawing of the user's: it reads as that kind, or is not there (or
// only as a dangling link), or is a code list cut short; no drawing starts with '[' or '/'.
bool IsEarlierOutput(const std::string& name, OutputRule::Format format, FileSystem& fileSystem) {
  FileSystem::Existing existing;
  if (fileSystem.Inspect(name, existing) == 0 &&
      existing.kind == FileSystem::Existing::Kind::kNone) {
    return true;
  }
  FileSystem::FileId ignored;
  if (fileSystem.Identify(name, ignored) != 0) return true;
  if (format == OutputRule::Format::kCodeList) {
    if (DecodeCodeListFile(fileSystem, name, Source::kRegularFile)) return true;
    const auto head = Opening(name, fileSystem);
    return head && !head->empty() && head->front() == '[';
  }
  // Raw bytes cannot be told from anything else by their look; no drawing is named *.bin.
  if (format == OutputRule::Format::kBin) return true;
  const auto head = Opening(name, fileSystem);
  if (!head) return false;
  const auto starts = [&](std::string_view text) { return head->rfind(text, 0) == 0; };
  switch (format) {
    case OutputRule::Format::kXbm:
      return starts("#define ");
    case OutputRule::Format::kPbm:
      return starts("P4") || starts("P1");
    case OutputRule::Format::kPng:
      return starts("\x89PNG\r\n");
    default:
      return starts("/* The ");
  }
}

std::vector<std::string> CodeListsBeside(std::string_view folder,
                                         const std::vector<std::string>& entries,
                                         FileSystem& fileSystem) {
  std::set<std::string> outputs;
  for (const std::string& entry : entries) {
    // A name whose output cannot be named (too long) has none to leave out.
    if (auto output = OutputName("", entry)) outputs.insert(ComparableName(std::move(*output)));
  }
  std::vector<std::string> codeLists;
  for (const std::string& entry : entries) {
    if (!outputs.contains(ComparableName(entry))) continue;
    std::string name(folder);
    name += entry;
    if (IsEarlierOutput(name, OutputRule::Format::kCodeList, fileSystem)) {
      codeLists.push_back(entry);
    }
  }
  return codeLists;
}

}  // namespace glyphcast
