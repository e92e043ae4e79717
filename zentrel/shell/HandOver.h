#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

// Handing the terminal over to another program in the file manager's place.
namespace quorv::zentrel {

// The variable through which a program Zentrel hands over to finds it again.
inline constexpr const char* kZentrelVariable = "QUORV_ZENTREL";

// Ends the file manager and starts the program at a DOS path in its place;
// QUORV_ZENTREL names this program's executable for the way back (unless it
// already names one). Throws DosError when the program cannot be started.
[[noreturn]] void HandOver(Zentrel& z, std::string_view path);

}  // namespace quorv::zentrel
