#include "zentrel/viewer/ViewActions.h"

#include "platform/InputEvent.h"
#include "zentrel/shell/KeyOrClick.h"

namespace quorv::zentrel {
namespace {

const std::string kF1(1, static_cast<char>(169));
constexpr double kHeldButtonPace = ButtonRepeat::kPace;

}  // namespace

ViewAction AwaitViewAction(Zentrel& z, bool printable) {
  for (;;) {
    const std::string key = z.console.ReadKey();
    if (key == " ") return ViewAction::More;
    if (key == "\x1b") return ViewAction::Leave;
    if (printable && key == kF1) return ViewAction::Print;
    if (!key.empty()) continue;
    double wait = Console::kForever;
    if (z.s.MousePresent) {
      const int buttons = z.console.MouseState().buttons;
      const double now = z.console.backend().Monotonic();
      // The left button gives a line as it goes down; held, it goes on giving
      // lines after the first delay, at a pace the eye can follow.
      const bool left = (buttons & kLeftButton) != 0;
      if (z.heldButton.Acts(left, now)) return ViewAction::More;
      if (buttons & kRightButton) return ViewAction::Leave;
      if (left) wait = z.heldButton.UntilNext(now);
    }
    z.console.WaitForInput(wait);
  }
}

ViewAction AwaitEndAction(Zentrel& z, bool printable) {
  return AwaitKeyOrClick(
      z,
      [printable](const KeyOrClick& input) -> std::optional<ViewAction> {
        if (printable && input.key == kF1) return ViewAction::Print;
        if (input.key == "\x1b" || (input.buttons & kRightButton)) return ViewAction::Leave;
        return std::nullopt;
      },
      kHeldButtonPace);
}

}  // namespace quorv::zentrel
