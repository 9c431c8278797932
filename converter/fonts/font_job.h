#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "font_folder.h"
#include "font_kinds.h"
#include "output_files.h"
#include "path_rules.h"

namespace glyphcast {

/// What a font conversion makes, and where.
struct FontJob {
  /// The kind to write; the drawings to take a font file apart.
  const FontKindInfo* kind = nullptr;
  FontFolderOptions folder;
  /// The size and hinting of a font file of outlines.
  OutlineSize outline;
  /// The characters of the texts of --range-from, ascending and each once, which `folder.ranges`
  /// holds too: those a font file lacks are named in a note (a folder's note of its range names
  /// them).
  std::vector<char32_t> textCharacters;
  /// The outputs' folder, ending in a separator; empty for beside the source.
  std::string outputDirectory;
  /// Goes before the C name of a header's font.
  std::string prefix;
  Durability durability = Durability::kDurable;
  /// Files no output may be written into besides those a font is made from (the other folders
  /// of a run).
  std::vector<std::string> protect;
  /// Asked between two files: true once the run is asked to stop. Null for never.
  std::function<bool()> stopped;
  /// Told before each glyph is read or written: how many so far with it, of how many, and its
  /// file. Null for no one.
  std::function<void(std::size_t done, std::size_t total, const std::string& file)> progress;
};

/// A font conversion that wrote its output, and what it has to say that is no failure.
struct FontMade {
  std::string output;
  std::vector<std::string> notes;
};

/// The output of the font source `typed` (a folder, or a font file): in `outputDirectory`, or
/// else beside it in its parent folder, named after its own name up to its first dot, with "Conv"
/// and, where `extension` is not empty, "." and `extension`: "glyphs/tiny/" gives
/// "glyphs/tinyConv.bdf". A name that is only dots ("." or "..") is the folder's own name.
Expected<std::string> FontOutputName(FileSystem& fileSystem, std::string_view typed,
                                     std::string_view outputDirectory, std::string_view extension,
                                     const PathRules& rules = HostRules());

/// The job of a run over the font folders `names`: `job`, protecting every file now in each of
/// them, and each font file itself (FontJob::protect), so that no font of the run is written
/// over another input of the run, whatever link stands at its output. A batch and a watch both take
/// their job from here; a watch asks again before each round, as the folders' files come and go. A
/// name that cannot be listed protects only itself: a font file, or a folder whose font then
/// fails to read.
FontJob JobOfRun(FileSystem& fileSystem, const std::vector<std::string>& names, const FontJob& job,
                 const PathRules& rules = HostRules());

/// Every C name (the font's tables, the font, its include guard) that the header of the font kind
/// `kind` defines for the font folder `typed` with `prefix`, in the order of the kind's forms;
/// none for a kind that is no header. Only the folder's name is looked at (where it is "." or
/// "..", where its links lead), not its drawings.
Expected<std::vector<std::string>> FontCNames(FileSystem& fileSystem, std::string_view typed,
                                              const FontKindInfo& kind, std::string_view prefix,
                                              const PathRules& rules = HostRules());

/// Reads the font folder `typed`, or the font file `typed` (as ReadFontFile reads it, with
/// `job.folder`'s range; its spacing and cell, which only drawings lack, are refused for it), and
/// writes it as `job.kind`, through the durable writer, never into one of the files it was read
/// from. Fails with the reader's or the format's failure, and writes nothing then.
Expected<FontMade> MakeFont(FileSystem& fileSystem, const std::string& typed, const FontJob& job);

/// Reads the font file `typed` (any of FontFileKinds(), at `job.outline`'s size, with
/// `job.folder`'s range) and writes it as a new folder of drawings with its description file.
/// Fails, writing nothing, where the folder exists already, so that no drawing in it is ever
/// replaced. Asked to stop, it removes what it made of the folder and fails with
/// InterruptedNumber().
Expected<FontMade> MakeFontDrawings(FileSystem& fileSystem, const std::string& typed,
                                    const FontJob& job);

}  // namespace glyphcast
