#pragma once

#include "zentrel/shell/Zentrel.h"

// The legend item and the end of a group selection, shared by the commands
// that run one and by the error report, which ends one.
namespace quorv::zentrel {

// The legend item of the running selection on row 25, on the given background.
void DrawGroupItem(Zentrel& z, int background);

// Ends a group selection: GroupMode None and the marks released.
void EndGroupSelection(ZentrelState& s);

// Ends a running selection (after an error box): its legend item back to
// normal, GroupMode None, the marks released. The pane still shows the marks
// until its list is drawn again. False when no selection was running.
bool DropGroupSelection(Zentrel& z);

}  // namespace quorv::zentrel
