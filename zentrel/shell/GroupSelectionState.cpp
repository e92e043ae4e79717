/*
 * Paints the running group selection's row-25 legend item and clears its state. DropGroupSelection
 * repaints that item on the key-bar background before EndGroupSelection drops the mode and the
 * marks.
 */
#include "zentrel/shell/GroupSelectionState.h"

namespace quorv::zentrel {

void DrawGroupItem(Zentrel& z, int background) {
  const bool copying = z.s.GroupMode == GroupMode::Copy;
  z.WriteAt(25, copying ? 28 : 45, copying ? "ALT F2" : "ALT F5", 5, background);
  z.screen.SetColor(1, background);
  z.screen.Write(copying ? "Group Copy" : "Group Erase");
}

void EndGroupSelection(ZentrelState& s) {
  s.GroupMode = GroupMode::None;
  s.MarkCount = 0;
  // Marks is left holding three empty strings rather than emptied.
  s.Marks = std::vector<std::string>(3);
}

bool DropGroupSelection(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.GroupMode == GroupMode::None) return false;
  z.MouseHide();
  DrawGroupItem(z, s.KeyBarBack);
  z.MouseShow();
  EndGroupSelection(s);
  return true;
}

}  // namespace quorv::zentrel
