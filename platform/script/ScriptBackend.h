#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace quorv {

// A backend for tests: input is a list of events at virtual times, and the clock
// is virtual too. It advances only while the program waits, so a 5-second pause
// costs nothing. When the program waits for input and the script is used up,
// Wait throws ScriptEnded. What the program presents and plays is recorded.
// A program that keeps looking for input without ever waiting (a loop that
// would burn the processor on a real terminal) gets BusyPolling thrown; it is
// no logic_error, which a program may catch as its own slip.
struct BusyPolling : std::runtime_error {
  BusyPolling() : std::runtime_error("the program polls for input without ever waiting") {}
};

class ScriptBackend : public Backend {
 public:
  // Looks at the keyboard in a row, with nothing arriving and no wait between,
  // after which a program counts as busy polling.
  static constexpr int kBusyPollLimit = 100000;

  // An event at a virtual time (seconds after the start); an entry without an
  // event only lets time pass up to that moment.
  struct Entry {
    double at = 0;
    std::optional<InputEvent> event;
  };

  explicit ScriptBackend(LocalClock start = {2026, 12, 12, 9 * 3600.0}) : start_(start) {}

  // Queues an event at a time; times earlier than the previous entry are
  // raised to it.
  ScriptBackend& At(double seconds, InputEvent event);
  // Queue events a typing gap after the previous one, as a person types them,
  // so that each arrives only when the program has dealt with the one before.
  ScriptBackend& Key(std::uint8_t ch) { return At(NextTime(), KeyEvent{ch, 0}); }
  ScriptBackend& Extended(std::uint8_t scan) { return At(NextTime(), KeyEvent{0, scan}); }
  ScriptBackend& Type(std::string_view text);
  ScriptBackend& Mouse(int column, int row, int buttons) {
    return At(NextTime(), MouseEvent{column, row, buttons});
  }
  // The time of the last queued entry (or now, when none is queued).
  double LastTime() const { return script_.empty() ? std::max(now_, last_) : last_; }
  static constexpr double kTypingGap = 0.05;
  ScriptBackend& Idle(double seconds);  // lets time pass before the next event
  bool Exhausted() const { return script_.empty(); }
  void SetHasMouse(bool hasMouse) { hasMouse_ = hasMouse; }
  // Called with every page presented: for a test that looks at what was shown
  // only for a while (an error box that a key or its timeout takes away).
  void SetPresentWatcher(std::function<void(const Page&)> watcher) {
    watcher_ = std::move(watcher);
  }

  void Present(const Page& page, int border, int cursorRow, int cursorColumn) override;
  std::optional<InputEvent> Wait(double maxSeconds) override;
  void Pause(double seconds) override {
    now_ += seconds;
    idlePolls_ = 0;
  }
  double Monotonic() override { return now_; }
  LocalClock Now() override;
  bool HasMouse() override { return hasMouse_; }
  void Sound(int hertz, double seconds) override { sounds_.push_back({hertz, seconds, now_}); }
  void Suspend() override { ++suspends_; }
  void Resume() override { ++resumes_; }

  struct SoundPlayed {
    int hertz;
    double seconds;
    double at;
  };
  const std::vector<SoundPlayed>& sounds() const { return sounds_; }
  const Page& presented() const { return presented_; }
  int presentedBorder() const { return border_; }
  int presentCount() const { return presentCount_; }
  int suspends() const { return suspends_; }
  int resumes() const { return resumes_; }

 private:
  double NextTime() const { return LastTime() + kTypingGap; }

  LocalClock start_;
  double now_ = 0;
  double last_ = 0;
  std::deque<Entry> script_;
  bool hasMouse_ = true;
  Page presented_{};
  int border_ = 0;
  int presentCount_ = 0;
  int idlePolls_ = 0;
  int suspends_ = 0;
  int resumes_ = 0;
  std::vector<SoundPlayed> sounds_;
  std::function<void(const Page&)> watcher_;
};

}  // namespace quorv
