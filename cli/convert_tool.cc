#include "convert_tool.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>

#include "batch.h"
#include "batch_plan.h"
#include "c_names.h"
#include "cli_messages.h"
#include "collection.h"
#include "convert.h"
#include "convert_options.h"
#include "decoder.h"
#include "font.h"
#include "font_job.h"
#include "font_kinds.h"
#include "font_tool.h"
#include "forwarding_file_system.h"
#include "kind_list.h"
#include "messages.h"
#include "naming.h"
#include "output_files.h"
#include "output_folders.h"
#include "output_kinds.h"
#include "picture.h"
#include "preview.h"
#include "progress.h"
#include "read_ahead.h"
#include "shape.h"
#include "stop_request.h"
#include "terminal.h"
#include "text_characters.h"
#include "watch.h"

namespace glyphcast {
namespace {

int UsageError(std::ostream& err, const std::string& mistake) {
  err << UsageErrorMessage(Printable(mistake));
  return kUsageError;
}

// What reading `name` as --decode, --preview and --sheet read it gives; failures and notes on
// `err`, nothing for a failure.
std::optional<NameRead> Read(const std::string& name, const DecodeOptions& options,
                             const OutlineSize& outline, bool listing, std::ostream& err,
                             FileSystem& fileSystem, Source source = Source::kNamedFile) {
  const bool standardInput = name == kStandardInputArgument;
  auto read = ReadName(fileSystem, standardInput ? kStandardInputName : name, options,
                       {standardInput ? Source::kStandardInput : source, listing, outline});
  if (!read) {
    ReportFailure(err, read.error());
    return std::nullopt;
  }
  for (const std::string& note : read->notes) err << Printable(note) << '\n';
  return std::move(*read);
}

int Decode(const std::vector<std::string>& names, const DecodeOptions& options,
           const OutlineSize& outline, std::ostream& out, std::ostream& err, FileSystem& fileSystem,
           Progress* progress) {
  int status = kAllConverted;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (progress != nullptr) progress->Step(i + 1, names.size(), name);
    const auto read = Read(name, options, outline, /*listing=*/true, err, fileSystem);
    if (!read) {
      status = kSomeFailed;
      continue;
    }
    out << read->listing;
    out.flush();
  }
  return status;
}

// Draws the pictures of `names` in one PNG file, `sheet`, written as every output is.
int Sheet(const std::vector<std::string>& names, const std::string& sheet, std::size_t columns,
          const DecodeOptions& options, const OutlineSize& outline, PictureStyle style,
          Durability durability, bool quiet, std::ostream& out, std::ostream& err,
          FileSystem& fileSystem, const std::function<int()>& stopRequest) {
  SheetCollection collection(fileSystem, sheet, columns, style);
  if (auto inputs = collection.CheckInputs(names, std::string(kStandardInputArgument)); !inputs) {
    ReportFailure(err, inputs.error());
    return kSomeFailed;
  }
  int status = kAllConverted;
  for (const std::string& name : names) {
    // Asked to stop: nothing is written.
    if (stopRequest() != 0) return kSomeFailed;
    const bool standardInput = name == kStandardInputArgument;
    auto added = collection.Add(
        standardInput ? kStandardInputName : name, options,
        {standardInput ? Source::kStandardInput : Source::kNamedFile, false, outline});
    if (!added) {
      ReportFailure(err, added.error());
      status = kSomeFailed;
      continue;
    }
    for (const std::string& note : *added) err << Printable(note) << '\n';
  }
  if (auto written = collection.Write(durability); !written) {
    ReportFailure(err, written.error());
    return kSomeFailed;
  }
  if (!quiet) out << SuccessMessage(Printable(sheet)) << '\n';
  return status;
}

// Prints the picture of the file `name`, read from `source`; false, with the failure reported,
// when it has none.
bool PrintPicture(const std::string& name, const DecodeOptions& options, const OutlineSize& outline,
                  PreviewCharacters characters, const Shape& shape, std::ostream& out,
                  std::ostream& err, FileSystem& fileSystem, Source source = Source::kNamedFile) {
  auto read = Read(name, options, outline, /*listing=*/false, err, fileSystem, source);
  if (!read) return false;
  // Measured whole before a picture is made; then made, printed and dropped one at a time.
  if (auto size = CheckPreviewSize(*read); !size) {
    ReportFailure(err, size.error());
    return false;
  }
  for (std::size_t index = 0; index < read->PictureCount(); ++index) {
    const Picture picture = read->TakePicture(index);
    // A shape moves the baseline: it is marked on the glyph as it stands only.
    out << PreviewOf(shape.Changes() ? Shaped(picture.grid, shape) : picture.grid,
                     Printable(picture.title), characters,
                     shape.Changes() ? std::nullopt : picture.baseline);
  }
  out.flush();
  return true;
}

int Preview(const std::vector<std::string>& names, const DecodeOptions& options,
            const OutlineSize& outline, PreviewCharacters characters, const Shape& shape,
            std::ostream& out, std::ostream& err, FileSystem& fileSystem) {
  int status = kAllConverted;
  for (const std::string& name : names) {
    if (!PrintPicture(name, options, outline, characters, shape, out, err, fileSystem)) {
      status = kSomeFailed;
    }
  }
  return status;
}

// Prints the C names that --c-names asks for: a line each, after the NAME or FOLDER that defines
// it and a tab.
int PrintCNames(const ConvertOptions& options, std::ostream& out, std::ostream& err,
                FileSystem& fileSystem) {
  int status = kAllConverted;
  for (const std::string& name : options.names) {
    const bool standardInput = name == kStandardInputArgument;
    auto names = options.font
                     ? FontCNames(fileSystem, name, *options.fontJob.kind, options.fontJob.prefix)
                     : DrawingCNames(standardInput ? std::string() : name,
                                     KindOf(options.output.format), options.output.prefix);
    if (!names) {
      ReportFailure(err, names.error());
      status = kSomeFailed;
      continue;
    }
    const std::string shown = Printable(name);
    for (const std::string& cName : *names) out << shown << '\t' << cName << '\n';
  }
  return status;
}

int ConvertAll(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
               FileSystem& fileSystem, Durability durability, const OutputRule& rule, bool quiet,
               const std::function<int()>& stopRequest, Progress* progress) {
  // The batch as a whole first: which of its files are the same, and which outputs are its own
  // files or each other's.
  std::vector<std::string> files;
  for (const std::string& name : names) {
    if (name != kStandardInputArgument) files.push_back(name);
  }
  // Every output in the current directory is placed under one name for it, asked once.
  SteadyDirectory steady(fileSystem);
  const std::vector<BatchStep> steps = PlanBatch(files, steady, HostRules(), rule);
  Batch batch(out, err, steady, durability, rule, quiet);
  batch.Protect(files, steps);
  // Drawings that no read waits for are read and encoded ahead of their turn, beside the writing
  // of those before them, and a durable batch's flushes (measured: the largest drawings take a
  // tenth less time, all of Unifont's glyphs --to c-rows a tenth less); one alone gains nothing.
  // Nor are outputs on a canvas given (`--size`) made ahead: a few of those at once could take
  // the memory that one alone would have had.
  const bool mayReadAhead = steady.ReadsAlongside() && !rule.size;
  std::vector<const BatchStep*> stepOf(names.size(), nullptr);
  for (std::size_t i = 0, k = 0; i < names.size(); ++i) {
    if (names[i] != kStandardInputArgument) stepOf[i] = &steps[k++];
  }
  const auto readsAhead = [&](std::size_t i) {
    const BatchStep* step = stepOf[i];
    return mayReadAhead && step != nullptr && step->action == BatchStep::Action::kConvert &&
           !step->mayWait;
  };
  // A name that may wait (a FIFO, a device, standard input) ends a run read ahead: whatever comes
  // after it is read only once the wait is over, as in turn.
  const auto waits = [&](std::size_t i) { return stepOf[i] == nullptr || stepOf[i]->mayWait; };
  std::optional<ReadAhead> readAhead;
  std::size_t aheadUntil = 0;  // the end of the run that `readAhead` reads
  int stop = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if ((stop = stopRequest()) != 0) break;
    const std::string& name = names[i];
    if (progress != nullptr) progress->Step(i + 1, names.size(), name);
    if (readsAhead(i) && i >= aheadUntil) {
      readAhead.reset();
      std::vector<std::string_view> run;
      std::vector<const PlannedOutput*> planned;
      for (aheadUntil = i; aheadUntil < names.size() && !waits(aheadUntil); ++aheadUntil) {
        if (readsAhead(aheadUntil)) {
          run.emplace_back(names[aheadUntil]);
          const BatchStep& step = *stepOf[aheadUntil];
          planned.push_back(step.planned ? &*step.planned : nullptr);
        }
      }
      if (run.size() > 1) readAhead.emplace(std::move(run), steady, rule, std::move(planned));
    }
    bool goOn = true;
    if (name == kStandardInputArgument) {
      goOn = batch.ConvertStandardInput();
    } else {
      const BatchStep& step = *stepOf[i];
      switch (step.action) {
        case BatchStep::Action::kConvert:
          // What is done is in place and reported before a wait for a FIFO's writer, which
          // may be long, and which a stop ends.
          if (step.mayWait) batch.Commit();
          goOn = batch.Convert(name, readAhead && readsAhead(i) ? readAhead->Next() : std::nullopt,
                               step.planned ? &*step.planned : nullptr);
          break;
        case BatchStep::Action::kSameAsEarlier:
          break;
        case BatchStep::Action::kPassOver:
          batch.Note(step.note);
          break;
        case BatchStep::Action::kRefuse:
          batch.Refuse(*step.refusal);
          break;
      }
    }
    if (!goOn) break;
  }
  const int status = batch.Finish();
  if (stop == 0) stop = stopRequest();
  if (stop == 0) return status;
  err << StoppedMessage(stop) << '\n';
  return StoppedStatus(stop);
}

