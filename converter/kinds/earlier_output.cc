#include "earlier_output.h"

#include <optional>
#include <set>

#include "drawing_reader.h"
#include "encoding.h"
#include "input_file.h"
#include "naming.h"
#include "platform_messages.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// The first bytes of a file, without waiting on anything that is not a regular file.
std::optional<std::string> Opening(const std::string& name, FileSystem& fileSystem) {
  auto file = InputFile::Open(fileSystem, name, kDrawingFileNoun, Source::kRegularFile);
  if (!file) return std::nullopt;
  std::string head(64, '\0');
  const auto got = file->Read(head.data(), head.size());
  if (!got) return std::nullopt;
  head.resize(*got);
  return head;
}

// Whether the regular file `name` reads as a drawing: it opens, has a line and holds no
// character outside the code table.
bool ReadsAsDrawing(const std::string& name, FileSystem& fileSystem) {
  const auto encoded = EncodeDrawingFile(fileSystem, name, Source::kRegularFile);
  return encoded && std::holds_alternative<std::string>(*encoded);
}

}  // namespace

bool IsEarlierOutput(const std::string& name, OutputRule::Format format, FileSystem& fileSystem) {
  FileSystem::Existing existing;
  if (fileSystem.Inspect(name, existing) == 0 &&
      existing.kind == FileSystem::Existing::Kind::kNone) {
    return true;
  }
  FileSystem::Status status;
  if (fileSystem.Look(name, status) != 0) return true;
  const OutputKindInfo& kind = KindOf(format);
  const std::string_view signature = kind.signature;
  if (signature.empty()) {
    // Raw bytes look like nothing in particular: what is not a drawing is taken for them. A
    // FIFO or a device is neither, and is left to the conversion that names it.
    return existing.kind != FileSystem::Existing::Kind::kOther && !WaitsToBeRead(status.mode) &&
           !ReadsAsDrawing(name, fileSystem);
  }
  const auto head = Opening(name, fileSystem);
  if (!head || !head->starts_with(signature)) return false;
  return kind.isOwn == nullptr || kind.isOwn(*head);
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
