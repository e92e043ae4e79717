// pty-probe: runs a program in an 80x25 pseudo-terminal (TERM=xterm-256color),
// types scripted keys, waits for texts on its screen or for its output to go
// quiet, and reports timings, bytes written, idle CPU and peak memory.
//
//   pty-probe [--env NAME=VALUE]... [--cwd DIR] [--timeout SECONDS] STEP... -- PROGRAM [ARG]...
//
// Steps, run in order (timings count from launch until the first `mark`):
//   key:NAME[*N]   send a key N times (Down, Enter, Space, Escape, F10, M-F1, C-c, x ...)
//   type:TEXT      type characters
//   mark           start a new measured span here
//   wait:TEXT      wait until TEXT is on the screen
//   gone:TEXT      wait until TEXT is no longer on the screen
//   quiet:MS       wait until the program has written nothing for MS ms
//   sleep:MS       let MS ms pass (output is still read)
//   report:LABEL   print LABEL.ms (from the mark to the program's last output)
//                  and LABEL.bytes (written since the mark)
//   idle:LABEL:S   print LABEL.cpu_percent, LABEL.ticks and LABEL.bytes over S
//                  seconds (the program and its children)
//   peak:LABEL     print LABEL.kb, the program's peak resident memory
//   screen         print the screen to standard error
// Results go to standard output as "LABEL.what VALUE" lines. A wait that times
// out prints the screen to standard error and ends with status 1.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ProcessFacts.h"
#include "bench/VirtualTerminal.h"

namespace {

using namespace quorv::bench;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kColumns = 80;

struct Options {
  std::vector<std::string> environment;
  std::string directory;
  double timeoutSeconds = 30;
  std::vector<std::string> steps;
  std::vector<std::string> command;
};

double Milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The program on the far side of a pseudo-terminal and the screen it draws.
class Session {
 public:
  explicit Session(const Options& options)
      : terminal_(kRows, kColumns, [this](std::string_view bytes) { Send(bytes); }) {
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
      std::perror("forkpty");
      std::exit(2);
    }
    if (pid_ == 0) Exec(options);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    mark_ = lastOutput_ = Clock::now();
  }

  ~Session() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Pump(20);
      if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    close(master_);
  }

  pid_t pid() const { return pid_; }
  VirtualTerminal& terminal() { return terminal_; }
  const std::string& Text() {
    if (textStale_) text_ = terminal_.Text();
    textStale_ = false;
    return text_;
  }

  void Mark() {
    mark_ = Clock::now();
    markBytes_ = bytes_;
  }
  double SpanMs() const { return lastOutput_ > mark_ ? Milliseconds(lastOutput_ - mark_) : 0; }
  long SpanBytes() const { return static_cast<long>(bytes_ - markBytes_); }
  Clock::time_point lastOutput() const { return lastOutput_; }
  unsigned long long bytes() const { return bytes_; }

  // Reads what the program wrote within timeoutMs; false once it is gone.
  bool Pump(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return true;
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got > 0) {
        lastOutput_ = Clock::now();
        bytes_ += static_cast<unsigned long long>(got);
        terminal_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
        textStale_ = true;
        continue;
      }
      if (got < 0 && errno == EAGAIN) return true;
      return false;  // end of file, or EIO when the program has closed the terminal
    }
  }

 private:
  [[noreturn]] static void Exec(const Options& options) {
    setenv("TERM", "xterm-256color", 1);
    setenv("COLUMNS", std::to_string(kColumns).c_str(), 1);
    setenv("LINES", std::to_string(kRows).c_str(), 1);
    for (const std::string& pair : options.environment) {
      const std::size_t equals = pair.find('=');
      setenv(pair.substr(0, equals).c_str(), pair.substr(equals + 1).c_str(), 1);
    }
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) {
      std::perror(options.directory.c_str());
      _exit(127);
    }
    std::vector<char*> argv;
    for (const std::string& word : options.command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::perror(argv[0]);
    _exit(127);
  }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t put = write(master_, bytes.data(), bytes.size());
      if (put < 0 && errno == EAGAIN) {
        Pump(1);
        continue;
      }
      if (put <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }

  VirtualTerminal terminal_;
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point mark_;
  Clock::time_point lastOutput_;
  unsigned long long bytes_ = 0;
  unsigned long long markBytes_ = 0;
  std::string text_;
  bool textStale_ = true;
};

