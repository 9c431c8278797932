#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "failure.h"
#include "file_system.h"
#include "font.h"
#include "grid.h"
#include "output_files.h"
#include "picture.h"

namespace glyphcast {

/// A picture to show: its cells, and what it is.
struct Picture {
  Grid grid;
  std::string title;
  /// What a sheet's label says of it: a file's name without its folder, a glyph's code point.
  std::string label;
  /// A glyph's rows above its baseline, which its preview marks; none for a drawing.
  std::optional<std::size_t> baseline;
};

/// What one name gave: its pictures (one for a drawing or any file --decode reads; one a glyph,
/// each under its caption, for a font folder or font file), or the listing --decode prints; what
/// reading it has to say that is no failure; and the files it was read from. A font's pictures are
/// made one at a time, once all are measured: a small font of blank glyphs on a tall line box has
/// pictures of gigabytes.
struct NameRead {
  /// The picture of a drawing or of a file --decode reads.
  std::vector<Picture> pictures;
  /// The font of a font folder or font file, whose glyphs are the pictures.
  std::optional<Font> font;
  /// What the pictures' titles call the name.
  std::string shown;
  std::string listing;
  std::vector<std::string> notes;
  std::vector<std::string> files;

  /// How many pictures the name has.
  std::size_t PictureCount() const;
  /// The size of picture `index`, made or not.
  GridSize PictureSize(std::size_t index) const;
  /// Picture `index`: made now for a font's glyph, else taken from `pictures` (once).
  Picture TakePicture(std::size_t index);
};

/// Checks, before any picture of `read` is made, that each holds at most kMaxGridCells cells and
/// all together at most kMostViewCells, as a preview shows them. Fails naming the limit.
Expected<void> CheckPreviewSize(const NameRead& read);

/// Where a name's bytes come from, and what it is read for.
struct NameSource {
  /// kStandardInput for standard input, which messages call kStandardInputName; kRegularFile for
  /// a file that must never make the reading wait (then a folder is not looked at as a font).
  Source source = Source::kNamedFile;
  /// The listing --decode prints, rather than pictures.
  bool listing = false;
  /// The size and hinting of a font file of outlines.
  OutlineSize outline;
};

/// Reads `name` as --decode, --preview and --sheet read a name: a font folder, a font file, a
/// drawing or any file --decode reads (bin files in the size and layout of `options`). Fails as
/// the reader of its kind fails, and, before the listing is made, for a font whose glyphs hold
/// more than kMostViewCells cells.
Expected<NameRead> ReadName(FileSystem& fileSystem, const std::string& name,
                            const DecodeOptions& options, NameSource source = {});

/// Many names' pictures gathered into one sheet (a PNG), read and checked once: the sheet is never
/// one of the files it draws, compared by identity before anything is read and again by the
/// writer; a sheet too large stays so, and its pictures are no longer kept then, so that many
/// large ones cannot take memory without bound while the rest are still read for their failures.
class SheetCollection {
 public:
  SheetCollection(FileSystem& fileSystem, std::string sheet, std::size_t columns,
                  PictureStyle style);

  /// Fails, naming both, where the sheet is one of `names` (standard input's file included),
  /// under whatever name.
  Expected<void> CheckInputs(const std::vector<std::string>& names,
                             const std::string& standardInput);
  /// Adds the pictures of `name`, read as ReadName reads it; returns its notes, or its failure,
  /// which leaves it out.
  Expected<std::vector<std::string>> Add(const std::string& name, const DecodeOptions& options,
                                         NameSource source = {});
  /// Writes the sheet, as every output is written. Fails where no picture was added, where the
  /// sheet is too large, and as the writer fails.
  Expected<void> Write(Durability durability);

 private:
  FileSystem& fileSystem_;
  std::string sheet_;
  std::size_t columns_;
  PictureStyle style_;
  std::vector<Grid> grids_;
  std::vector<std::string> labels_;
  /// Each picture's rows above its baseline, a font's glyph's; none for a drawing.
  std::vector<std::optional<std::size_t>> baselines_;
  /// Whether a picture has a baseline, which widens every slot by its mark.
  bool marked_ = false;
  std::vector<std::string> files_;
  bool standardInput_ = false;
  std::size_t widest_ = 0, highest_ = 0, count_ = 0;
  bool tooLarge_ = false;
};

}  // namespace glyphcast
