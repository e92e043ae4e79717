#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// F3: renames (or moves) the highlighted entry to the name typed in the dialog.
Next RenameEntry(Zentrel& z);

}  // namespace quorv::zentrel
