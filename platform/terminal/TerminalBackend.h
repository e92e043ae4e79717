#pragma once

#include <unistd.h>

#include <array>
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
// At start-up the terminal is asked whether it speaks the progressive keyboard
// enhancement protocol (CSI ? u), what it is (CSI > c), and for its primary
// device attributes (CSI c), which every terminal answers last, so that one
// that knows neither of the others is found out at once. A terminal that speaks
// the protocol gets flag 1 pushed (CSI > 1 u: Esc, Alt and Ctrl keys reported
// unambiguously, so Esc acts at once) and popped (CSI < u) whenever the
// terminal is given back; Ctrl+C, Ctrl+\ and Ctrl+Z, which the terminal then
// reports as keys, raise their signals as the terminal driver would. Under GNU
// screen, which holds a lone Esc back until the next key while mouse tracking
// is on, the mouse stays off. Answers that come late are still acted on.
//
// QUORV_ESCDELAY (milliseconds) sets how long a lone Esc waits for the key of a
// second way (see KeyDecoder.h) where the protocol is not spoken.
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
  bool keyboardProtocol() const { return keyboardProtocol_; }

  // How long start-up waits for the terminal's answers.
  static constexpr double kReplyWait = 0.3;

 private:
  struct Curses;

  void Draw();
  void DrawPage();
  void DrawTooSmall();
  void CarryTextOver();
  void FitToTerminal();
  void ServiceSignals();
  void ReadInput();
  void AwaitReplies(double seconds);
  void ApplyReplies();
  bool RaisesSignal(const KeyEvent& key) const;
  void UpdateSequences();
  void WriteRaw(std::string_view bytes);
  std::string MouseOn() const;
  std::string MouseOff() const;
  std::string KeyboardOn() const;
  std::string KeyboardOff() const;

  std::unique_ptr<Curses> curses_;
  int inputFd_;
  int outputFd_;
  std::string term_;
  bool utf8_ = false;
  bool linuxConsole_ = false;
  bool hasMouse_ = false;
  bool keyboardProtocol_ = false;
  bool gnuScreen_ = false;
  bool suspended_ = false;
  std::array<unsigned char, 3> signalKeys_{};  // interrupt, quit, suspend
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
