#include "platform/InputEvent.h"
#include "zentrel/viewer/Viewer.h"

namespace quorv::zentrel {
namespace {

const std::string kF1(1, static_cast<char>(169));
constexpr double kHeldButtonPace = 0.05;

}  // namespace

ViewAction AwaitViewAction(Zentrel& z, bool printable) {
  for (;;) {
    const std::string key = z.console.ReadKey();
    if (key == " ") return ViewAction::More;
    if (key == "\x1b") return ViewAction::Leave;
    if (printable && key == kF1) return ViewAction::Print;
    if (!key.empty()) continue;
    int buttons = 0;
    if (z.s.MousePresent) {
      buttons = z.console.MouseState().buttons;
      if (buttons & kLeftButton) {
        // A held button goes on giving lines, at a pace the eye can follow.
        z.console.Pause(kHeldButtonPace);
        return ViewAction::More;
      }
      if (buttons & kRightButton) return ViewAction::Leave;
    }
    z.console.WaitForInput(buttons != 0 ? kHeldButtonPace : Console::kForever);
  }
}

ViewAction AwaitEndAction(Zentrel& z, bool printable) {
  for (;;) {
    const std::string key = z.console.ReadKey();
    if (printable && key == kF1) return ViewAction::Print;
    if (key == "\x1b") return ViewAction::Leave;
    if (!key.empty()) continue;
    int buttons = 0;
    if (z.s.MousePresent) {
      buttons = z.console.MouseState().buttons;
      if (buttons & kRightButton) return ViewAction::Leave;
    }
    z.console.WaitForInput(buttons != 0 ? kHeldButtonPace : Console::kForever);
  }
}

}  // namespace quorv::zentrel
