#pragma once

#include <functional>
#include <thread>

namespace glyphcast {

// A batch asked to stop (Ctrl-C, SIGTERM, SIGHUP; on Windows Ctrl-C and Ctrl-Break) ends between
// two drawings, once the files under way are in place or abandoned, so that it leaves no hidden
// temporary file and reports exactly what it converted.

/// From now on a request to stop is recorded instead of ending the process.
void CatchStopRequests();

/// The signal number of the first request to stop (on Windows SIGINT for Ctrl-C and Ctrl-Break),
/// or 0 while there was none.
int StopRequest();

/// While one of these lives, nothing is under way that a stop could leave half done (the batch
/// waits for standard input with all its files in place): a request to stop ends the process at
/// once, with the status of a program ended by that signal.
class StopAtOnce {
 public:
  StopAtOnce();
  ~StopAtOnce();
  StopAtOnce(const StopAtOnce&) = delete;
  StopAtOnce& operator=(const StopAtOnce&) = delete;
};

/// Runs `work` on a new thread that never takes a request to stop: the signal reaches a thread
/// that may be waiting for it to end a wait (for a FIFO's writer, for standard input). Throws
/// std::system_error when no thread can be started.
std::thread StartThreadWithoutStops(std::function<void()> work);

/// The exit status of a program that ended for the request to stop `signal`: 128 + its number,
/// as shells report it (130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP).
inline int StoppedStatus(int signal) { return 128 + signal; }

}  // namespace glyphcast
