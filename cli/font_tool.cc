#include "font_tool.h"

#include <optional>
#include <ostream>

#include "cli_messages.h"
#include "exit_status.h"
#include "font.h"
#include "font_batch.h"
#include "font_messages.h"
#include "messages.h"
#include "progress.h"
#include "stop_request.h"
#include "watch_engine.h"

namespace glyphcast {

namespace {

// A font's failure, and where it is as compilers place theirs on a line of its own.
void ReportFontFailure(std::ostream& err, const Failure& failure) {
  err << Printable(FailureMessage(failure.number(), failure.description())) << '\n';
  if (!failure.place().empty()) err << Printable(failure.place()) << '\n';
}

// Makes the font of `name` and reports it; the notes only where they differ from `notes`, which
// they then replace.
void Report(const Expected<FontMade>& made, bool quiet, std::ostream& out, std::ostream& err,
            std::vector<std::string>* notes = nullptr) {
  if (!made) {
    ReportFontFailure(err, made.error());
    return;
  }
  if (notes == nullptr || *notes != made->notes) {
    for (const std::string& note : made->notes) err << Printable(note) << '\n';
    if (notes != nullptr) *notes = made->notes;
  }
  if (!quiet) out << SuccessMessage(Printable(made->output)) << '\n';
  out.flush();
}

// The watch of fonts as the command line shows it: the engine says when, this makes the fonts
// and reports them.
class FontWatch final : public WatchClient {
 public:
  FontWatch(const FontJob& job, bool quiet, std::ostream& out, std::ostream& err,
            FileSystem& fileSystem, const std::function<void(const std::string& output)>& after)
      : job_(job),
        quiet_(quiet),
        out_(out),
        err_(err),
        fileSystem_(fileSystem),
        after_(after),
        started_(fileSystem, job) {}

  void Refuse(const Failure& refusal) override { ReportFontFailure(err_, refusal); }

  void CannotWatch(const std::string& folder, int error) override {
    err_ << Printable(CannotWatchFolderMessage(
                folder,
                WatchFailureReason(WatchLimitOf(error, false), fileSystem_.Describe(error))))
         << '\n';
  }

  void Started(const std::vector<std::string>& names) override {
    names_ = &names;
    notes_.resize(names.size());
  }

  void Woken() override {
    run_.reset();
    plan_.reset();
  }

  void WatchingAgain(const std::string& folder) override {
    err_ << Printable(WatchingAgainMessage(folder)) << '\n';
    err_.flush();
  }

  void CannotWatchAgain(const std::string& folder, int error) override {
    err_ << Printable(CannotWatchAgainMessage(
                folder,
                WatchFailureReason(WatchLimitOf(error, false), fileSystem_.Describe(error))))
         << '\n';
    err_.flush();
  }

  bool Missing(std::size_t target, WatchOccasion occasion, bool gone) override {
    const std::string& name = (*names_)[target];
    if (occasion == WatchOccasion::kStart) {
      // As a batch would: the failure to open it.
      Report(MakeFont(fileSystem_, name, Run()), quiet_, out_, err_, &notes_[target]);
    } else if (!gone) {
      err_ << Printable(FontFileGoneMessage(name)) << '\n';
      err_.flush();
    }
    return true;
  }

  WatchMade Make(std::size_t target, WatchOccasion occasion, bool holdFailure) override {
    const std::string& name = (*names_)[target];
    // At the start the fonts are made one after the other, as a batch makes them; later, each
    // is looked at against the others' fonts as they stand.
    const FontBatch::Step step =
        occasion == WatchOccasion::kStart ? started_.Next(name) : Plan()[target];
    if (step.action == FontBatch::Action::kSameAsEarlier) return WatchMade::kNothing;
    if (step.action == FontBatch::Action::kRefuse) {
      ReportFontFailure(err_, *step.refusal);
      return WatchMade::kNothing;
    }
    const auto made = MakeFont(fileSystem_, name, Run());
    if (!made && holdFailure) return WatchMade::kHeld;
    Report(made, quiet_, out_, err_, &notes_[target]);
    if (made) {
      if (occasion == WatchOccasion::kStart) started_.Made(name, made->output);
      if (after_) after_(made->output);
    }
    return WatchMade::kDone;
  }

