#pragma once

#include "zentrel/shell/Zentrel.h"

// The highlight bar and moving it: keys, pages, panes, entering a directory.
namespace quorv::zentrel {

Next RedrawHighlight(Zentrel& z);

Next AfterHighlight(Zentrel& z);

Next SwitchPane(Zentrel& z);

Next EnterEntry(Zentrel& z);

Next ReloadPane(Zentrel& z, PaneSide side);

Next PageDown(Zentrel& z);

Next PageUp(Zentrel& z);

Next NextEntry(Zentrel& z);

Next PreviousEntry(Zentrel& z);

Next FirstEntry(Zentrel& z);

Next LastEntry(Zentrel& z);

Next ToLeftPane(Zentrel& z);

Next ToRightPane(Zentrel& z);

// Whether the active pane's record at index is marked in a group selection.
bool IsMarked(const ZentrelState& s, int index);

// The record at index of a pane, or a blank one past the end.
const PaneEntry& EntryAt(const ZentrelState& s, PaneSide side, int index);

}  // namespace quorv::zentrel
