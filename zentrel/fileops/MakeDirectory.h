#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// F7: makes the directory typed in the dialog, in the active pane's directory
// unless the name says otherwise.
Next MakeDirectory(Zentrel& z);

}  // namespace quorv::zentrel
