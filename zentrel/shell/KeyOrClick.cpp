/*
 * Reads the user's next input for boxes and pages. A waiting key always comes before the mouse,
 * and only left or right button presses count as clicks. NextKey waits on keys alone.
 */
#include "zentrel/shell/KeyOrClick.h"

#include "platform/InputEvent.h"

namespace quorv::zentrel {

std::optional<KeyOrClick> PollKeyOrClick(Zentrel& z) {
  std::string key = z.console.ReadKey();
  if (!key.empty()) return KeyOrClick{std::move(key)};
  if (!z.s.MousePresent) return std::nullopt;
  const MouseStatus m = z.console.MouseState();
  const int buttons = m.buttons & (kLeftButton | kRightButton);
  if (buttons == 0) return std::nullopt;
  // The row comes from the pointer's y and the column from its x.
  return KeyOrClick{{}, buttons, MouseCellOf(m.y), MouseCellOf(m.x)};
}

std::string NextKey(Zentrel& z) {
  for (;;) {
    std::string key = z.console.ReadKey();
    if (!key.empty()) return key;
    z.console.WaitForInput();
  }
}

}  // namespace quorv::zentrel
