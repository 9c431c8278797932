#include "convert.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "c_names.h"
#include "convert_messages.h"
#include "convert_steps.h"
#include "decoder.h"
#include "dithering.h"
#include "drawing_reader.h"
#include "messages.h"
#include "naming.h"
#include "output_files.h"
#include "output_kinds.h"
#include "picture_reader.h"
#include "platform_messages.h"
#include "shape.h"
#include "text.h"

namespace glyphcast {
namespace {

// Runs one conversion. The library returns every failure as a value; the one exception it
// expects is std::bad_alloc, which any allocation may throw, and this is the only place that
// catches it: a conversion needs a few hundred kilobytes at most, so this is for a machine out of
// memory, which then gets a message rather than an end.
template <typename Result, typename Step>
Result Guarded(std::string_view name, Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    Failure failure(OutOfMemoryNumber(), OutOfMemoryDescription(name));
    if constexpr (std::is_same_v<Result, PreparedOutput>) {
      return PreparedOutput{{}, std::move(failure)};
    } else {
      return failure;
    }
  }
}

using Notes = std::vector<std::string>;

// A picture's own size, which its codes alone cannot tell; nothing for a drawing.
std::optional<GridSize> SizeOf(const std::optional<InputPicture>& picture) {
  if (!picture) return std::nullopt;
  return picture->size;
}

// A picture's own pixels, for a GIF; nothing for any other.
const ColorFrames* FramesOf(const std::optional<InputPicture>& picture) {
  return picture ? picture->frames.get() : nullptr;
}

// How the rule reads pictures, their pixels kept for a kind of colour or grey.
std::optional<PictureReading> PicturesFor(const OutputRule& rule) {
  std::optional<PictureReading> reading = rule.pictures;
  if (reading) reading->keepPixels = KindOf(rule.format).takesPixels;
  return reading;
}

// Whether a rendering ends with a line end: a file's does, while a text stream adds its own.
enum class LastLine { kEnded, kOpen };

// The kinds that write an animation's frames, as a message lists them.
std::string KindsOfFrames() {
  std::string names;
  for (const OutputKindInfo& kind : OutputKinds()) {
    if (!kind.takesFrames) continue;
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

// What a picture's own pixels give the kind: each frame's pixels for a kind of colour, turned
// and placed on the canvas as the rule says; each frame's cells (at the rule's threshold, then
// turned and placed as a drawing's) for a bitmap kind of frames, where there are several.
struct PixelsToRender {
  std::vector<ColorPicture> pixels;
  std::vector<Grid> frames;
};

Expected<PixelsToRender> PixelsFor(const ColorFrames& frames, const OutputKindInfo& kind,
                                   const OutputRule& rule, std::string_view name) {
  PixelsToRender made;
  const Colors colors = rule.colors.value_or(Colors{});
  for (const ColorPicture& frame : frames.frames) {
    if (kind.takesPixels) {
      ColorPicture picture = rule.shape.Changes() ? ShapedPicture(frame, rule.shape) : frame;
      if (rule.size) {
        if (picture.width > rule.size->width || picture.height > rule.size->height) {
          return Failure(InvalidArgumentNumber(),
                         PicturePastCanvasDescription(name, picture.width, picture.height,
                                                      rule.size->width, rule.size->height));
        }
        picture = PictureOnCanvas(picture, *rule.size, colors.blank);
      }
      made.pixels.push_back(std::move(picture));
      continue;
    }
    // Each frame weighed and dithered as the first, whose cells the picture's grid is.
    const PictureReading reading = rule.pictures.value_or(PictureReading{});
    Grid cells = CellsOfPixels(Pixels::OfSamples({frame.width, frame.height}, 4, 255, frame.rgba),
                               reading.threshold, reading.dither);
    if (rule.size) {
      auto placed = GridOfCodes(CodeListOfGrid(cells), name, rule.size);
      if (!placed) return std::move(placed).error();
      cells = std::move(*placed);
    }
    made.frames.push_back(rule.shape.Changes() ? Shaped(cells, rule.shape) : std::move(cells));
  }
  return made;
}

// The one place that gives the codes their final form, for files and standard output alike: the
// output of the rule's kind, for the drawing that the output calls `source` and messages `name`,
// whose C names come from `identifier`.
Expected<std::string> Render(const std::string& drawnCodes, std::optional<GridSize> ownSize,
                             const ColorFrames* ownPixels, const OutputRule& rule,
                             std::string_view identifier, std::string_view source,
                             std::string_view name, std::string_view lineEnd, LastLine last) {
  const OutputKindInfo& kind = KindOf(rule.format);
  // A GIF of several frames is one header of them all, in the kinds that write frames alone.
  const bool animated = ownPixels != nullptr && ownPixels->frames.size() > 1;
  if (animated && !kind.takesFrames) {
    return Failure(
        InvalidArgumentNumber(),
        FramesForOnePictureDescription(name, ownPixels->frames.size(), kind.name, KindsOfFrames()));
  }
  PixelsToRender pixels;
  if (ownPixels != nullptr && (animated || kind.takesPixels)) {
    auto made = PixelsFor(*ownPixels, kind, rule, name);
    if (!made) return std::move(made).error();
    pixels = std::move(*made);
  }
  std::optional<Grid> grid;
  // A shape turns the cells, so a code list of a shaped drawing is that of its grid.
  std::string shapedCodes;
  if (kind.bitmap || rule.shape.Changes()) {
    // A picture's own size, with its blank edges, where no canvas is given.
    const std::optional<GridSize> canvas = kind.bitmap && rule.size ? rule.size : ownSize;
    auto cells = GridOfCodes(drawnCodes, name, canvas);
    if (!cells) return std::move(cells).error();
    // Blank rows alone (a space glyph) have no width to draw: no bitmap format has a picture of
    // no column, and C has no array of no byte.
    if (kind.bitmap && cells->width == 0) {
      return Failure(InvalidArgumentNumber(), NoWidthDescription(name));
    }
    grid = rule.shape.Changes() ? Shaped(*cells, rule.shape) : std::move(*cells);
    if (!kind.bitmap) {
      shapedCodes = CodeListOfGrid(*grid);
      grid.reset();
    }
  }
  const std::string& codeList = shapedCodes.empty() ? drawnCodes : shapedCodes;
  // A drawing's codes stay within what a code list may hold; a picture's or a turned drawing's
  // may not, and no reader would take them back.
  if (!kind.bitmap && (ownSize || rule.shape.Changes()) &&
      static_cast<std::size_t>(std::count(codeList.begin(), codeList.end(), ',')) >= kMaxLength) {
    return Failure(OverflowNumber(), CodesPastLimitDescription(name));
  }
  auto made = kind.render({codeList, grid ? &*grid : nullptr, identifier, source, lineEnd,
                           rule.picture, rule.colors, pixels.pixels, pixels.frames,
                           ownPixels != nullptr ? std::span<const std::uint32_t>(ownPixels->delays)
                                                : std::span<const std::uint32_t>()});
  if (!made) return std::move(made).error();
  std::string rendered = std::move(*made);
  const bool ended = rendered.size() >= lineEnd.size() &&
                     std::string_view(rendered).substr(rendered.size() - lineEnd.size()) == lineEnd;
  if (last == LastLine::kOpen && ended) rendered.resize(rendered.size() - lineEnd.size());
  return rendered;
}

// The C name of the drawing `name`'s output; nothing for a kind that defines none.
Expected<std::string> ArrayIdentifier(const std::string& name, const OutputRule& rule,
                                      const PathRules& rules) {
  if (!KindOf(rule.format).definesCNames) return std::string();
  std::string directory, file;
  if (auto split = TrennePfadDatei(name, directory, file, rules); !split) {
    return std::move(split).error();
  }
  return CIdentifierFor(OwnFileName(file, rules), rule.prefix);
}

// The output of the drawing `name`, made: its bytes, or why there are none.
PreparedOutput Prepare(const std::string& name, FileSystem& fileSystem, const PathRules& rules,
                       const OutputRule& rule, Source source, const PlannedOutput* planned) {
  // Encoding comes before any file is written, so that neither an illegal character nor an
  // overflow can leave an empty code list file or destroy the one of an earlier run.
  std::optional<InputPicture> picture;
  auto encoded = EncodeInputFile(fileSystem, name, source, PicturesFor(rule), picture);
  if (!encoded) return {{}, std::move(encoded).error()};
  if (auto* illegal = std::get_if<IllegalCharacter>(&*encoded)) return {{}, *illegal};
  auto identifier = planned != nullptr ? Expected<std::string>(planned->identifier)
                                       : ArrayIdentifier(name, rule, rules);
  if (!identifier) return {{}, std::move(identifier).error()};
  auto rendered = Render(std::get<std::string>(*encoded), SizeOf(picture), FramesOf(picture), rule,
                         *identifier, name, name, kCodeListLineEnd, LastLine::kEnded);
  if (!rendered) return {{}, std::move(rendered).error()};
  return {std::move(*rendered), Converted{{}, picture ? std::move(picture->notes) : Notes()}};
}

// Places `prepared`'s output and hands it to `files`; the notes of its reading go with it.
Outcome Deliver(OutputFiles& files, const std::string& name, PreparedOutput& prepared,
                FileSystem& fileSystem, const PathRules& rules, const OutputRule& rule,
                const PlannedOutput* planned, const FileSystem::Existing* looked = nullptr) {
  const std::string& content = prepared.content;
  // The plan's place as it stands, or one made here.
  std::optional<OutputPlace> made;
  if (planned == nullptr) {
    auto placed = PlaceOutput(name, fileSystem, rules, rule);
    if (!placed) return std::move(placed).error();
    made = std::move(*placed);
  }
  const OutputPlace* const output = planned != nullptr ? &planned->place : &*made;
  const std::string_view noun = KindOf(rule.format).noun;
  // Never into the drawing itself, through a link or another name of it at the output's place.
  if (auto added = files.Add(output->reachDirectory, output->reachName, content, output->name, noun,
                             MadeFrom{std::span(&name, 1)}, looked);
      !added) {
    return std::move(added).error();
  }
  return Converted{output->name, std::move(std::get<Converted>(prepared.outcome).notes)};
}

}  // namespace

namespace {

// Where the outputs of `typedName` go whatever their kind: the place OutputNameFor gives it, or
// the rule's folder. `here` tells that the drawing lies in the current directory. In the rule's
// folder they are named after the file's own name, wherever the system ends its folder part (a
// "/" on Windows too); beside the drawing, after what the rules leave of it, as the window
// always named them.
Expected<OutputPlace> PlaceOfOutputs(std::string_view typedName, FileSystem& fileSystem,
                                     const PathRules& rules, const OutputRule& rule, bool& here) {
  std::string current;
  if (!rule.directory.empty()) {
    here = false;
    return OutputNameFor(OwnFileName(typedName, rules), current, rules);
  }
  here = InCurrentDirectory(typedName, rules);
  if (here) {
    if (const int error = fileSystem.CurrentDirectory(current)) {
      return Failure(error, CurrentDirectoryFailureDescription(fileSystem.Describe(error)));
    }
  }
  return OutputNameFor(typedName, current, rules);
}

// The file name of the output of the kind `format`, from the place of the drawing's outputs.
std::string FileOfKind(const OutputPlace& outputs, const OutputRule& rule,
                       OutputRule::Format format) {
  const std::string_view file = std::string_view(outputs.name).substr(outputs.directory.size());
  std::string_view extension = KindOf(format).extension;
  // A picture's code list is text, and is named so.
  if (extension.empty() && rule.pictures && HasPictureName(file)) extension = "txt";
  if (extension.empty()) return std::string(file);
  const std::string_view stem = file.substr(0, file.find('.') + 1);
  std::string named;
  named.reserve(stem.size() + extension.size());
  named.append(stem).append(extension);
  return named;
}

// The folder of the outputs, as named and as reached, from the place of the drawing's outputs.
void FolderOfOutputs(const OutputPlace& outputs, bool here, const PathRules& rules,
                     const OutputRule& rule, std::string& directory, std::string& reachDirectory) {
  directory = rule.directory.empty() ? outputs.directory : rule.directory;
  reachDirectory = here ? std::string(".") + rules.directorySeparator : directory;
}

}  // namespace

Expected<OutputPlace> PlaceOutput(std::string_view typedName, FileSystem& fileSystem,
                                  const PathRules& rules, const OutputRule& rule) {
  bool here = false;
  auto outputs = PlaceOfOutputs(typedName, fileSystem, rules, rule, here);
  if (!outputs) return outputs;
  OutputPlace place;
  FolderOfOutputs(*outputs, here, rules, rule, place.directory, place.reachDirectory);
  const std::string file = FileOfKind(*outputs, rule, rule.format);
  place.name = place.directory + file;
  place.reachName = place.reachDirectory + file;
  return place;
}

Expected<OutputPlaces> PlaceOutputs(std::string_view typedName,
                                    std::span<const OutputRule::Format> formats,
                                    FileSystem& fileSystem, const PathRules& rules,
                                    const OutputRule& rule) {
  bool here = false;
  auto outputs = PlaceOfOutputs(typedName, fileSystem, rules, rule, here);
  if (!outputs) return std::move(outputs).error();
  OutputPlaces places;
  FolderOfOutputs(*outputs, here, rules, rule, places.directory, places.reachDirectory);
  places.files.reserve(formats.size());
  for (const OutputRule::Format format : formats) {
    places.files.push_back(FileOfKind(*outputs, rule, format));
  }
  return places;
}

Outcome ConvertInto(OutputFiles& files, std::string_view typedName, FileSystem& fileSystem,
                    const PathRules& rules, const OutputRule& rule, Source source) {
  return ConvertInto(files, typedName, fileSystem, rules, rule, source, nullptr);
}

Outcome ConvertInto(OutputFiles& files, std::string_view typedName, FileSystem& fileSystem,
                    const PathRules& rules, const OutputRule& rule, Source source,
                    const PlannedOutput* planned) {
  return Guarded<Outcome>(typedName, [&]() -> Outcome {
    const std::string name(typedName);
    PreparedOutput prepared = Prepare(name, fileSystem, rules, rule, source, planned);
    if (!std::holds_alternative<Converted>(prepared.outcome)) return std::move(prepared.outcome);
    return Deliver(files, name, prepared, fileSystem, rules, rule, planned);
  });
}

PreparedOutput PrepareOutput(std::string_view typedName, FileSystem& fileSystem,
                             const PathRules& rules, const OutputRule& rule, Source source,
                             const PlannedOutput* planned) {
  return Guarded<PreparedOutput>(typedName, [&] {
    PreparedOutput prepared =
        Prepare(std::string(typedName), fileSystem, rules, rule, source, planned);
    // Only an empty place is taken from here. Whatever is found there is looked at again by the
    // writing, in its turn: whether a link is followed, whether the user may still write the
    // file and which rights it keeps must be as fresh as the write (a link swapped for another
    // user's after a look made ahead was opened, and the file it led to created). Something
    // put at an empty place meanwhile is replaced by the rename, which never follows a link,
    // as it was between the writing's look and the group's commit. A look that fails is made
    // again, and reported, by the writing.
    FileSystem::Existing existing;
    prepared.placeEmpty = planned != nullptr &&
                          std::holds_alternative<Converted>(prepared.outcome) &&
                          fileSystem.Inspect(planned->place.reachName, existing) == 0 &&
                          existing.kind == FileSystem::Existing::Kind::kNone;
    return prepared;
  });
}

Outcome DeliverOutput(OutputFiles& files, std::string_view typedName, PreparedOutput prepared,
                      FileSystem& fileSystem, const PathRules& rules, const OutputRule& rule,
                      const PlannedOutput* planned) {
  if (!std::holds_alternative<Converted>(prepared.outcome)) return std::move(prepared.outcome);
  return Guarded<Outcome>(typedName, [&] {
    const FileSystem::Existing nothing;
    const FileSystem::Existing* looked =
        planned != nullptr && prepared.placeEmpty ? &nothing : nullptr;
    return Deliver(files, std::string(typedName), prepared, fileSystem, rules, rule, planned,
                   looked);
  });
}

Outcome Convert(std::string_view typedName, FileSystem& fileSystem, const PathRules& rules,
                const OutputRule& rule) {
  OutputFiles files(fileSystem);
  Outcome outcome = ConvertInto(files, typedName, fileSystem, rules, rule);
  if (files.size() == 1) {
    if (auto committed = std::move(files.Commit().front()); !committed) {
      return std::move(committed).error();
    }
  }
  return outcome;
}

StreamOutcome ConvertStandardInput(FileSystem& fileSystem, const OutputRule& rule) {
  return Guarded<StreamOutcome>(kStandardInputName, [&]() -> StreamOutcome {
    std::optional<InputPicture> picture;
    auto encoded = EncodeInputFile(fileSystem, kStandardInputName, Source::kStandardInput,
                                   PicturesFor(rule), picture);
    if (!encoded) return std::move(encoded).error();
    if (auto* illegal = std::get_if<IllegalCharacter>(&*encoded)) return *illegal;
    auto rendered = Render(std::get<std::string>(*encoded), SizeOf(picture), FramesOf(picture),
                           rule, CIdentifierFor("", rule.prefix), kStandardInputSource,
                           kStandardInputName, "\n", LastLine::kOpen);
    if (!rendered) return std::move(rendered).error();
    // The text kinds end without their last line end, which a text stream adds.
    return Encoded{std::move(*rendered), KindOf(rule.format).binary,
                   picture ? std::move(picture->notes) : Notes()};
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
