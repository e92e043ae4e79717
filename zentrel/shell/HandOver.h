#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zentrel/shell/Zentrel.h"

// Leaving the main screen for something else: the exit menu, the DOS shell,
// running a program through the batch runner, and the help pages.
namespace quorv::zentrel {

// Esc: the suite's other programs, back to the main screen, or out to DOS.
Next ExitMenu(Zentrel& z);
// F9: an interactive command prompt, then the main screen built again.
Next DosShell(Zentrel& z);
// Enter on a program file: writes \QUORV\EXECFILE.BAT for the highlighted
// entry of the active pane and hands over to the batch runner SALVORN.
Next RunSelected(Zentrel& z);
// F1: the two help pages.
Next ShowHelp(Zentrel& z);

// The handlers in force while a hand-over is tried.
Next RestartAfterHandOver(Zentrel& z);
Next RunSelectedFailed(Zentrel& z);

// The lines of EXECFILE.BAT that run the file `record` of `directory` (a pane's
// listed path): the drive when it is A: to E:, the CHDIR into the directory,
// and the program with the end-of-file mark (code 26) after its name.
std::vector<std::string> ExecFileLines(std::string_view record, std::string_view directory);

// The variable through which a program Zentrel hands over to finds it again.
inline constexpr const char* kZentrelVariable = "QUORV_ZENTREL";

// Ends the file manager and starts the program at a DOS path in its place;
// QUORV_ZENTREL names this program's executable for the way back (unless it
// already names one). Throws DosError when the program cannot be started.
[[noreturn]] void HandOver(Zentrel& z, std::string_view path);

}  // namespace quorv::zentrel
