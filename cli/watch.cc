#include "watch.h"

#include <optional>
#include <ostream>

#include "batch.h"
#include "batch_plan.h"
#include "cli_messages.h"
#include "exit_status.h"
#include "messages.h"
#include "watch_engine.h"

namespace glyphcast {
namespace {

// The watch of drawings as the command line shows it: the engine says when, the batch converts
// and reports, and the batch's plan says what may be converted.
class DrawingWatch final : public WatchClient {
 public:
  DrawingWatch(std::ostream& err, FileSystem& fileSystem, Batch& batch, const OutputRule& rule,
               AfterConversion after)
      : err_(err), fileSystem_(fileSystem), batch_(batch), rule_(rule), after_(std::move(after)) {}

  void Refuse(const Failure& refusal) override { batch_.Refuse(refusal); }

  void CannotWatch(const std::string& folder, int error) override {
    batch_.Commit();
    err_ << Printable(CannotWatchFolderMessage(
                folder,
                WatchFailureReason(WatchLimitOf(error, false), fileSystem_.Describe(error))))
         << '\n';
  }

  void Started(const std::vector<std::string>& names) override {
    names_ = &names;
    batch_.Commit();
  }

  void Woken() override { plan_.reset(); }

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
    // An output of another drawing that is not there yet is that drawing's business.
    if (StepOf(target).action == BatchStep::Action::kPassOver) return gone;
    if (occasion == WatchOccasion::kStart) {
      // As a batch would: the failure to open it.
      batch_.Report(name, batch_.ConvertNow(name));
    } else if (!gone) {
      err_ << Printable(DrawingGoneMessage(name)) << '\n';
      err_.flush();
    }
    return true;
  }

  WatchMade Make(std::size_t target, WatchOccasion occasion, bool holdFailure) override {
    const std::string& name = (*names_)[target];
    // The batch's rules, looked at anew for every save.
    const BatchStep& step = StepOf(target);
    switch (step.action) {
      case BatchStep::Action::kConvert:
        break;
      case BatchStep::Action::kSameAsEarlier:
        return WatchMade::kNothing;
      case BatchStep::Action::kPassOver:
        if (occasion == WatchOccasion::kStart) {
          batch_.Note(step.note);
          batch_.Commit();
        }
        return WatchMade::kNothing;
      case BatchStep::Action::kRefuse:
        batch_.Report(name, *step.refusal);
        return WatchMade::kNothing;
    }
    Outcome outcome = batch_.ConvertNow(name);
    if (!std::holds_alternative<Converted>(outcome) && holdFailure) return WatchMade::kHeld;
    batch_.Report(name, outcome);
    if (const auto* converted = std::get_if<Converted>(&outcome); converted && after_) {
      after_(name, converted->outputName);
    }
    return WatchMade::kDone;
  }

  // Nobody reads the messages any more: the program says so as it ends.
  bool Finished() override { return batch_.OutputBroken(); }

 private:
  // What the batch's plan says of the drawing `index`, as the files stand now: the plan is made
  // once for each wake, over every watched drawing, so that the batch's rules hold here too.
  const BatchStep& StepOf(std::size_t index) {
    if (!plan_) {
      plan_ = PlanBatch(*names_, fileSystem_, HostRules(), rule_);
      batch_.Protect(*names_, *plan_);
    }
    return (*plan_)[index];
  }

  std::ostream& err_;
  FileSystem& fileSystem_;
  Batch& batch_;
  const OutputRule& rule_;
  AfterConversion after_;
  const std::vector<std::string>* names_ = nullptr;
  std::optional<std::vector<BatchStep>> plan_;
};

}  // namespace

int RunWatch(const std::vector<std::string>& names, std::ostream& out, std::ostream& err,
             FileSystem& fileSystem, Durability durability, const OutputRule& rule,
             DirectoryWatcher& watcher, AfterConversion after) {
  Batch batch(out, err, fileSystem, durability, rule);
  DrawingWatch client(err, fileSystem, batch, rule, std::move(after));
  WatchEngine engine(fileSystem, watcher, client);
  std::vector<WatchTarget> targets;
  targets.reserve(names.size());
  for (const std::string& name : names) targets.push_back({name, {}});
  if (!engine.Start(targets)) return kSomeFailed;
  engine.Run();
  batch.Commit();
  return kAllConverted;
}

}  // namespace glyphcast
