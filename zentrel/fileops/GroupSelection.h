#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// The group selection of the active pane (GroupMode already Copy or Erase).
Next StartGroupSelection(Zentrel& z);
Next ToggleMark(Zentrel& z);
Next FinishGroupSelection(Zentrel& z);

}  // namespace quorv::zentrel
