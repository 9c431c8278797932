#include "collection.h"

#include <algorithm>
#include <utility>

#include "convert_messages.h"
#include "font_folder.h"
#include "font_kinds.h"
#include "font_view.h"
#include "messages.h"
#include "naming.h"
#include "output_kinds.h"
#include "path_rules.h"
#include "platform_messages.h"

namespace glyphcast {

namespace {

// What a name's font gives: its listing, measured before it is made, or the font whose glyphs
// are its pictures.
Expected<void> Show(Font font, bool listing, NameRead& read) {
  if (!listing) {
    read.font = std::move(font);
    return {};
  }
  if (auto size = CheckDrawingsSize(font, read.shown); !size) return size;
  read.listing = FontListing(font);
  return {};
}

// "U+0041": a glyph's label, and what messages call its picture.
std::string GlyphLabel(const FontGlyph& glyph) { return CodePointName(glyph.codePoint); }

}  // namespace

Expected<NameRead> ReadName(FileSystem& fileSystem, const std::string& name,
                            const DecodeOptions& options, NameSource source) {
  const bool standardInput = source.source == Source::kStandardInput;
  const std::string shown = standardInput ? kStandardInputName : name;
  NameRead read;
  read.shown = shown;
  // A folder is a font of drawings; a file that never may wait is not looked at as one.
  std::vector<std::string> entries;
  if (source.source == Source::kNamedFile && fileSystem.ListDirectory(name, entries) == 0) {
    std::string folder = name;
    if (HostRules().separators.find(folder.back()) == std::string::npos)
      folder += HostRules().directorySeparator;
    auto font = ReadFontFolder(fileSystem, folder);
    if (!font) return std::move(font).error();
    read.notes = std::move(font->notes);
    read.files = std::move(font->files);
    if (auto given = Show(std::move(font->font), source.listing, read); !given) {
      return std::move(given).error();
    }
    return read;
  }
  auto content = ReadDecodable(fileSystem, shown, source.source,
                               source.listing ? OtherFiles::kCodeList : OtherFiles::kDrawing);
  if (!content) return std::move(content).error();
  // A font by its content, or by its name: a broken one is then reported as the font it is.
  if (LooksLikeFont(*content) || FontFileKindByName(shown) != nullptr) {
    auto font = ReadFontFile(*content, shown, {source.outline, std::nullopt});
    if (!font) return std::move(font).error();
    read.notes = std::move(font->notes);
    if (auto given = Show(std::move(font->font), source.listing, read); !given) {
      return std::move(given).error();
    }
    return read;
  }
  auto decoded = DecodeCells(*content, shown, options,
                             source.listing ? OtherFiles::kCodeList : OtherFiles::kDrawing);
  if (!decoded) return std::move(decoded).error();
  read.notes = std::move(decoded->notes);
  if (source.listing) {
    read.listing = DrawingOf(decoded->decoded);
    return read;
  }
  // A drawing on the canvas of --size, as a bitmap of it is written.
  auto grid = CellsOf(std::move(decoded->decoded), shown, options.size);
  if (!grid) return std::move(grid).error();
  std::string directory, file;
  if (!TrennePfadDatei(shown, directory, file, HostRules())) file = shown;
  read.pictures.push_back({std::move(*grid), shown, std::move(file), std::nullopt});
  return read;
}

std::size_t NameRead::PictureCount() const { return font ? font->glyphs.size() : pictures.size(); }

GridSize NameRead::PictureSize(std::size_t index) const {
  if (font) return GlyphPictureSize(*font, font->glyphs[index]);
  return {pictures[index].grid.width, pictures[index].grid.height};
}

Picture NameRead::TakePicture(std::size_t index) {
  if (!font) return std::move(pictures[index]);
  const FontGlyph& glyph = font->glyphs[index];
  GlyphPicture made = GlyphPictureOf(*font, glyph);
  return {std::move(made.grid), shown + ' ' + made.caption, GlyphLabel(glyph),
          static_cast<std::size_t>(std::max(font->ascent, 0))};
}

Expected<void> CheckPreviewSize(const NameRead& read) {
  std::size_t cells = 0;
  for (std::size_t index = 0; index < read.PictureCount(); ++index) {
    const GridSize size = read.PictureSize(index);
    // Each side is at most a few times kMaxGridCells's, so the product cannot overflow.
    const std::size_t pictureCells = size.width * size.height;
    if (pictureCells > kMaxGridCells) {
      return Failure(
          InvalidArgumentNumber(),
          PictureCellsDescription(read.shown, read.font ? GlyphLabel(read.font->glyphs[index]) : "",
                                  size.width, size.height, kMaxGridCells));
    }
    cells += pictureCells;
    if (cells > kMostViewCells) {
      return Failure(InvalidArgumentNumber(), ViewTooLargeDescription(read.shown, kMostViewCells));
    }
  }
  return {};
}

SheetCollection::SheetCollection(FileSystem& fileSystem, std::string sheet, std::size_t columns,
                                 PictureStyle style)
    : fileSystem_(fileSystem), sheet_(std::move(sheet)), columns_(columns), style_(style) {}

Expected<void> SheetCollection::CheckInputs(const std::vector<std::string>& names,
                                            const std::string& standardInput) {
  FileSystem::FileId sheetId;
  // Without an identity for the sheet, as when it does not exist yet, there is nothing to compare
  // and the check passes.
  if (fileSystem_.Identify(sheet_, sheetId) != 0) return {};
  for (const std::string& name : names) {
    FileSystem::FileId id;
    const bool fromStandardInput = name == standardInput;
    const int error =
        fromStandardInput ? fileSystem_.IdentifyStandardInput(id) : fileSystem_.Identify(name, id);
    // Comparing identities instead of names also finds the sheet under another spelling of its
    // path. An input that cannot be identified is passed over here, not reported.
    if (error == 0 && id == sheetId) {
      return Failure(
          InvalidArgumentNumber(),
          SheetIsANameDescription(sheet_, fromStandardInput ? kStandardInputName : name));
    }
  }
  return {};
}

Expected<std::vector<std::string>> SheetCollection::Add(const std::string& name,
                                                        const DecodeOptions& options,
                                                        NameSource source) {
  // Every file it is made from, whether or not it is read: the writer never writes into one.
  if (source.source == Source::kStandardInput) {
    standardInput_ = true;
  } else {
    files_.push_back(name);
  }
  source.listing = false;
  auto read = ReadName(fileSystem_, name, options, source);
  if (!read) return std::move(read).error();
  files_.insert(files_.end(), read->files.begin(), read->files.end());
  // A font's glyphs have baselines, which the sheet marks.
  marked_ = marked_ || (read->font.has_value() && read->PictureCount() > 0);
  // Every picture measured before one is made: a sheet too large keeps none.
  for (std::size_t index = 0; index < read->PictureCount(); ++index) {
    const GridSize size = read->PictureSize(index);
    widest_ = std::max(widest_, size.width);
    highest_ = std::max(highest_, size.height);
    ++count_;
    tooLarge_ =
        tooLarge_ || !CheckSheetSize(widest_, highest_, count_, columns_, style_, sheet_, marked_);
  }
  if (tooLarge_) {
    grids_.clear();
    labels_.clear();
    baselines_.clear();
    return std::move(read->notes);
  }
  for (std::size_t index = 0; index < read->PictureCount(); ++index) {
    Picture picture = read->TakePicture(index);
    grids_.push_back(std::move(picture.grid));
    baselines_.push_back(picture.baseline);
    if (style_.labels) labels_.push_back(std::move(picture.label));
  }
  return std::move(read->notes);
}

Expected<void> SheetCollection::Write(Durability durability) {
  if (count_ == 0) return Failure(InvalidArgumentNumber(), NoPictureForSheetDescription(sheet_));
  if (auto size = CheckSheetSize(widest_, highest_, count_, columns_, style_, sheet_, marked_);
      !size) {
    return std::move(size).error();
  }
  auto raster = SheetOf(grids_, labels_, columns_, style_, sheet_, baselines_);
  if (!raster) return std::move(raster).error();
  auto png = PngOf(*raster, sheet_);
  if (!png) return std::move(png).error();
  // With no folder of its own, the current one, named in full: Windows replaces a file by a
  // relative name in a folder of its own, ".\\", only with an error.
  std::string directory, file, path = sheet_;
  if (!TrennePfadDatei(sheet_, directory, file, HostRules()) || directory.empty()) {
    std::string current;
    if (fileSystem_.CurrentDirectory(current) == 0 && !current.empty()) {
      if (HostRules().separators.find(current.back()) == std::string::npos)
        current += HostRules().directorySeparator;
      directory = current;
      path = current + file;
    } else {
      directory = std::string(".") + HostRules().directorySeparator;
    }
  }
  OutputFiles files(fileSystem_, durability);
  if (auto added = files.Add(directory, path, *png, sheet_, KindOf(OutputRule::Format::kPng).noun,
                             MadeFrom{files_, standardInput_});
      !added) {
    return added;
  }
  auto committed = files.Commit();
  return std::move(committed.front());
}

}  // namespace glyphcast
