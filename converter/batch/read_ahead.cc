#include "read_ahead.h"

#include <new>
#include <system_error>
#include <utility>

#include "forwarding_file_system.h"
#include "messages.h"
#include "path_rules.h"
#include "processors.h"
#include "stop_request.h"

namespace glyphcast {
namespace {

// How far the worker may go ahead: at most this many outputs made and not yet taken, and, past
// the first, no more bytes than this in all (a picture's bitmap header can be megabytes). Once
// it is that far ahead it waits until the caller has taken half of either, so that the two wake
// each other once every few drawings rather than at each. Small outputs go far ahead, through
// the wait for a group's flushes, when the caller takes none (a font's glyph headers: 750 of
// 700 bytes); the largest code lists, of 64 KiB, eight ahead, as many as there were when more
// gained nothing.
constexpr std::size_t kAhead = 1024;
constexpr std::size_t kAheadBytes = std::size_t{512} << 10;

// Reads only regular files, which no read waits for: anything else at a name is remembered and
// not opened, and the name goes back to the caller's turn.
class RegularFilesOnly final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  int OpenForReading(const std::string& name, Handle& file) override {
    // A FIFO is not opened at either end: a writer waiting there goes on waiting, for the read
    // in the caller's turn.
    bool regular = true;
    if (const int error = target_.OpenRegularForReading(name, file, regular)) return error;
    if (regular) return 0;
    irregular = true;
    return InvalidArgumentNumber();
  }

  bool irregular = false;
};

}  // namespace

ReadAhead::ReadAhead(std::vector<std::string_view> names, FileSystem& fileSystem, OutputRule rule,
                     std::vector<const PlannedOutput*> planned)
    : names_(std::move(names)),
      planned_(std::move(planned)),
      fileSystem_(fileSystem),
      rule_(std::move(rule)) {
  try {
    // Beside the caller, not taking turns with it on its processor (see AvoidProcessor).
    const int caller = CurrentProcessor();
    worker_ = StartThreadWithoutStops([this, caller] {
      AvoidProcessor(caller);
      Work();
    });
  } catch (const std::system_error&) {
    // No thread to be had (a limit of threads or of memory): every name is converted in turn.
    stop_ = true;
  }
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  roomy_.notify_one();
  if (worker_.joinable()) worker_.join();
}

std::optional<PreparedOutput> ReadAhead::Next() {
  std::unique_lock lock(mutex_);
  const std::size_t index = taken_++;
  if (done_ <= index && !stop_) {
    callerWaits_ = true;
    ready_.wait(lock, [&] { return done_ > index || stop_; });
    callerWaits_ = false;
  }
  if (made_.empty() || done_ <= index) return std::nullopt;
  std::optional<PreparedOutput> next = std::move(made_.front());
  made_.pop_front();
  if (next) madeBytes_ -= next->content.size();
  if (workerWaits_ &&
      (made_.empty() || (made_.size() <= kAhead / 2 && madeBytes_ <= kAheadBytes / 2))) {
    roomy_.notify_one();
  }
  return next;
}

void ReadAhead::Work() {
  RegularFilesOnly files(fileSystem_);
  try {
    for (std::size_t at = 0; at < names_.size(); ++at) {
      const std::string_view name = names_[at];
      {
        std::unique_lock lock(mutex_);
        if (!made_.empty() && (made_.size() >= kAhead || madeBytes_ >= kAheadBytes)) {
          workerWaits_ = true;
          roomy_.wait(lock, [&] {
            return stop_ || made_.empty() ||
                   (made_.size() <= kAhead / 2 && madeBytes_ <= kAheadBytes / 2);
          });
          workerWaits_ = false;
        }
        if (stop_) return;
      }
      files.irregular = false;
      // The writing's first look at the output's place is made here too, and kept where it finds
      // the place empty (see PrepareOutput).
      PreparedOutput prepared = PrepareOutput(name, files, HostRules(), rule_, Source::kNamedFile,
                                              at < planned_.size() ? planned_[at] : nullptr);
      // Out of memory here may be for the outputs made ahead: the caller converts this one and
      // the rest in turn, with what this thread held given back.
      const auto* failure = std::get_if<Failure>(&prepared.outcome);
      const bool outOfMemory = failure != nullptr && failure->number() == OutOfMemoryNumber();
      std::optional<PreparedOutput> next;
      if (!files.irregular && !outOfMemory) next = std::move(prepared);
      const std::lock_guard lock(mutex_);
      if (next) madeBytes_ += next->content.size();
      made_.push_back(std::move(next));
      ++done_;
      if (callerWaits_) ready_.notify_one();
      if (outOfMemory) break;
    }
  } catch (const std::bad_alloc&) {
    // Out of memory between two drawings: the caller converts the rest in turn, each guarded.
  }
  const std::lock_guard lock(mutex_);
  stop_ = true;
  ready_.notify_one();
}

}  // namespace glyphcast
