#include "convert.h"

#include <algorithm>
#include <new>

#include "c_array.h"
#include "code_list_file.h"
#include "drawing_reader.h"
#include "messages.h"
#include "naming.h"

namespace glyphcast {
namespace {

// Places the character at `illegal.position` in the drawing file, and puts the character itself
// in place of a mark that stands for it. A column is not shifted by trimming, which only ever
// removes blanks at the end of a row.
void Locate(IllegalCharacter& illegal, const Drawing& drawing) {
  illegal.character = drawing.At(illegal.position);
  const auto& rowStarts = drawing.rowStarts;
  const auto next = std::upper_bound(rowStarts.begin(), rowStarts.end(), illegal.position);
  illegal.row = static_cast<std::size_t>(next - rowStarts.begin());
  illegal.column = illegal.position - *(next - 1) + 1;
}

// Reads and encodes a drawing: its code list, or its first illegal character, placed in the file.
Expected<Encoding> Encode(FileSystem& fileSystem, const std::string& name, Source source) {
  auto drawing = ReadDrawing(fileSystem, name, source);
  if (!drawing) return std::move(drawing).error();
  if (drawing->size == 0) return Failure(InvalidArgumentNumber(), NoLineDescription(name));
  drawing->buffer[drawing->size - 1] = kEndMark;

  auto encoding = TauscheZeichen(drawing->stream());
  if (!encoding) return encoding;
  if (auto* illegal = std::get_if<IllegalCharacter>(&*encoding)) {
    Locate(*illegal, *drawing);
    return encoding;
  }
  auto codes = MitKommas(std::get<std::string>(*encoding));
  if (!codes) return std::move(codes).error();
  return Encoding(std::move(*codes));
}

// Runs one conversion. The library returns every failure as a value; the one exception it
// expects is std::bad_alloc, which any allocation may throw, and this is the only place that
// catches it: a conversion needs a few hundred kilobytes at most, so this is for a machine out of
// memory, which then gets a message rather than an end.
template <typename Result, typename Step>
Result Guarded(std::string_view name, Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return Failure(OutOfMemoryNumber(), OutOfMemoryDescription(name));
  }
}

// Whether a rendering ends with a line end: a file's does, while a text stream adds its own.
enum class LastLine { kEnded, kOpen };

// The one place that gives the codes their final form, for files and standard output alike: the
// code list line, or a C header whose array is named `identifier`, for the drawing `source`.
std::string Render(const std::string& codeList, OutputRule::Format format,
                   std::string_view identifier, std::string_view source, std::string_view lineEnd,
                   LastLine last) {
  std::string rendered = format == OutputRule::Format::kCodeList
                             ? CodeListLine(codeList, lineEnd)
                             : CArrayHeader(codeList, identifier, source, lineEnd);
  if (last == LastLine::kOpen) rendered.resize(rendered.size() - lineEnd.size());
  return rendered;
}

// The array name of the drawing `name`'s C header; nothing for a code list, which has none.
Expected<std::string> ArrayIdentifier(const std::string& name, const OutputRule& rule,
                                      const PathRules& rules) {
  if (rule.format != OutputRule::Format::kCArray) return std::string();
  std::string directory, file;
  if (auto split = TrennePfadDatei(name, directory, file, rules); !split) {
    return std::move(split).error();
  }
  return CIdentifierFor(file);
}

Outcome Run(CodeListFiles& files, const std::string& name, FileSystem& fileSystem,
            const PathRules& rules, const OutputRule& rule, Source source) {
  // Encoding comes before any file is written, so that neither an illegal character nor an
  // overflow can leave an empty code list file or destroy the one of an earlier run.
  auto encoded = Encode(fileSystem, name, source);
  if (!encoded) return std::move(encoded).error();
  if (auto* illegal = std::get_if<IllegalCharacter>(&*encoded)) return *illegal;
  auto identifier = ArrayIdentifier(name, rule, rules);
  if (!identifier) return std::move(identifier).error();
  const std::string content = Render(std::get<std::string>(*encoded), rule.format, *identifier,
                                     name, kCodeListLineEnd, LastLine::kEnded);

  auto output = PlaceOutput(name, fileSystem, rules, rule);
  if (!output) return std::move(output).error();
  const OutputKind kind =
      rule.format == OutputRule::Format::kCArray ? OutputKind::kCHeader : OutputKind::kCodeList;
  if (auto added =
          files.Add(output->reachDirectory, output->reachName, content, output->name, kind);
      !added) {
    return std::move(added).error();
  }
  return Converted{std::move(output->name)};
}

}  // namespace

Expected<OutputPlace> PlaceOutput(std::string_view typedName, FileSystem& fileSystem,
                                  const PathRules& rules, const OutputRule& rule) {
  std::string current;
  const bool here = rule.directory.empty() && InCurrentDirectory(typedName, rules);
  if (here) {
    if (const int error = fileSystem.CurrentDirectory(current)) {
      return Failure(error, CurrentDirectoryFailureDescription(fileSystem.Describe(error)));
    }
  }
  auto place = OutputNameFor(typedName, current, rules);
  if (!place) return place;
  std::string file = place->name.substr(place->directory.size());
  if (rule.format == OutputRule::Format::kCArray) file = file.substr(0, file.find('.') + 1) + "h";
  if (!rule.directory.empty()) place->directory = rule.directory;
  place->name = place->directory + file;
  place->reachDirectory = here ? std::string(".") + rules.directorySeparator : place->directory;
  place->reachName = place->reachDirectory + file;
  return place;
}

Outcome ConvertInto(CodeListFiles& files, std::string_view typedName, FileSystem& fileSystem,
                    const PathRules& rules, const OutputRule& rule, Source source) {
  return Guarded<Outcome>(typedName, [&] {
    return Run(files, std::string(typedName), fileSystem, rules, rule, source);
  });
}

Outcome Convert(std::string_view typedName, FileSystem& fileSystem, const PathRules& rules,
                const OutputRule& rule) {
  CodeListFiles files(fileSystem);
  Outcome outcome = ConvertInto(files, typedName, fileSystem, rules, rule);
  if (files.size() == 1) {
    if (auto committed = std::move(files.Commit().front()); !committed) {
      return std::move(committed).error();
    }
  }
  return outcome;
}

StreamOutcome ConvertStandardInput(FileSystem& fileSystem, OutputRule::Format format) {
  return Guarded<StreamOutcome>(kStandardInputName, [&]() -> StreamOutcome {
    auto encoded = Encode(fileSystem, kStandardInputName, Source::kStandardInput);
    if (!encoded) return std::move(encoded).error();
    if (auto* illegal = std::get_if<IllegalCharacter>(&*encoded)) return *illegal;
    return Encoded{Render(std::get<std::string>(*encoded), format, "glyph", kStandardInputSource,
                          "\n", LastLine::kOpen)};
  });
}

std::string MessageFor(const Outcome& outcome) {
  if (const auto* converted = std::get_if<Converted>(&outcome)) {
    return SuccessMessage(converted->outputName);
  }
  if (const auto* failure = std::get_if<Failure>(&outcome)) {
    return FailureMessage(failure->number(), failure->description());
  }
  return IllegalCharacterMessage(std::get<IllegalCharacter>(outcome).character);
}

}  // namespace glyphcast
