#pragma once

#include <string>

#include "zentrel/shell/Zentrel.h"

// Listing a pane: the probe, the lister into DIRFILE.DAT, reading it back, sorting and drawing.
namespace quorv::zentrel {

Next ListBothPanes(Zentrel& z);

Next ListPane(Zentrel& z);

Next ShowEmptyPane(Zentrel& z);

// 1 when the directory holds a subdirectory, else 0.
int ProbeSubdirectories(Zentrel& z, const std::string& dir);

}  // namespace quorv::zentrel
