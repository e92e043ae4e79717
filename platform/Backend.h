#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/InputEvent.h"
#include "platform/Page.h"

namespace quorv {

// Local date and time of day, as the PC clock gives them.
struct LocalClock {
  int year = 1980;
  int month = 1;
  int day = 1;
  double secondsSinceMidnight = 0;
};

// Thrown by a backend when the program waits for input that will never come
// (the scripted input is used up). Tests catch it and inspect the result.
struct ScriptEnded {};

// The one thing that differs between a real terminal and a test: where the
// visible page goes, where input and time come from, and how the program hands
// the terminal to someone else. One backend per process.
class Backend {
 public:
  virtual ~Backend() = default;

  // Show this page (with the pointer cell already marked) and the border colour.
  // Cursor row and column are 1-based; a hidden cursor is {0, 0}.
  virtual void Present(const Page& page, int border, int cursorRow, int cursorColumn) = 0;

  // The next key or mouse event, waiting at most maxSeconds for it (0: just look).
  // Returns nothing when the time ran out.
  virtual std::optional<InputEvent> Wait(double maxSeconds) = 0;

  // Let time pass without reading input; input that arrives meanwhile stays queued.
  virtual void Pause(double seconds) = 0;

  // A clock that never goes back, in seconds.
  virtual double Monotonic() = 0;
  virtual LocalClock Now() = 0;

  // Whether a pointing device can report to the program.
  virtual bool HasMouse() = 0;

  virtual void Sound(int hertz, double seconds) = 0;

  // Around a shell or a child program that needs the terminal.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace quorv
