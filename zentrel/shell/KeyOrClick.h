#pragma once

#include <optional>
#include <string>

#include "platform/Console.h"
#include "zentrel/shell/Zentrel.h"

// Waiting for what the user does next in a box or a full-screen page.
namespace quorv::zentrel {

// A key, or a press of the left or right button with the cell under the pointer.
struct KeyOrClick {
  std::string key;  // "" for a click
  int buttons = 0;  // kLeftButton and kRightButton bits of a click
  int row = 0;
  int column = 0;

  bool IsClick() const { return key.empty(); }
};

// One look: the key that waits or, when none waits and a mouse is present, a
// button that is down (or went down since the last look). Nothing otherwise.
std::optional<KeyOrClick> PollKeyOrClick(Zentrel& z);

// Waits until decide turns a key or a click into a result (a std::optional),
// and returns that result. A key decide passes over is followed at once by the
// next look (more keys may wait); a click it passes over by a wait for new
// input, at most whileHeld seconds (a box that acts while a button is held
// looks again soon). With nothing to look at the wait is idle.
template <typename Decide>
auto AwaitKeyOrClick(Zentrel& z, Decide decide, double whileHeld = Console::kForever) {
  for (;;) {
    const std::optional<KeyOrClick> input = PollKeyOrClick(z);
    if (input) {
      if (auto result = decide(*input)) return *result;
      if (!input->IsClick()) continue;
    }
    z.console.WaitForInput(input ? whileHeld : Console::kForever);
  }
}

// Reads keys until one comes, leaving the mouse alone; idles meanwhile.
std::string NextKey(Zentrel& z);

}  // namespace quorv::zentrel
