#pragma once

#include "zentrel/shell/Zentrel.h"

// Esc: the exit menu, and starting the suite again after a failed hand-over.
namespace quorv::zentrel {

// Esc: the suite's other programs, back to the main screen, or out to DOS.
Next ExitMenu(Zentrel& z);

// The handlers in force while a hand-over is tried.
Next RestartAfterHandOver(Zentrel& z);

}  // namespace quorv::zentrel
