// pty-probe: runs a program in an 80x25 pseudo-terminal (TERM=xterm-256color),
// types scripted keys, waits for texts on its screen or for its output to go
// quiet, and reports timings, bytes written, idle CPU and peak memory.
//
//   pty-probe [--env NAME=VALUE]... [--cwd DIR] [--timeout SECONDS] [--term NAME]
//             [--keyboard-protocol] [--no-alternate-screen] STEP... -- PROGRAM [ARG]...
//
// --term sets TERM; --keyboard-protocol makes the terminal speak the progressive
// keyboard enhancement protocol (it answers CSI ? u and reports Esc, Alt and
// Ctrl keys as CSI ... u once flag 1 is pushed); --no-alternate-screen makes it
// ignore the alternate screen, as GNU screen does by default.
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
//   click:C:R[:B]  press and release mouse button B (1 left, 3 right; default 1) on
//                  column C, row R, as the mouse modes the program set report it
//   end            wait for the program to end; print end.status (its exit status,
//                  or 128 + the signal that ended it)
//   modes:LABEL    print LABEL.mouse, LABEL.altscreen, LABEL.cursor (1 or 0) and
//                  LABEL.keyboard_flags (the keyboard protocol's stack, "-" when empty)
// Results go to standard output as "LABEL.what VALUE" lines. A wait that times
// out prints the screen to standard error and ends with status 1.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ProcessFacts.h"
#include "bench/PtySession.h"

namespace {

using namespace quorv::bench;
using Clock = PtySession::Clock;
using Session = PtySession;

struct Options {
  PtySession::Options session;
  double timeoutSeconds = 30;
  std::vector<std::string> steps;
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
  } else if (verb == "click") {
    int column = 0, row = 0, button = 1;
    if (std::sscanf(argument.c_str(), "%d:%d:%d", &column, &row, &button) < 2) {
      Fail(session, "bad click " + argument);
    }
    session.terminal().Mouse(column, row, button, true);
    session.Pump(50);
    session.terminal().Mouse(column, row, button, false);
  } else if (verb == "end") {
    const std::optional<int> status = session.WaitForExit(timeoutSeconds);
    if (!status) Fail(session, "the program did not end");
    std::printf("end.status %d\n",
                WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status));
  } else if (verb == "modes") {
    const VirtualTerminal& terminal = session.terminal();
    std::string flags;
    for (int f : terminal.keyboardFlags()) flags += (flags.empty() ? "" : ",") + std::to_string(f);
    std::printf("%s.mouse %d\n%s.altscreen %d\n%s.cursor %d\n%s.keyboard_flags %s\n",
                argument.c_str(), terminal.mouseTracking() ? 1 : 0, argument.c_str(),
                terminal.alternateScreenOn() ? 1 : 0, argument.c_str(),
                terminal.cursorVisible() ? 1 : 0, argument.c_str(),
                flags.empty() ? "-" : flags.c_str());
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
    if ((word == "--env" || word == "--cwd" || word == "--timeout" || word == "--term") &&
        i + 1 < argc) {
      const std::string value = argv[++i];
      if (word == "--env") {
        const std::size_t equals = value.find('=');
        options.session.environment.emplace_back(value.substr(0, equals), value.substr(equals + 1));
      }
      if (word == "--cwd") options.session.directory = value;
      if (word == "--timeout") options.timeoutSeconds = std::stod(value);
      if (word == "--term") options.session.term = value;
    } else if (word == "--keyboard-protocol") {
      options.session.terminal.keyboardProtocol = true;
    } else if (word == "--no-alternate-screen") {
      options.session.terminal.alternateScreen = false;
    } else {
      options.steps.push_back(word);
    }
  }
  for (++i; i < argc; ++i) options.session.command.emplace_back(argv[i]);
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (options.session.command.empty()) {
    std::fputs(
        "usage: pty-probe [--env NAME=VALUE]... [--cwd DIR] [--timeout SECONDS] [--term NAME]\n"
        "                 [--keyboard-protocol] [--no-alternate-screen] STEP... -- PROGRAM "
        "[ARG]...\n",
        stderr);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  Session session(options.session);
  try {
    for (const std::string& step : options.steps)
      if (!RunStep(session, step, options.timeoutSeconds)) Fail(session, "unknown step " + step);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pty-probe: %s", failure.what());
    return 1;
  }
  return 0;
}
