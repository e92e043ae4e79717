#pragma once

#include "zentrel/shell/Zentrel.h"

// The steps of the file manager's shell. Each returns where the program goes on.
namespace quorv::zentrel {

// Start-up and the main screen.
Next StartUp(Zentrel& z);
Next StartUpAtAttribCheck(Zentrel& z);
Next DrawMainFrame(Zentrel& z);
Next FullRefresh(Zentrel& z);

// Listing the panes.
Next ListBothPanes(Zentrel& z);
Next ListPane(Zentrel& z);
Next ShowEmptyPane(Zentrel& z);
// 1 when the directory holds a subdirectory, else 0.
int ProbeSubdirectories(Zentrel& z, const std::string& dir);

// Highlight and navigation.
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

// Sorting.
Next ToggleSort(Zentrel& z);

// Pop-up boxes.
void DialogBox(Zentrel& z);
Next ClosePopup(Zentrel& z);
// Column at which a text is centred: 41 - length / 2, halves to even.
int CentredColumn(int length);
// A pause that reads no keys.
void ShortPause(Zentrel& z, double seconds);

}  // namespace quorv::zentrel
