// How fast --watch follows a save, against starting glyphcast-convert anew for each save (what a
// user would script with entr), and what watching costs in memory.
//   watch_latency PROGRAM
// Prints the median and 99th percentile of the time from a save (a new file renamed over a
// font-sized drawing, as editors save) to the new code list being in place, for both, and the
// resident memory and the number of watches while watching 1,000 drawings in 10 folders, and how
// long a stop takes with all of those drawings queued.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

// An 8 x 16 drawing, different for each `variant`.
std::string Drawing(int variant) {
  std::string drawing;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) drawing += (row + column + variant) % 3 ? '*' : ' ';
    drawing += '\n';
  }
  return drawing;
}

// Saves `content` as `name` the way most editors do: a new file renamed over the old one.
void Save(const fs::path& name, const std::string& content) {
  const fs::path temporary = name.string() + ".swp";
  std::ofstream(temporary, std::ios::binary) << content;
  fs::rename(temporary, name);
}

// Starts `arguments` in `folder`, its standard output into a pipe (or nowhere); returns its pid.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& folder, int* output) {
  int pipeEnds[2] = {-1, -1};
  if (output != nullptr && ::pipe(pipeEnds) != 0) Fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Fail("spawn");
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    ::close(pipeEnds[1]);
    *output = pipeEnds[0];
  }
  return pid;
}

// Reads from `fd` until `count` more lines have come.
void ReadLines(int fd, int count) {
  char c;
  while (count > 0) {
    if (::read(fd, &c, 1) != 1) Fail("the watch ended");
    if (c == '\n') --count;
  }
}

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void Report(const char* what, std::vector<double>& times) {
  std::sort(times.begin(), times.end());
  std::printf("%-40s median %6.2f ms, 99th percentile %6.2f ms\n", what, times[times.size() / 2],
              times[times.size() * 99 / 100]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: watch_latency PROGRAM\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]).string();
  const fs::path work = fs::temp_directory_path() / ("watch-latency-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path drawing = work / "d.txt";
  Save(drawing, Drawing(0));
  constexpr int kSaves = 100;

  // The watch: the time from the rename to its message, which comes once the file is in place.
  int output;
  const pid_t watch = Start({program, "--watch", "d.txt"}, work, &output);
  ReadLines(output, 1);
  std::vector<double> watched;
  for (int save = 1; save <= kSaves; ++save) {
    const std::string content = Drawing(save);
    const fs::path temporary = drawing.string() + ".swp";
    std::ofstream(temporary, std::ios::binary) << content;
    const auto start = Clock::now();
    fs::rename(temporary, drawing);
    ReadLines(output, 1);
    watched.push_back(Ms(Clock::now() - start));
  }
  ::kill(watch, SIGTERM);
  ::waitpid(watch, nullptr, 0);
  ::close(output);

  // A new process for each save, started the moment the save is done.
  std::vector<double> oneShot;
  for (int save = 1; save <= kSaves; ++save) {
    Save(drawing, Drawing(save));
    const auto start = Clock::now();
    const pid_t pid = Start({program, "d.txt"}, work, nullptr);
    int status;
    ::waitpid(pid, &status, 0);
    oneShot.push_back(Ms(Clock::now() - start));
  }
  Report("--watch, save to code list in place:", watched);
  Report("a new process per save:", oneShot);
  std::sort(watched.begin(), watched.end());
  std::sort(oneShot.begin(), oneShot.end());
  std::printf("ratios: median %.2f (goal 0.5), 99th percentile %.2f (goal 1)\n",
              watched[kSaves / 2] / oneShot[kSaves / 2],
              watched[kSaves * 99 / 100] / oneShot[kSaves * 99 / 100]);

  // Memory: 1,000 drawings in 10 folders.
  std::vector<std::string> arguments = {program, "--watch"};
  for (int folder = 0; folder < 10; ++folder) {
    fs::create_directories(work / fs::path("f").concat(std::to_string(folder)));
    for (int i = 0; i < 100; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "f%d/g%d.txt", folder, i);
      Save(work / name, Drawing(i));
      arguments.push_back(name);
    }
  }
  const pid_t many = Start(arguments, work, &output);
  ReadLines(output, 1000);
  std::string line, resident;
  std::ifstream status("/proc/" + std::to_string(many) + "/status");
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) resident = line.substr(6);
  }
  int watches = 0;
  const std::string fds = "/proc/" + std::to_string(many) + "/fdinfo";
  for (const auto& entry : fs::directory_iterator(fds)) {
    std::ifstream info(entry.path());
    while (std::getline(info, line)) watches += line.rfind("inotify wd:", 0) == 0;
  }
  resident.erase(0, resident.find_first_not_of(" \t"));
  std::printf("watching 1,000 drawings in 10 folders: %s resident (goal 8 MiB), %d watches\n",
              resident.c_str(), watches);

  // A stop with all of them queued: every drawing saved, again and again, so that the queue of
  // events overflows and every drawing is due; then the time from SIGTERM to the end.
  for (int round = 0; round < 5; ++round) {
    for (std::size_t i = 2; i < arguments.size(); ++i) Save(work / arguments[i], Drawing(round));
  }
  const auto stopping = Clock::now();
  ::kill(many, SIGTERM);
  ::waitpid(many, nullptr, 0);
  std::printf("a stop with 1,000 drawings queued: %.1f ms (goal 100 ms)\n",
              Ms(Clock::now() - stopping));
  ::close(output);
  fs::remove_all(work);
  return 0;
}
