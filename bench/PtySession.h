#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/VirtualTerminal.h"

namespace quorv::bench {

// A program on the far side of a pseudo-terminal and the screen it draws,
// rendered by a VirtualTerminal. Used by pty-probe and by the end-to-end tests.
class PtySession {
 public:
  using Clock = std::chrono::steady_clock;

  struct Options {
    std::vector<std::string> command;                              // run without a shell
    std::vector<std::pair<std::string, std::string>> environment;  // set for the program
    std::string directory;                                         // empty: this one
    std::optional<std::string> term = "xterm-256color";            // nothing: TERM unset
    int rows = 25;
    int columns = 80;
    VirtualTerminal::Options terminal;
  };

  explicit PtySession(const Options& options);
  // Stops the program if it still runs: SIGTERM, then SIGKILL.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return pid_; }
  VirtualTerminal& terminal() { return terminal_; }
  const std::string& Text();

  // Reads what the program wrote within timeoutMs; false once it is gone.
  bool Pump(int timeoutMs);
  // Pumps until done() holds; false when it did not within the time.
  bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds = 5);
  bool WaitForText(std::string_view text, double timeoutSeconds = 5);
  // Waits for the program to end; its status as waitpid gives it.
  std::optional<int> WaitForExit(double timeoutSeconds = 5);

  void Mark();
  double SpanMs() const;
  long SpanBytes() const { return static_cast<long>(bytes_ - markBytes_); }
  Clock::time_point lastOutput() const { return lastOutput_; }
  unsigned long long bytes() const { return bytes_; }

 private:
  [[noreturn]] static void Exec(const Options& options);
  void Send(std::string_view bytes);

  VirtualTerminal terminal_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
  Clock::time_point mark_;
  Clock::time_point lastOutput_;
  unsigned long long bytes_ = 0;
  unsigned long long markBytes_ = 0;
  std::string text_;
  bool textStale_ = true;
};

}  // namespace quorv::bench
