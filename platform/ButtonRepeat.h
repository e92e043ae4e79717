#pragma once

namespace quorv {

// The typematic of a held mouse button, as the keyboard has one: the button
// acts once when it goes down, again only after a first delay, then at the
// repeat pace for as long as it stays down. So an ordinary click acts once,
// and holding the button goes on acting.
class ButtonRepeat {
 public:
  static constexpr double kFirstDelay = 0.4;  // seconds, as the keyboard's
  static constexpr double kPace = 0.05;       // between repeats

  // Whether the button, seen down (or up) at the monotonic time `now`, acts now.
  bool Acts(bool down, double now);
  // Seconds from `now` until a button still down acts again.
  double UntilNext(double now) const;

 private:
  double Due() const;  // when a button still down acts again

  bool down_ = false;
  bool repeating_ = false;
  double last_ = 0;  // when it last acted
};

}  // namespace quorv
