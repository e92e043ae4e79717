#pragma once

#include "zentrel/shell/Zentrel.h"

// F9: the DOS shell.
namespace quorv::zentrel {

// F9: an interactive command prompt, then the main screen built again.
Next DosShell(Zentrel& z);

}  // namespace quorv::zentrel
