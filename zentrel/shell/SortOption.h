#pragma once

#include "zentrel/shell/Zentrel.h"

// F10: sorting the panes on or off, kept in SORTOPT.DAT.
namespace quorv::zentrel {

Next ToggleSort(Zentrel& z);

}  // namespace quorv::zentrel
