#pragma once

#include "zentrel/shell/Zentrel.h"

// F1: the help pages.
namespace quorv::zentrel {

// F1: the two help pages.
Next ShowHelp(Zentrel& z);

}  // namespace quorv::zentrel
