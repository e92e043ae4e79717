#pragma once

#include <string_view>

namespace quorv {

// Writes the line that explains why a program ends ("Run PREVA.EXE to install
// Trevalline Plus.") once the program has given the terminal back, so that it
// stays on the terminal's own screen instead of going with the full screen:
// to standard error, and to standard output as well when that is a terminal
// and standard error is not (the user sees it either way).
void WriteLeavingMessage(std::string_view message);

}  // namespace quorv
