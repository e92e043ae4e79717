#pragma once

#include <memory>

#include "platform/Backend.h"
#include "platform/terminal/TerminalBackend.h"

namespace quorv::salvorn {

// The terminal backend, started only when something is first shown or read:
// a program that gets the terminal right away finds it just as the file
// manager left it, without a full screen coming and going first.
class LazyTerminal : public Backend {
 public:
  void Present(const Page& page, int border, int cursorRow, int cursorColumn) override {
    Terminal().Present(page, border, cursorRow, cursorColumn);
  }
  std::optional<InputEvent> Wait(double maxSeconds) override { return Terminal().Wait(maxSeconds); }
  void Pause(double seconds) override;
  double Monotonic() override;
  LocalClock Now() override;
  bool HasMouse() override { return terminal_ && terminal_->HasMouse(); }
  void Sound(int hertz, double seconds) override { Terminal().Sound(hertz, seconds); }
  void Suspend() override {
    if (terminal_) terminal_->Suspend();
  }
  void Resume() override {
    if (terminal_) terminal_->Resume();
  }

  bool Started() const { return terminal_ != nullptr; }
  // Gives the terminal back (as the program found it).
  void Close() { terminal_.reset(); }

 private:
  TerminalBackend& Terminal();

  std::unique_ptr<TerminalBackend> terminal_;
};

}  // namespace quorv::salvorn
