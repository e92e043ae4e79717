#pragma once

#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/Screen.h"

namespace quorv {

// What one MouseState call reports: buttons (1 left, 2 right) and the position
// in virtual pixels, 8 per cell: column c is x = 8(c - 1), row r is y = 8(r - 1).
struct MouseStatus {
  int buttons = 0;
  int x = 0;
  int y = 0;
};

// Cell of a virtual-pixel position: round((v + 10) / 8), halves to even.
int MouseCellOf(int pixels);

// The console services every program uses, built on a Screen and a Backend:
// keyboard with its type-ahead buffer, function-key texts, mouse driver, clock,
// pauses and speaker. The visible page goes to the backend whenever the program
// looks for input or waits, and only when it changed.
class Console {
 public:
  static constexpr std::size_t kTypeAhead = 15;  // the BIOS keyboard buffer; more wait unread
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  Console(Screen& screen, Backend& backend) : screen_(screen), backend_(backend) {}

  Screen& screen() { return screen_; }
  Backend& backend() { return backend_; }

  // Returns at once: "" when no key waits, one character for an ordinary key,
  // or "\0" + scan code for an extended key (or the function key's text).
  std::string ReadKey();
  // Function key n (1-10) delivers text instead of its extended code.
  void SetFunctionKeyText(int n, std::string text);
  // Reads and throws away the keys waiting now: the buffer's and those the
  // buffer had no room for yet (which a PC would have lost as they were typed).
  void FlushKeys();
  // Takes the first waiting key of this character out of the type-ahead
  // buffer, leaving the other keys queued in their order; true when there was
  // one. Does not wait.
  bool TakeWaitingKey(char ch);
  // Blocks until a key or mouse event arrives or maxSeconds pass, so that a
  // polling loop can idle without using the processor. True when input came.
  bool WaitForInput(double maxSeconds = kForever);

  // Waits the given seconds; a key pressed meanwhile ends the wait and stays
  // unread. With the buffer full it simply waits.
  void Sleep(double seconds);
  // Waits the given seconds without reading keys (typed keys stay queued).
  void Pause(double seconds);

  double SecondsSinceMidnight();
  std::string DateText();
  // A time asked for within a second of a DateText never belongs to a later
  // day than that date: past midnight meanwhile, it is "23:59:59".
  std::string TimeText();
  void Beep();
  // A tone of the given frequency for the given clock ticks of 1/18.2 s.
  void Tone(int hertz, double ticks);

  // INT 33h mouse driver: -1 when a mouse can report, 0 otherwise.
  int MouseReset();
  void MouseShow();
  void MouseHide();
  MouseStatus MouseState();
  // Software text cursor; the masks of the programs (FFFF, 7700) keep the
  // character and invert the low three bits of both colours.
  void MouseTextCursor(int type, int screenMask, int cursorMask);
  void MousePage(int page) { mousePage_ = page; }
  bool MousePointerShown() const { return mouseReady_ && mouseCounter_ == 0; }

  // Hands the visible page to the backend if anything shown changed.
  void Present();

 private:
  void Take(const InputEvent& event);
  void Drain();

  Screen& screen_;
  Backend& backend_;
  std::deque<KeyEvent> keys_;
  std::deque<char> pendingText_;  // the rest of a function key's text
  std::array<std::string, 10> functionKeyText_{};

  bool mouseReady_ = false;
  int mouseCounter_ = -1;  // the pointer shows at 0
  int mouseColumn_ = 1;
  int mouseRow_ = 1;
  int mouseButtons_ = 0;
  int mousePressedSincePoll_ = 0;
  int mousePage_ = 0;
  int mouseScreenMask_ = 0xFFFF;
  int mouseCursorMask_ = 0x7700;

  // The date the last DateText gave, and when (monotonic seconds).
  struct DateShown {
    int year, month, day;
    double at;
  };
  std::optional<DateShown> dateShown_;

  std::optional<Page> presented_;
  int presentedBorder_ = -1;
  int presentedCursorRow_ = -1;
  int presentedCursorColumn_ = -1;
};

}  // namespace quorv
