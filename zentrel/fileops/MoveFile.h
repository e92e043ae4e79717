#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// F4: COPY into the other pane's directory, then ERASE of the source once the
// destination holds a complete copy.
Next MoveFile(Zentrel& z);
// The move dialog and the move itself, entered right after the destination probe.
Next MoveAfterProbe(Zentrel& z);

}  // namespace quorv::zentrel