// The characters of the texts of --range-from, added to the font job's range; false, with the
// failure reported, where one of them cannot be read.
bool AddRangeTexts(ConvertOptions& options, std::ostream& err, FileSystem& fileSystem) {
  if (options.rangeFrom.empty()) return true;
  std::vector<char32_t> characters;
  for (const std::string& file : options.rangeFrom) {
    auto read = CharactersOfText(fileSystem, file);
    if (!read) {
      ReportFailure(err, read.error());
      return false;
    }
    characters.insert(characters.end(), read->begin(), read->end());
  }
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  auto& ranges = options.fontJob.folder.ranges;
  if (!ranges) ranges.emplace();
  AddCharacters(*ranges, characters);
  options.fontJob.textCharacters = std::move(characters);
  return true;
}

// The host's watcher, or nothing, with why on `err`.
std::unique_ptr<DirectoryWatcher> StartWatcher(std::ostream& err, FileSystem& fileSystem) {
  int error = 0;
  auto watcher = HostDirectoryWatcher(error);
  if (watcher == nullptr) {
    err << CannotWatchMessage(
               WatchFailureReason(WatchLimitOf(error, true), fileSystem.Describe(error)))
        << '\n';
  }
  return watcher;
}

}  // namespace

int RunConvertTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   FileSystem& fileSystem, const ToolContext& context) {
  ConvertOptions options;
  if (const auto mistake = ParseConvertArguments(arguments, options))
    return UsageError(err, *mistake);
  // Bytes on a terminal are garbage at best and commands to it at worst (as gzip refuses).
  if (context.outputIsTerminal && options.action == ConvertOptions::Action::kConvert &&
      KindOf(options.output.format).binary &&
      std::find(options.names.begin(), options.names.end(), kStandardInputArgument) !=
          options.names.end()) {
    err << BytesToTerminalMessage(KindOf(options.output.format).name) << '\n';
    return kSomeFailed;
  }
  if (!options.output.directory.empty() && (options.action == ConvertOptions::Action::kConvert ||
                                            options.action == ConvertOptions::Action::kWatch ||
                                            options.action == ConvertOptions::Action::kFont)) {
    if (auto made = MakeOutputFolders(fileSystem, options.output.directory); !made) {
      ReportFailure(err, made.error());
      return kSomeFailed;
    }
  }
  // Nothing shows with --quiet, not even progress.
  Progress* const progress = options.quiet ? nullptr : context.progress;
  int status = kAllConverted;
  // The one place that catches running out of memory outside a conversion (which catches its
  // own): a picture, a sheet or a decoded file too large for the memory at hand ends with a
  // message, not an abort.
  try {
    switch (options.action) {
      case ConvertOptions::Action::kHelp:
        out << HelpText();
        break;
      case ConvertOptions::Action::kVersion:
        out << VersionLine() << '\n';
        break;
      case ConvertOptions::Action::kListKinds:
        for (const KindLine& kind : KindList()) {
          out << kind.family << '\t' << kind.name << '\t' << kind.pattern << '\t'
              << kind.description << '\n';
        }
        break;
      case ConvertOptions::Action::kCNames:
        status = PrintCNames(options, out, err, fileSystem);
        break;
      case ConvertOptions::Action::kDecode:
        status = Decode(options.names, options.Decoding(), options.fontJob.outline, out, err,
                        fileSystem, progress);
        break;
      case ConvertOptions::Action::kFont: {
        if (!AddRangeTexts(options, err, fileSystem)) {
          status = kSomeFailed;
          break;
        }
        if (!options.fontWatch) {
          // A stop ends the run between two files, taking back a folder of drawings half made.
          CatchStopRequests();
          status = MakeFonts(options.names, options.fontJob, options.quiet, out, err, fileSystem,
                             context.stopRequest, progress);
          break;
        }
        const auto watcher = StartWatcher(err, fileSystem);
        if (watcher == nullptr) {
          status = kSomeFailed;
          break;
        }
        std::function<void(const std::string&)> after;
        if (options.preview) {
          // The font as written, read back as --preview reads a font file.
          after = [&, characters = options.Characters()](const std::string& output) {
            PrintPicture(output, options.Decoding(), {}, characters, {}, out, err, fileSystem,
                         Source::kRegularFile);
          };
        }
        status = WatchFonts(options.names, options.fontJob, options.quiet, out, err, fileSystem,
                            *watcher, after);
        break;
      }
      case ConvertOptions::Action::kSheet:
        // A signal waits for the sheet's file to be whole, or stops the reading before it.
        CatchStopRequests();
        status = Sheet(options.names, *options.sheet, options.columns, options.Decoding(),
                       options.fontJob.outline, options.output.picture, options.durability,
                       options.quiet, out, err, fileSystem, context.stopRequest);
        if (const int stop = context.stopRequest(); stop != 0) {
          err << StoppedMessage(stop) << '\n';
          status = StoppedStatus(stop);
        }
        break;
      case ConvertOptions::Action::kPreview:
        status = Preview(options.names, options.Decoding(), options.fontJob.outline,
                         options.Characters(), options.output.shape, out, err, fileSystem);
        break;
      case ConvertOptions::Action::kWatch: {
        const auto watcher = StartWatcher(err, fileSystem);
        if (watcher == nullptr) {
          status = kSomeFailed;
          break;
        }
        AfterConversion after;
        if (options.preview) {
          // The picture of what was written, as its bytes say; of the drawing where they alone
          // cannot say it (a bin output of the drawing's own size).
          after = [&, characters = options.Characters()](const std::string& drawing,
                                                         const std::string& output) {
            const bool bytesAlone = options.output.format == OutputRule::Format::kBin;
            if ((bytesAlone && !options.output.size) || !KindOf(options.output.format).decodable) {
              PrintPicture(drawing, options.DrawingDecoding(), {}, characters, options.output.shape,
                           out, err, fileSystem, Source::kRegularFile);
            } else {
              // The output is shaped already.
              PrintPicture(output, options.Decoding(), {}, characters, {}, out, err, fileSystem,
                           Source::kRegularFile);
            }
          };
        }
        status = RunWatch(options.names, out, err, fileSystem, options.durability, options.output,
                          *watcher, std::move(after));
        break;
      }
      case ConvertOptions::Action::kConvert:
        CatchStopRequests();
        status = ConvertAll(options.names, out, err, fileSystem, options.durability, options.output,
                            options.quiet, context.stopRequest, progress);
        break;
    }
  } catch (const std::bad_alloc&) {
    out.flush();
    ReportFailure(err, Failure(OutOfMemoryNumber(), OutOfMemoryMessage()));
    status = kSomeFailed;
  }
  // The job is over: its line goes.
  if (progress != nullptr) progress->Clear();
  // A code list that never reached its pipe or file was not delivered, whatever came before.
  if (!out.flush()) {
    err << CannotWriteStandardOutputMessage() << '\n';
    if (status == kAllConverted) status = kSomeFailed;
  }
  return status;
}

}  // namespace glyphcast
