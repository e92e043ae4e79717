#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// Runs the file manager from start-up until it ends; returns the exit status.
int Run(Zentrel& z);

// Runs one step; a failure in it goes to the handler in force (running out of
// memory as error 7). Names the next step. Run and the tests' step runners
// both go through here.
Next RunOne(Zentrel& z, Next next);

// Runs one step and names the next; a failure passes to the caller.
Next Step(Zentrel& z, Next next);

// The handler in force takes a failure and names where to go on.
Next HandleError(Zentrel& z, int errorNumber);

// The names of the steps and handlers as the code spells them ("ListPane"),
// for traces and failing tests.
std::string_view Name(Next next);
std::string_view Name(Handler handler);

}  // namespace quorv::zentrel
