#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "convert.h"
#include "convert_steps.h"
#include "file_system.h"
#include "output_rule.h"

namespace glyphcast {

/// Reads and renders a batch's drawings ahead of their turn, on a thread of its own, while the
/// caller writes the outputs before them: a durable batch is bound by its writes and flushes, and
/// on a machine of two cores the reading and encoding of the next drawings then costs no time.
/// Only regular files are read ahead, which no read waits for: a name that no longer leads to
/// one when its turn comes is handed back, to be converted in turn as usual. The thread takes no
/// signal, so a request to stop always reaches the caller's thread and ends its waits.
class ReadAhead {
 public:
  /// Will prepare the drawings `names` (views of names that outlive this), in this order, as
  /// ConvertInto would with `rule`, each with what the batch's plan made of its output where
  /// `planned` (as long as `names`, or empty) has it. `fileSystem` must allow reads on another
  /// thread beside anything else (FileSystem::ReadsAlongside).
  ReadAhead(std::vector<std::string_view> names, FileSystem& fileSystem, OutputRule rule,
            std::vector<const PlannedOutput*> planned = {});
  /// Stops the thread, leaving what it made unused.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  /// The output of the next name, in the order given, once it is made; nothing where that name
  /// must be converted in turn (it does not lead to a regular file now, or there was no memory
  /// to go on ahead). Must be called at most once for each name.
  std::optional<PreparedOutput> Next();

 private:
  void Work();

  const std::vector<std::string_view> names_;
  const std::vector<const PlannedOutput*> planned_;
  FileSystem& fileSystem_;
  const OutputRule rule_;

  std::mutex mutex_;
  // The worker waits for room on `roomy_`, the caller for the next output on `ready_`.
  std::condition_variable roomy_, ready_;
  // What the worker made, in order, not yet taken: each an output, or nothing for a name handed
  // back.
  std::deque<std::optional<PreparedOutput>> made_;
  std::size_t madeBytes_ = 0;
  // How many names the worker has been through, and how many the caller has taken.
  std::size_t done_ = 0;
  std::size_t taken_ = 0;
  bool stop_ = false;
  bool workerWaits_ = false;
  bool callerWaits_ = false;
  std::thread worker_;
};

}  // namespace glyphcast
