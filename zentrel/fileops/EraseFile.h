#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// F5: the highlighted file, or (group mode 2) the marked files, one ERASE
// command line per file.
Next EraseFile(Zentrel& z);

}  // namespace quorv::zentrel
