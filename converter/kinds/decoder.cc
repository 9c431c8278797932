#include "decoder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "bitmap_reader.h"
#include "code_list_reader.h"
#include "font_kinds.h"
#include "input_file.h"
#include "input_kinds.h"
#include "output_kinds.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// The length of the longest of `extensions` (each in lower case) that `name` ends in after a
// dot, in any case; 0 where it ends in none.
std::size_t ExtensionLength(std::string_view name, std::span<const std::string_view> extensions) {
  std::size_t longest = 0;
  for (const std::string_view extension : extensions) {
    if (name.size() <= extension.size() || name[name.size() - extension.size() - 1] != '.') {
      continue;
    }
    const std::string_view end = name.substr(name.size() - extension.size());
    if (std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      longest = std::max(longest, extension.size());
    }
  }
  return longest;
}

// The kind that a file's name says, where its content says none.
struct NamedKind {
  /// Its reader; null where the name says no kind.
  const ReadBack* readBack = nullptr;
  /// A picture's name, which is no proof of a picture: a drawing where a drawing is expected.
  bool picture = false;
};

// The kind of the longest extension that names `name`: of the kinds that the converter writes
// and reads back to the cells they were made of first, so that a broken one is reported as that
// kind, then of the pictures; of two of one length, the first.
NamedKind NamedKindOf(std::string_view name) {
  NamedKind named;
  std::size_t longest = 0;
  const auto consider = [&](const ReadBack& readBack, bool picture) {
    if (const std::size_t length = ExtensionLength(name, readBack.extensions); length > longest) {
      longest = length;
      named = {&readBack, picture};
    }
  };
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.decodable) consider(kind.readBack, false);
  }
  for (const InputKindInfo& kind : InputKinds()) consider(kind.readBack, true);
  return named;
}

// The reader of a kind other than `named` that the name's extension names too, and whose test
// takes `content`, or null.
const ReadBack* OtherNamedKind(std::string_view name, std::string_view content,
                               const ReadBack& named) {
  const auto takes = [&](const ReadBack& readBack) {
    return &readBack != &named && readBack.knows != nullptr &&
           ExtensionLength(name, readBack.extensions) != 0 && readBack.knows(content);
  };
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.decodable && takes(kind.readBack)) return &kind.readBack;
  }
  for (const InputKindInfo& kind : InputKinds()) {
    if (takes(kind.readBack)) return &kind.readBack;
  }
  return nullptr;
}

// The kind whose files are a bitmap's bytes alone, known by their name only.
const ReadBack& BareBytes() {
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.readBack.knows == nullptr) return kind.readBack;
  }
  std::abort();
}

// What a file of no kind is: a code list broken at its start, or a drawing (the inputs' first).
const ReadBack& OtherFile(OtherFiles others) {
  return others == OtherFiles::kDrawing ? InputKinds().front().readBack
                                        : KindOf(OutputRule::Format::kCodeList).readBack;
}

}  // namespace

std::string_view NounByName(std::string_view name) {
  if (const NamedKind named = NamedKindOf(name); named.readBack != nullptr) {
    return named.readBack->noun;
  }
  if (FontFileKindByName(name) != nullptr) return kFontFileNoun;
  return kCodeListFileNoun;
}

namespace {

// Whether `name`'s extension says nothing of what it is.
bool NameSaysNothing(std::string_view name) {
  return NamedKindOf(name).readBack == nullptr && FontFileKindByName(name) == nullptr;
}

}  // namespace

bool HasPictureName(std::string_view name) {
  return std::any_of(InputKinds().begin(), InputKinds().end(), [&](const InputKindInfo& kind) {
    return ExtensionLength(name, kind.readBack.extensions) != 0;
  });
}

namespace {

// The codes or cells of `content`, as DecodeCells reads them; the notes of reading them added to
// `notes`.
Expected<Decoded> DecodeInto(std::string_view content, const std::string& name,
                             const DecodeOptions& options, OtherFiles others,
                             std::vector<std::string>& notes) {
  const ReadInput input{content, name, options, notes};
  const NamedKind named = NamedKindOf(name);
  if (named.readBack != nullptr && named.readBack->knows == nullptr) {
    // Bytes alone, which take a size; without one, a kind whose files may bear the name too.
    if (options.size) return named.readBack->read(input);
    if (const ReadBack* other = OtherNamedKind(name, content, *named.readBack)) {
      return other->read(input);
    }
    return Failure(InvalidArgumentNumber(), BitmapBytesNeedSizeDescription(name));
  }
  if (named.readBack != nullptr && named.readBack->byName) return named.readBack->read(input);
  // By its content: the kinds written first, so that a header is not taken for an X bitmap.
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (kind.readBack.knows != nullptr && kind.readBack.knows(content)) {
      return kind.readBack.read(input);
    }
  }
  for (const InputKindInfo& kind : InputKinds()) {
    if (kind.readBack.knows != nullptr && kind.readBack.knows(content)) {
      return kind.readBack.read(input);
    }
  }
  // None of the kinds by its content: the bare bytes of a picture of a known size, or else
  // what its name says it is, broken at its start. A picture's drawing stays a drawing beside
  // the bin files that --size is given for; only what is no drawing is read as their bytes.
  if (options.size) {
    if (others == OtherFiles::kDrawing && NameSaysNothing(name)) {
      auto drawing = OtherFile(others).read(input);
      if (drawing) return drawing;
    }
    return BareBytes().read(input);
  }
  // Not the picture its name says (its start would have told): a drawing where one is expected,
  // as a conversion reads it, else the picture broken at its start.
  if (named.readBack != nullptr && !(named.picture && others == OtherFiles::kDrawing)) {
    return named.readBack->read(input);
  }
  return OtherFile(others).read(input);
}

}  // namespace

Expected<DecodedFile> DecodeCells(std::string_view content, const std::string& name,
                                  const DecodeOptions& options, OtherFiles others) {
  DecodedFile file;
  auto decoded = DecodeInto(content, name, options, others, file.notes);
  if (!decoded) return std::move(decoded).error();
  file.decoded = std::move(*decoded);
  return file;
}

std::string DrawingOf(const Decoded& decoded) {
  if (const auto* codes = std::get_if<Codes>(&decoded)) return DrawingOfCodes(*codes);
  return DrawingOfGrid(std::get<Grid>(decoded));
}

Expected<std::string> DecodeContent(std::string_view content, const std::string& name,
                                    const DecodeOptions& options) {
  auto decoded = DecodeCells(content, name, options);
  if (!decoded) return std::move(decoded).error();
  return DrawingOf(decoded->decoded);
}

Expected<std::string> ReadDecodable(FileSystem& fileSystem, const std::string& name, Source source,
                                    OtherFiles others) {
  // A name that says nothing is a drawing's where drawings are expected.
  const std::string_view noun =
      others == OtherFiles::kDrawing && NameSaysNothing(name) ? kDrawingFileNoun : NounByName(name);
  return ReadWholeFile(fileSystem, name, noun, kLargestDecodedFile, source);
}

Expected<std::string> DecodeFile(FileSystem& fileSystem, const std::string& name,
                                 const DecodeOptions& options, Source source) {
  auto content = ReadDecodable(fileSystem, name, source);
  if (!content) return std::move(content).error();
  return DecodeContent(*content, name, options);
}

Expected<Grid> CellsOf(Decoded decoded, std::string_view name, std::optional<GridSize> canvas) {
  if (auto* grid = std::get_if<Grid>(&decoded)) return std::move(*grid);
  return GridOfCodes(CodeListText(std::get<Codes>(decoded)), name, canvas);
}

}  // namespace glyphcast
