#include "font_job.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "bitmap_reader.h"
#include "c_names.h"
#include "font_messages.h"
#include "font_view.h"
#include "input_file.h"
#include "naming.h"
#include "output_folders.h"
#include "platform_messages.h"
#include "reader_messages.h"

namespace glyphcast {

namespace {

// The most a font file may hold: GNU Unifont's every plane as BDF fits with room.
constexpr std::size_t kLargestFontFile = std::size_t{128} << 20;

// `typed` without the separators that end it, where more than the root is left.
std::string_view WithoutTrailingSeparators(std::string_view typed, const PathRules& rules) {
  while (typed.size() > 1 && rules.fileNameSeparators.find(typed.back()) != std::string_view::npos)
    typed.remove_suffix(1);
  return typed;
}

// Moves what the system takes for folders at the start of `file`, the file part of a name as
// TrennePfadDatei splits it, to the end of `directory`: "glyphs/tiny" is the folder "tiny" on
// Windows too, whose outputs beside it still go into "glyphs/".
void MoveFolderPart(std::string& directory, std::string& file, const PathRules& rules) {
  const std::size_t folders = file.size() - OwnFileName(file, rules).size();
  directory.append(file, 0, folders);
  file.erase(0, folders);
}

// The source's own name, up to its first dot, and the folder it is in ("" for the current one).
struct SourceName {
  std::string base;
  std::string directory;
};

Expected<SourceName> NameOf(FileSystem& fileSystem, std::string_view typed,
                            const PathRules& rules) {
  std::string path(WithoutTrailingSeparators(typed, rules));
  std::string directory, file;
  if (auto split = TrennePfadDatei(path, directory, file, rules); !split) {
    return std::move(split).error();
  }
  MoveFolderPart(directory, file, rules);
  if (file.empty() || file.find_first_not_of('.') == std::string::npos) {
    // "." or "..": the folder's own name is where the links lead.
    std::string resolved;
    if (const int error = fileSystem.ResolveLinks(path.empty() ? "." : path, resolved)) {
      return Failure(error, CurrentDirectoryFailureDescription(fileSystem.Describe(error)));
    }
    resolved = std::string(WithoutTrailingSeparators(resolved, rules));
    if (auto split = TrennePfadDatei(resolved, directory, file, rules); !split) {
      return std::move(split).error();
    }
    MoveFolderPart(directory, file, rules);
  }
  std::string base = file.substr(0, file.find('.', file.find_first_not_of('.')));
  if (base.empty() || base.find_first_not_of('.') == std::string::npos) base = "font";
  return SourceName{base, directory};
}

// The folder that `output` lies in, and the name to write it by: with no folder of its own, the
// current one, named in full (Windows replaces a file by a relative name in a folder of its
// own, ".\\", only with an error).
std::pair<std::string, std::string> WherePut(FileSystem& fileSystem, const std::string& output,
                                             const PathRules& rules) {
  std::string directory, file;
  if (TrennePfadDatei(output, directory, file, rules) && !directory.empty()) {
    return {directory, output};
  }
  std::string current;
  if (fileSystem.CurrentDirectory(current) != 0 || current.empty()) {
    return {std::string(".") + rules.directorySeparator, output};
  }
  if (rules.separators.find(current.back()) == std::string::npos)
    current += rules.directorySeparator;
  return {current, current + output};
}

Expected<std::string> Written(FileSystem& fileSystem, const std::string& output,
                              std::string_view content, std::string_view noun,
                              Durability durability, const std::vector<std::string>& from,
                              const PathRules& rules) {
  const auto [directory, path] = WherePut(fileSystem, output, rules);
  OutputFiles files(fileSystem, durability);
  if (auto added = files.Add(directory, path, content, output, noun, MadeFrom{from}); !added) {
    return std::move(added).error();
  }
  auto committed = files.Commit();
  if (!committed.front()) return std::move(committed.front()).error();
  return output;
}

// The font file `content`, which messages call `typed`, read at `job`'s size with its range
// applied as to a folder's drawings, and the characters of its texts that it lacks named.
Expected<FontRead> ReadFontFileOf(std::string_view content, const std::string& typed,
                                  const FontJob& job) {
  auto read = ReadFontFile(content, typed, {job.outline, job.folder.ranges});
  if (!read) return read;
  if (job.folder.ranges) {
    const CodePointRanges ranges = MergedRanges(*job.folder.ranges);
    auto& glyphs = read->font.glyphs;
    glyphs.erase(std::remove_if(glyphs.begin(), glyphs.end(),
                                [&](const FontGlyph& glyph) {
                                  return !InMergedRanges(ranges, glyph.codePoint);
                                }),
                 glyphs.end());
    // The default character stands for those the range lacks only where the range holds it.
    if (read->font.defaultChar && !InMergedRanges(ranges, *read->font.defaultChar))
      read->font.defaultChar.reset();
    if (glyphs.empty()) return Failure(InvalidArgumentNumber(), NoGlyphInRangeDescription(typed));
  }
  std::vector<char32_t> missing;
  for (const char32_t character : job.textCharacters) {
    if (read->font.Find(character) == nullptr) missing.push_back(character);
  }
  if (!missing.empty()) read->notes.push_back(CharactersNotInFontNote(typed, missing));
  return read;
}

// The font file `typed` as a source, the file itself its one file, with `job`'s range applied
// as to a folder's drawings. Nothing where `typed` is a folder or names nothing: the folder's
// reading then says why.
std::optional<Expected<FontSource>> FontFileSource(FileSystem& fileSystem, const std::string& typed,
                                                   const FontJob& job) {
  const PathRules& rules = HostRules();
  if (typed.empty() || rules.separators.find(typed.back()) != std::string::npos) return {};
  std::vector<std::string> entries;
  FileSystem::Status status;
  if (fileSystem.ListDirectory(typed, entries) == 0 || fileSystem.Look(typed, status) != 0)
    return {};
  // Something other than a folder: a font file, or the file reader's failure for what it is.
  auto content =
      ReadWholeFile(fileSystem, typed, kFontFileNoun, kLargestFontFile, Source::kRegularFile);
  if (!content) return std::move(content).error();
  if (job.folder.cell || job.folder.spacing != FontFolderOptions{}.spacing) {
    return Failure(InvalidArgumentNumber(), FolderOptionsForFontFileDescription(typed));
  }
  auto read = ReadFontFileOf(*content, typed, job);
  if (!read) return std::move(read).error();
  return FontSource{std::move(read->font), std::move(read->notes), {typed}};
}

}  // namespace

Expected<std::string> FontOutputName(FileSystem& fileSystem, std::string_view typed,
                                     std::string_view outputDirectory, std::string_view extension,
                                     const PathRules& rules) {
  auto name = NameOf(fileSystem, typed, rules);
  if (!name) return std::move(name).error();
  std::string output = outputDirectory.empty() ? name->directory : std::string(outputDirectory);
  output += name->base + "Conv";
  if (!extension.empty()) {
    output += '.';
    output += extension;
  }
  return output;
}

FontJob JobOfRun(FileSystem& fileSystem, const std::vector<std::string>& names, const FontJob& job,
                 const PathRules& rules) {
  FontJob run = job;
  // The drawings of a font file are written into a folder of their own, made new.
  if (job.kind == nullptr || job.kind->write == nullptr) return run;
  for (const std::string& name : names) {
    std::vector<std::string> entries;
    // A font file protects itself; a folder that cannot be listed, nothing.
    if (fileSystem.ListDirectory(name, entries) != 0) {
      run.protect.push_back(name);
      continue;
    }
    std::string folder = name;
    if (rules.separators.find(folder.back()) == std::string::npos)
      folder += rules.directorySeparator;
    for (const std::string& entry : entries) run.protect.push_back(folder + entry);
  }
  return run;
}

Expected<std::vector<std::string>> FontCNames(FileSystem& fileSystem, std::string_view typed,
                                              const FontKindInfo& kind, std::string_view prefix,
                                              const PathRules& rules) {
  auto name = NameOf(fileSystem, typed, rules);
  if (!name) return std::move(name).error();
  const std::string identifier = CIdentifierFor(name->base, prefix);
  std::vector<std::string> names;
  names.reserve(kind.cNames.size());
  for (const FontCNameForm& form : kind.cNames) {
    std::string cName(form.before);
    cName += identifier;
    cName += form.after;
    names.push_back(std::move(cName));
  }
  return names;
}

Expected<FontMade> MakeFont(FileSystem& fileSystem, const std::string& typed, const FontJob& job) {
  const PathRules& rules = HostRules();
  std::string folder(WithoutTrailingSeparators(typed, rules));
  if (rules.separators.find(folder.back()) == std::string::npos) folder += rules.directorySeparator;
  FontFolderOptions options = job.folder;
  options.stopped = job.stopped;
  options.progress = job.progress;
  auto file = FontFileSource(fileSystem, typed, job);
  auto source = file ? std::move(*file) : ReadFontFolder(fileSystem, folder, options);
  if (!source) return std::move(source).error();
  source->files.insert(source->files.end(), job.protect.begin(), job.protect.end());
  auto name = NameOf(fileSystem, typed, rules);
  if (!name) return std::move(name).error();
  auto output = FontOutputName(fileSystem, typed, job.outputDirectory, job.kind->extension, rules);
  if (!output) return std::move(output).error();
  const std::string identifier = CIdentifierFor(name->base, job.prefix);
  auto content = job.kind->write(source->font, {identifier, typed, name->base, *output});
  if (!content) return std::move(content).error();
  auto written =
      Written(fileSystem, *output, *content, job.kind->noun, job.durability, source->files, rules);
  if (!written) return std::move(written).error();
  if (job.kind->note != nullptr) {
    if (std::string note = job.kind->note(source->font, *output); !note.empty())
      source->notes.push_back(std::move(note));
  }
  return FontMade{*output, std::move(source->notes)};
}

Expected<FontMade> MakeFontDrawings(FileSystem& fileSystem, const std::string& typed,
                                    const FontJob& job) {
  const PathRules& rules = HostRules();
  auto content =
      ReadWholeFile(fileSystem, typed, kFontFileNoun, kLargestFontFile, Source::kRegularFile);
  if (!content) return std::move(content).error();
  auto read = ReadFontFileOf(*content, typed, job);
  if (!read) return std::move(read).error();
  if (auto whole = CheckFontFolderOf(read->font, typed); !whole) return std::move(whole).error();
  // Measured before the folder is made: a small PSF of glyphs with many code points each writes
  // a drawing a code point.
  if (auto size = CheckDrawingsSize(read->font, typed); !size) return std::move(size).error();
  auto output = FontOutputName(fileSystem, typed, job.outputDirectory, {}, rules);
  if (!output) return std::move(output).error();

  // A new folder, or none: an existing one may hold drawings that someone edited. Everything
  // of it is written, and on a failure or a stop removed, within the folder made, never through
  // its name again: a link or another folder put at the name meanwhile gets nothing.
  FileSystem::Handle made = -1;
  if (const int error = fileSystem.MakeFolder(*output, made)) {
    if (error == AlreadyExistsNumber()) {
      // Named for what it is: a folder of someone's drawings, or a file in the folder's place.
      std::vector<std::string> entries;
      const bool folder = fileSystem.ListDirectory(*output, entries) == 0;
      return Failure(error, folder ? FolderExistsDescription(*output)
                                   : FileInPlaceOfFolderDescription(*output));
    }
    const std::string reason =
        error == ChangedNumber() ? ChangedWhileOpenedReason() : fileSystem.Describe(error);
    return Failure(error, FolderFailureDescription(*output, reason));
  }
  const std::string folder = *output + rules.directorySeparator;
  const Font& font = read->font;
  std::vector<std::string> written;
  // What a stop or a failure leaves: nothing of the new folder.
  const auto undo = [&](Failure failure) {
    for (const std::string& name : written) (void)fileSystem.Remove(made, name);
    (void)fileSystem.CloseFolder(made);
    (void)fileSystem.RemoveFolder(*output);
    return failure;
  };
  std::optional<OutputFiles> files;
  files.emplace(fileSystem, job.durability);
  files->UseFolder(folder, made);
  const auto commit = [&]() -> Expected<void> {
    for (auto& outcome : files->Commit()) {
      if (!outcome) return std::move(outcome).error();
    }
    return {};
  };
  // What messages call each file written: the drawings kind's noun (the job may name no kind).
  const std::string_view drawingNoun = FontKindNamed("drawings")->noun;
  const auto add = [&](const std::string& name, std::string_view text) -> Expected<void> {
    if (job.stopped && job.stopped()) {
      return Failure(InterruptedNumber(), FontStoppedDescription(*output));
    }
    written.push_back(name);
    if (auto added = files->Add(folder, folder + name, text, {}, drawingNoun); !added) return added;
    return files->full() ? commit() : Expected<void>();
  };
  std::size_t done = 0;
  for (const FontGlyph& glyph : font.glyphs) {
    // A drawing has at least one line, blank for a blank glyph.
    const std::string drawing =
        glyph.grid.height == 0 ? std::string("\n") : DrawingOfGrid(glyph.grid);
    std::string name = CodePointName(glyph.codePoint) + ".txt";
    if (job.progress) job.progress(++done, font.glyphs.size(), folder + name);
    if (auto added = add(name, drawing); !added) {
      files.reset();  // its temporary files gone first
      return undo(std::move(added).error());
    }
  }
  if (auto added = add(std::string(kFontDescriptionFile), FontDescriptionText(font, typed));
      !added) {
    files.reset();
    return undo(std::move(added).error());
  }
  if (auto committed = commit(); !committed) {
    files.reset();
    return undo(std::move(committed).error());
  }
  files.reset();
  if (const int error = fileSystem.CloseFolder(made)) {
    return Failure(error, FolderFailureDescription(*output, fileSystem.Describe(error)));
  }
  // The new folder's own entry, in its parent.
  if (job.durability == Durability::kDurable) {
    if (const int error = FlushParentOf(fileSystem, *output)) {
      return Failure(error, FolderFailureDescription(*output, fileSystem.Describe(error)));
    }
  }
  return FontMade{*output, std::move(read->notes)};
}

}  // namespace glyphcast
