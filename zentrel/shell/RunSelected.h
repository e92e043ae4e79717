#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zentrel/shell/Zentrel.h"

// Enter on a program file: EXECFILE.BAT and the batch runner.
namespace quorv::zentrel {

// Enter on a program file: writes \QUORV\EXECFILE.BAT for the highlighted
// entry of the active pane and hands over to the batch runner SALVORN.
Next RunSelected(Zentrel& z);

Next RunSelectedFailed(Zentrel& z);

// The lines of EXECFILE.BAT that run the file `record` of `directory` (a pane's
// listed path): the drive when it is A: to E:, the CHDIR into the directory,
// and the program with the end-of-file mark (code 26) after its name.
std::vector<std::string> ExecFileLines(std::string_view record, std::string_view directory);

}  // namespace quorv::zentrel
