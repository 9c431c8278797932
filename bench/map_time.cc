// Times how long programs take from start until their first top-level window is mapped, on the
// X display of $DISPLAY (with no window manager, so the map is seen on the root window).
//   map_time RUNS PROGRAM-A PROGRAM-B
// Runs the two alternately RUNS times each and prints the medians and their ratio.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double SecondsToMap(Display* display, const char* program) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  XEvent event;
  for (;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) break;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: map_time RUNS PROGRAM-A PROGRAM-B\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_time: cannot open the display\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<double> a, b;
  for (int i = 0; i < runs; ++i) {
    a.push_back(SecondsToMap(display, argv[2]));
    b.push_back(SecondsToMap(display, argv[3]));
  }
  std::printf("%s: median %.1f ms\n%s: median %.1f ms\nratio: %.2f\n", argv[2], Median(a) * 1000,
              argv[3], Median(b) * 1000, Median(a) / Median(b));
  return 0;
}
