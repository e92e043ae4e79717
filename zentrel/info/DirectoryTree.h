#pragma once

#include "zentrel/shell/Zentrel.h"

// Tab: the box that lists every directory of the active pane's drive and loads
// the chosen one into the pane.
namespace quorv::zentrel {

Next DirectoryTree(Zentrel& z);
// Takes a failure from the opening up to the list being shown.
Next DirectoryTreeFailed(Zentrel& z, int errorNumber);

}  // namespace quorv::zentrel
