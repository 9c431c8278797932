#include <signal.h>
#include <unistd.h>

#include <initializer_list>
#include <utility>

#include "file_system.h"
#include "stop_request.h"

namespace glyphcast {
namespace {

volatile sig_atomic_t requested = 0;
volatile sig_atomic_t atOnce = 0;

extern "C" void OnStopSignal(int signal) {
  if (requested == 0) requested = signal;
  // A wait for a FIFO's writer that is about to start ends too.
  StopWaiting();
  if (atOnce != 0) ::_exit(StoppedStatus(signal));
}

}  // namespace

void CatchStopRequests() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted calls go on: the batch looks at the request between two drawings.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal that the caller ignores stays ignored (nohup, `trap '' HUP`, service managers).
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

int StopRequest() { return requested; }

StopAtOnce::StopAtOnce() {
  atOnce = 1;
  // A request that came just before counts too.
  if (requested != 0) ::_exit(StoppedStatus(requested));
}

StopAtOnce::~StopAtOnce() { atOnce = 0; }

std::thread StartThreadWithoutStops(std::function<void()> work) {
  // A new thread starts with the signal mask of the thread that starts it.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  struct Restore {
    sigset_t mask;
    ~Restore() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{before};
  return std::thread(std::move(work));
}

}  // namespace glyphcast
