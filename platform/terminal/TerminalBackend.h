#pragma once

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/TerminalColors.h"

namespace quorv {

// The real terminal: the visible page drawn with ncursesw at the top-left, the
// surround in the border colour, keys and mouse read as raw bytes through a
// KeyDecoder. Curses starts on construction and the terminal is given back in
// the destructor and on every signal that ends or stops the process. One per
// process. Throws std::runtime_error when there is no usable terminal.
//
// QUORV_ESCDELAY (milliseconds) sets how long a lone Esc waits for the key of a
// second way (see KeyDecoder.h).
class TerminalBackend : public Backend {
 public:
  struct Options {
    int inputFd = STDIN_FILENO;
    int outputFd = STDOUT_FILENO;
    std::string term;  // empty: $TERM
  };

  TerminalBackend();
  explicit TerminalBackend(const Options& options);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const Page& page, int border, int cursorRow, int cursorColumn) override;
  std::optional<InputEvent> Wait(double maxSeconds) override;
  void Pause(double seconds) override;
  double Monotonic() override;
  LocalClock Now() override;
  bool HasMouse() override { return hasMouse_; }
  void Sound(int hertz, double seconds) override;
  void Suspend() override;
  void Resume() override;

  Palette palette() const { return palette_; }
  bool utf8() const { return utf8_; }

 private:
  struct Curses;

  void Draw();
  void DrawPage();
  void DrawTooSmall();
  void CarryTextOver();
  void FitToTerminal();
  void ServiceSignals();
  void ReadInput();
  void UpdateSequences();
  void WriteRaw(std::string_view bytes);
  std::string MouseOn() const;
  std::string MouseOff() const;

  std::unique_ptr<Curses> curses_;
  int inputFd_;
  int outputFd_;
  std::string term_;
  bool utf8_ = false;
  bool linuxConsole_ = false;
  bool hasMouse_ = false;
  bool suspended_ = false;
  bool bellChanged_ = false;
  Palette palette_ = Palette::kMonochrome;
  KeyDecoder decoder_;
  double lastInputAt_ = 0;

  std::optional<Page> page_;  // the page last presented, for redraws
  int border_ = 0;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
};

}  // namespace quorv
