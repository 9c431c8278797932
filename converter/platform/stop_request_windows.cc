#include <windows.h>

#include <atomic>
#include <csignal>
#include <utility>

#include "stop_request.h"

namespace glyphcast {
namespace {

std::atomic<int> requested{0};
std::atomic<bool> atOnce{false};

// Runs on a thread of its own, which Windows starts for the console's event.
BOOL WINAPI OnConsoleControl(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  int none = 0;
  requested.compare_exchange_strong(none, SIGINT);
  if (atOnce) ExitProcess(static_cast<UINT>(StoppedStatus(SIGINT)));
  return TRUE;
}

}  // namespace

void CatchStopRequests() { SetConsoleCtrlHandler(OnConsoleControl, TRUE); }

int StopRequest() { return requested; }

StopAtOnce::StopAtOnce() {
  atOnce = true;
  if (requested != 0) ExitProcess(static_cast<UINT>(StoppedStatus(requested)));
}

StopAtOnce::~StopAtOnce() { atOnce = false; }

// Windows hands a console's Ctrl-C to a thread of its own, never to one of the program's.
std::thread StartThreadWithoutStops(std::function<void()> work) {
  return std::thread(std::move(work));
}

}  // namespace glyphcast