 private:
  // The job of the run as the files are now: a glyph added to one folder is protected from the
  // others' fonts too.
  const FontJob& Run() {
    if (!run_) run_ = JobOfRun(fileSystem_, *names_, job_);
    return *run_;
  }

  // The batch's rules over every font of the watch as they stand: each font made before is
  // there.
  const std::vector<FontBatch::Step>& Plan() {
    if (!plan_) {
      FontBatch batch(fileSystem_, job_);
      plan_.emplace();
      for (const std::string& name : *names_) {
        plan_->push_back(batch.Next(name));
        if (plan_->back().action != FontBatch::Action::kMake) continue;
        if (auto output =
                FontOutputName(fileSystem_, name, job_.outputDirectory, job_.kind->extension)) {
          batch.Made(name, *output);
        }
      }
    }
    return *plan_;
  }

  const std::vector<std::string>* names_ = nullptr;
  const FontJob& job_;
  const bool quiet_;
  std::ostream& out_;
  std::ostream& err_;
  FileSystem& fileSystem_;
  const std::function<void(const std::string& output)>& after_;
  FontBatch started_;
  std::optional<FontJob> run_;
  std::optional<std::vector<FontBatch::Step>> plan_;
  std::vector<std::vector<std::string>> notes_;
};

}  // namespace

int WatchFonts(const std::vector<std::string>& names, const FontJob& job, bool quiet,
               std::ostream& out, std::ostream& err, FileSystem& fileSystem,
               DirectoryWatcher& watcher,
               const std::function<void(const std::string& output)>& after) {
  std::vector<WatchTarget> targets;
  targets.reserve(names.size());
  for (const std::string& name : names) targets.push_back(FontWatchTarget(fileSystem, name));
  FontWatch client(job, quiet, out, err, fileSystem, after);
  WatchEngine engine(fileSystem, watcher, client);
  if (!engine.Start(targets)) return kSomeFailed;
  engine.Run();
  return kAllConverted;
}

int MakeFonts(const std::vector<std::string>& names, const FontJob& job, bool quiet,
              std::ostream& out, std::ostream& err, FileSystem& fileSystem,
              const std::function<int()>& stopRequest, Progress* progress) {
  FontJob run = JobOfRun(fileSystem, names, job);
  run.stopped = [&] { return stopRequest() != 0; };
  if (progress != nullptr) {
    run.progress = [progress](std::size_t done, std::size_t total, const std::string& file) {
      progress->Step(done, total, file);
    };
  }
  int status = kAllConverted;
  FontBatch batch(fileSystem, job);
  for (const std::string& name : names) {
    if (const int stop = stopRequest(); stop != 0) {
      err << StoppedMessage(stop) << '\n';
      return StoppedStatus(stop);
    }
    const FontBatch::Step step = batch.Next(name);
    if (step.action == FontBatch::Action::kSameAsEarlier) continue;
    if (step.action == FontBatch::Action::kRefuse) {
      ReportFontFailure(err, *step.refusal);
      status = kSomeFailed;
      continue;
    }
    const auto made = job.kind->write == nullptr ? MakeFontDrawings(fileSystem, name, run)
                                                 : MakeFont(fileSystem, name, run);
    if (!made) {
      ReportFontFailure(err, made.error());
      if (const int stop = stopRequest(); stop != 0) {
        err << StoppedMessage(stop) << '\n';
        return StoppedStatus(stop);
      }
      status = kSomeFailed;
      continue;
    }
    Report(made, quiet, out, err);
    batch.Made(name, made->output);
  }
  return status;
}

}  // namespace glyphcast
