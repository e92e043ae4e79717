/*
 * Defers creating the terminal backend until output, input or sound needs it; pauses and both
 * clocks work without it, so calling them never starts the terminal.
 */
#include "companions/salvorn/LazyTerminal.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace quorv::salvorn {

// The first call creates the backend; later calls return the same one.
TerminalBackend& LazyTerminal::Terminal() {
  if (!terminal_) terminal_ = std::make_unique<TerminalBackend>();
  return *terminal_;
}

void LazyTerminal::Pause(double seconds) {
  if (terminal_) {
    terminal_->Pause(seconds);
    return;
  }
  // Not started yet: sleeping on this thread avoids starting the terminal just to wait.
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// One clock whether or not the terminal has started.
double LazyTerminal::Monotonic() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalClock LazyTerminal::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
  // tm_year counts from 1900 and tm_mon from 0; a time of 13:05:07.25 gives 47107.25 seconds into
  // the day.
  return LocalClock{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction};
}

}  // namespace quorv::salvorn
