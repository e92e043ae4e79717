#pragma once

#include <optional>

namespace quorv::vorn {

// Waits for one key on the controlling terminal (/dev/tty): VORN's output may
// go through a pipe onto the file manager's screen, and its input may be
// nothing at all, but the keyboard is still there. Esc or Ctrl+C answers
// false (cancel), any other key true; mouse reports are passed over, and keys
// typed before the question do not count. nullopt when there is no terminal.
std::optional<bool> AwaitDiskKey();

}  // namespace quorv::vorn
