#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// The group selection of the active pane (GroupMode already 1 or 2).
Next StartGroupSelection(Zentrel& z);
Next ToggleMark(Zentrel& z);
Next FinishGroupSelection(Zentrel& z);
// Ends a running selection (after an error box): its legend item back to
// normal, GroupMode 0, the marks released. The pane still shows the marks
// until its list is drawn again. False when no selection was running.
bool DropGroupSelection(Zentrel& z);

}  // namespace quorv::zentrel
