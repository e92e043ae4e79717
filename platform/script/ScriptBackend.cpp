/*
 * Moves the virtual clock forward: Wait pops scripted entries in time order and advances now_ to
 * each one, or by the whole wait when the next entry lies beyond it.
 */
#include "platform/script/ScriptBackend.h"

#include <algorithm>
#include <cmath>

namespace quorv {

ScriptBackend& ScriptBackend::At(double seconds, InputEvent event) {
  // Raising to last_ keeps the queue sorted: At(2) after an entry at 3 is queued at 3.
  last_ = std::max(seconds, last_);
  script_.push_back(Entry{last_, std::move(event)});
  return *this;
}

ScriptBackend& ScriptBackend::Type(std::string_view text) {
  for (char ch : text) Key(static_cast<std::uint8_t>(ch));
  return *this;
}

ScriptBackend& ScriptBackend::Idle(double seconds) {
  last_ = LastTime() + seconds;
  script_.push_back(Entry{last_, std::nullopt});
  return *this;
}

void ScriptBackend::Present(const Page& page, int border, int, int) {
  presented_ = page;
  border_ = border;
  ++presentCount_;
  if (watcher_) watcher_(page);
}

std::optional<InputEvent> ScriptBackend::Wait(double maxSeconds) {
  if (maxSeconds > 0) {
    idlePolls_ = 0;
  } else if (++idlePolls_ > kBusyPollLimit) {
    throw BusyPolling();
  }
  if (script_.empty()) {
    if (maxSeconds > 0) throw ScriptEnded{};
    return std::nullopt;  // a mere look at the keyboard
  }
  const Entry& next = script_.front();
  // Example: with now_ at 1, a 0.5 s wait and the next entry at 2, the clock ends at 1.5 and
  // nothing arrives.
  if (next.at > now_ + maxSeconds) {
    now_ += maxSeconds;
    return std::nullopt;
  }
  idlePolls_ = 0;
  now_ = std::max(now_, next.at);
  std::optional<InputEvent> event = next.event;
  script_.pop_front();
  return event;
}

LocalClock ScriptBackend::Now() {
  // Days roll over at midnight; the date is only needed to the day.
  LocalClock clock = start_;
  const double t = start_.secondsSinceMidnight + now_;
  // Example: a start of 82800 s plus 7200 s gives t = 90000, which is one day and 3600 s past
  // midnight.
  const double days = std::floor(t / 86400.0);
  clock.secondsSinceMidnight = t - days * 86400.0;
  clock.day += static_cast<int>(days);  // good enough for scripts that span a midnight
  return clock;
}

}  // namespace quorv
