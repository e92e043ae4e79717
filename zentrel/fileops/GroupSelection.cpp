// Marking files of the active pane for one group copy or group erase.
#include "zentrel/fileops/GroupSelection.h"
#include "zentrel/shell/GroupSelectionState.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PopupBox.h"

namespace quorv::zentrel {

// Marks is indexed by pane entry index and sized to the pane count plus 23 spare slots, all empty;
// MarkCount stays 0 until FinishGroupSelection counts.
Next StartGroupSelection(Zentrel& z) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  s.Marks.assign(static_cast<std::size_t>(ActivePaneRef(s).Count) + 23, std::string());
  s.MarkCount = 0;
  z.MouseHide();
  DrawGroupItem(z, s.AccentColor);
  z.MouseShow();
  return Next::RedrawHighlight;
}

// Choosing the same entry again unmarks it; directories and blank rows are never marked.
Next ToggleMark(Zentrel& z) {
  ZentrelState& s = z.s;
  const PaneEntry& entry = EntryAt(s, s.ActivePane, s.CurIndex);
  const auto index = static_cast<std::size_t>(s.CurIndex);
  // An index past the end grows Marks, so a mark never writes out of range.
  if (index >= s.Marks.size()) s.Marks.resize(index + 1);
  if (s.Marks[index] == entry) {
    s.Marks[index].clear();
  } else if (!IsDirectory(entry) && !IsBlank(entry)) {
    s.Marks[index] = entry;
  }
  ShortPause(z, 0.3);
  return Next::RedrawHighlight;
}

Next FinishGroupSelection(Zentrel& z) {
  ZentrelState& s = z.s;
  z.MouseHide();
  DrawGroupItem(z, s.KeyBarBack);
  z.MouseShow();

  // Pack the marked records to 1..MarkCount, in pane order.
  const int n = std::min(ActivePaneRef(s).Count, static_cast<int>(s.Marks.size()) - 1);
  int k = 0;
  // Marks at 2 and 5 move to 1 and 2 and their old slots are cleared, giving MarkCount 2.
  for (int i = 1; i <= n; ++i) {
    if (s.Marks[i].empty()) continue;
    ++k;
    if (k != i) {
      s.Marks[k] = std::move(s.Marks[i]);
      s.Marks[i].clear();
    }
  }
  s.MarkCount = k;

  ShortPause(z, 0.3);
  // With no marks the group mode ends and nothing is copied or erased.
  if (s.MarkCount > 0) return s.GroupMode == GroupMode::Copy ? Next::CopyFile : Next::EraseFile;
  s.GroupMode = GroupMode::None;
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
