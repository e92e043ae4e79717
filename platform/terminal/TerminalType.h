#pragma once

#include <string>

namespace quorv {

// Empty when curses knows the terminal type and it can place the cursor
// anywhere; otherwise what is wrong with it. Vetting first spares a failed
// newterm (which leaves memory behind).
std::string TerminalTypeProblem(const std::string& term, int fd);

}  // namespace quorv
