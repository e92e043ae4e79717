#include "platform/ButtonRepeat.h"

#include <algorithm>

namespace quorv {

bool ButtonRepeat::Acts(bool down, double now) {
  if (!down) {
    down_ = false;
    return false;
  }
  if (!down_) {  // just pressed
    down_ = true;
    repeating_ = false;
    last_ = now;
    return true;
  }
  if (now < Due()) return false;
  repeating_ = true;
  last_ = now;
  return true;
}

double ButtonRepeat::UntilNext(double now) const {
  return std::max(0.0, Due() - now);
}

double ButtonRepeat::Due() const {
  // A poll woken at the very moment counts as on time, whatever the rounding.
  constexpr double kRounding = 1e-6;
  return last_ + (repeating_ ? kPace : kFirstDelay) - kRounding;
}

}  // namespace quorv
