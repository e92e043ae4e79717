#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// Runs the file manager from start-up until it ends; returns the exit status.
int Run(Zentrel& z);

// Runs one step and names the next.
Next Step(Zentrel& z, Next next);

// The handler in force takes a failure and names where to go on.
Next HandleError(Zentrel& z, int errorNumber);

}  // namespace quorv::zentrel
