/*
 * Provides the two print watches. The unattended one reads the steady clock, sleeps the thread and
 * never asks to stop. The console one forwards to its Console: it reads the backend's monotonic
 * clock, uses the console's Sleep, and takes a waiting Esc key.
 */
#include "platform/printer/PrintWatch.h"

#include <chrono>
#include <thread>

#include "platform/Console.h"

namespace quorv {
namespace {

constexpr char kEsc = 27;

class SteadyClockWatch final : public PrintWatch {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Wait(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  bool StopRequested() override { return false; }
};

}  // namespace

PrintWatch& UnattendedPrinting() {
  // A function-local static, so every caller shares one watch that is built on first use.
  static SteadyClockWatch watch;
  return watch;
}

double ConsolePrintWatch::Now() {
  return console_.backend().Monotonic();
}

void ConsolePrintWatch::Wait(double seconds) {
  console_.Sleep(seconds);
}

bool ConsolePrintWatch::StopRequested() {
  return console_.TakeWaitingKey(kEsc);
}

}  // namespace quorv
