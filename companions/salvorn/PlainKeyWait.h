#pragma once

#include <string_view>

namespace quorv::salvorn {

// After a program that had the terminal: writes the prompt on the terminal as
// it is and waits for one key (keys typed earlier do not count), with the
// terminal's modes put back afterwards. Without a terminal it does not wait.
void AwaitKeyOnTerminal(std::string_view prompt);

}  // namespace quorv::salvorn