// Ends the run (through main, so that the program is stopped) with the screen.
[[noreturn]] void Fail(Session& session, const std::string& why) {
  throw std::runtime_error(why + "\n--- screen ---\n" + session.Text());
}

// Runs one step; false when it is not a step.
bool RunStep(Session& session, const std::string& step, double timeoutSeconds) {
  const std::size_t colon = step.find(':');
  const std::string verb = step.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : step.substr(colon + 1);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  const auto waitUntil = [&](auto done) {
    while (!done()) {
      if (Clock::now() > deadline) Fail(session, "timed out at " + step);
      if (!session.Pump(5)) Fail(session, "the program ended before " + step);
    }
  };

  if (verb == "key") {
    const std::size_t star = argument.rfind('*');
    const int times = star == std::string::npos ? 1 : std::stoi(argument.substr(star + 1));
    const std::string name = argument.substr(0, star);
    for (int i = 0; i < times; ++i)
      if (!session.terminal().Key(name)) Fail(session, "unknown key " + name);
  } else if (verb == "type") {
    session.terminal().Type(argument);
  } else if (verb == "mark") {
    session.Mark();
  } else if (verb == "wait") {
    waitUntil([&] { return session.Text().find(argument) != std::string::npos; });
  } else if (verb == "gone") {
    waitUntil([&] { return session.Text().find(argument) == std::string::npos; });
  } else if (verb == "quiet" || verb == "sleep") {
    const auto gap = std::chrono::milliseconds(std::stoi(argument));
    const auto start = Clock::now();
    if (verb == "sleep") {
      while (Clock::now() - start < gap) session.Pump(5);
    } else {
      waitUntil([&] { return Clock::now() - std::max(start, session.lastOutput()) >= gap; });
    }
  } else if (verb == "report") {
    std::printf("%s.ms %.3f\n%s.bytes %ld\n", argument.c_str(), session.SpanMs(), argument.c_str(),
                session.SpanBytes());
  } else if (verb == "idle") {
    const std::size_t split = argument.rfind(':');
    const std::string label = argument.substr(0, split);
    const double seconds = std::stod(argument.substr(split + 1));
    const long before = CpuTicksOfTree(session.pid());
    const unsigned long long bytesBefore = session.bytes();
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) session.Pump(20);
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    const long ticks = CpuTicksOfTree(session.pid()) - before;
    if (before < 0) Fail(session, "the program is gone at " + step);
    std::printf(
        "%s.cpu_percent %.2f\n%s.ticks %ld\n%s.bytes %llu\n", label.c_str(),
        100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / spent,
        label.c_str(), ticks, label.c_str(), session.bytes() - bytesBefore);
  } else if (verb == "peak") {
    std::printf("%s.kb %ld\n", argument.c_str(), PeakMemoryKb(session.pid()));
  } else if (verb == "screen") {
    std::fputs(session.Text().c_str(), stderr);
  } else {
    return false;
  }
  std::fflush(stdout);
  return true;
}

Options Parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string word = argv[i];
    if ((word == "--env" || word == "--cwd" || word == "--timeout") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (word == "--env") options.environment.push_back(value);
      if (word == "--cwd") options.directory = value;
      if (word == "--timeout") options.timeoutSeconds = std::stod(value);
    } else {
      options.steps.push_back(word);
    }
  }
  for (++i; i < argc; ++i) options.command.emplace_back(argv[i]);
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (options.command.empty()) {
    std::fputs(
        "usage: pty-probe [--env NAME=VALUE]... [--cwd DIR] [--timeout SECONDS] STEP... -- "
        "PROGRAM [ARG]...\n",
        stderr);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  Session session(options);
  try {
    for (const std::string& step : options.steps)
      if (!RunStep(session, step, options.timeoutSeconds)) Fail(session, "unknown step " + step);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pty-probe: %s", failure.what());
    return 1;
  }
  return 0;
}
