#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// F2: the highlighted file, all files, or (group mode 1) the marked files into
// the other pane's directory, one COPY command line per file.
Next CopyFile(Zentrel& z);
// The copy dialog, entered right after the destination probe.
Next CopyAfterProbe(Zentrel& z);

}  // namespace quorv::zentrel
