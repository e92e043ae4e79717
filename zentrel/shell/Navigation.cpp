/*
 * Moves and draws the highlight bar over a pane's records. Movement commands change CurIndex and
 * CurRow and return RedrawHighlight, which unpaints the bar at the Prev position and paints it at
 * the new one, or calls Scroll when the row has left rows 4-22. HighlightCurrent records the drawn
 * position, and AfterHighlight draws the mouse labels before the main loop resumes.
 */
#include "zentrel/shell/Navigation.h"

#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/PopupBox.h"

namespace quorv::zentrel {
namespace {

// Rows 4-22 show 19 records; row 3 holds the path and row 23 the count line.
constexpr int kTopRow = 4;
constexpr int kBottomRow = 22;
constexpr int kMiddleRow = 13;

// The bar is 14 on 4, or the accent colour on 9 for a marked record; off the bar a marked record
// is 1 on the accent colour, and any other is 3 on 0.
void DrawEntry(Zentrel& z, int row, int column, int index, bool highlighted) {
  const ZentrelState& s = z.s;
  const bool marked = IsMarked(s, index);
  int fg = 3, bg = 0;
  if (highlighted) {
    fg = marked ? s.AccentColor : 14;
    bg = marked ? 9 : 4;
  } else if (marked) {
    fg = 1;
    bg = s.AccentColor;
  }
  z.WriteAt(row, column, ShownTextOf(EntryAt(s, s.ActivePane, index)), fg, bg);
}

void RememberPosition(ZentrelState& s) {
  PaneRef pane = ActivePaneRef(s);
  pane.SavedIndex = s.CurIndex;
  pane.SavedRow = s.CurRow;
}

// The bar drawn on the current entry, which is the one it leaves next time.
Next HighlightCurrent(Zentrel& z) {
  ZentrelState& s = z.s;
  // RedrawHighlight unpaints this Prev position at the next move, and RememberPosition lets
  // SwitchPane come back to it.
  s.PrevRow = s.CurRow;
  s.PrevCol = s.CurCol;
  s.PrevIndex = s.CurIndex;
  DrawEntry(z, s.CurRow, s.CurCol, s.CurIndex, true);
  RememberPosition(s);
  return Next::AfterHighlight;
}

// Redraws the active pane's window around the highlight after a move off its rows.
Next Scroll(Zentrel& z) {
  ZentrelState& s = z.s;
  z.MouseHide();
  const int n = ActivePaneRef(s).Count;
  int first, last;
  // An index of 10 or more is centred on row 13 with nine records on each side, so index 25 shows
  // records 16-34. Past the end of a short list the bar goes on the last record. Any other index
  // below 10 shows record 1 onward with the bar on record 1.
  if (n < s.CurIndex && n < 10) {
    s.CurIndex = n;
    s.CurRow = n + 3;
    first = 1;
    last = n;
  } else {
    if (n < s.CurIndex) s.CurIndex = n;
    if (s.CurIndex >= 10) {
      first = s.CurIndex - 9;
      last = s.CurIndex + 9;
      s.CurRow = kMiddleRow;
    } else {
      s.CurIndex = 1;
      first = 1;
      last = 19;
      s.CurRow = kTopRow;
    }
  }
  const int c = s.CurCol;
  z.screen.SetColor(3, 0);
  for (int row = kTopRow; row <= kBottomRow; ++row) {
    z.screen.Locate(row, c);
    z.screen.Write(std::string(kShownWidth, ' '));
  }
  for (int index = first, row = kTopRow; index <= last && row <= kBottomRow; ++index, ++row)
    DrawEntry(z, row, c, index, false);
  return HighlightCurrent(z);
}

}  // namespace

// A negative index, or one past the vector, gives the shared blank record instead of failing.
const PaneEntry& EntryAt(const ZentrelState& s, PaneSide side, int index) {
  static const PaneEntry kBlank = BlankEntry();
  const auto& entries = side == PaneSide::Right ? s.RightEntries : s.LeftEntries;
  return index >= 0 && static_cast<std::size_t>(index) < entries.size() ? entries[index] : kBlank;
}

// A mark is a copy of the record, so it counts only while that same record sits at the same index
// of the active pane.
bool IsMarked(const ZentrelState& s, int index) {
  return s.GroupMode != GroupMode::None && index >= 0 &&
         static_cast<std::size_t>(index) < s.Marks.size() &&
         s.Marks[index] == EntryAt(s, s.ActivePane, index);
}

Next RedrawHighlight(Zentrel& z) {
  ZentrelState& s = z.s;
  z.console.FlushKeys();
  z.MouseHide();
  // A move onto row 23 or row 3 redraws the whole window instead.
  if (s.CurRow == 23 || s.CurRow == 3) return Scroll(z);
  DrawEntry(z, s.PrevRow, s.PrevCol, s.PrevIndex, false);
  return HighlightCurrent(z);
}

Next AfterHighlight(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.MousePresent) {
    z.WriteAt(24, 31, " PG UP ", 7, 0);
    z.WriteAt(24, 44, " PG DN ", 7, 0);
    z.WriteAt(24, 6, " HOME ", 7, 0);
    z.WriteAt(24, 70, " END ", 7, 0);
    if (s.GroupMode != GroupMode::None && s.MouseUsed) ShortPause(z, 0.2);
    z.MouseShow(3);
  }
  z.handler = Handler::ReportError;
  s.ListingBusy = false;
  return Next::MainLoop;
}

Next SwitchPane(Zentrel& z) {
  ZentrelState& s = z.s;
  z.MouseHide();
  // The caller has already switched ActivePane and CurCol, so the pane being left is the other one
  // and Prev still holds its bar.
  const PaneSide oldPane = Other(s.ActivePane);
  PaneRef now = ActivePaneRef(s);
  s.CurIndex = now.SavedIndex;
  s.CurRow = now.SavedRow;
  // A pane with a blank first record is empty and has no bar. Plain colours suffice because
  // ToLeftPane and ToRightPane refuse to switch in group mode.
  if (!IsBlank(EntryAt(s, oldPane, 1))) {
    z.WriteAt(s.PrevRow, Pane(s, oldPane).FirstColumn,
              ShownTextOf(EntryAt(s, oldPane, s.PrevIndex)), 3, 0);
  }
  s.PrevRow = s.CurRow;
  s.PrevCol = s.CurCol;
  s.PrevIndex = s.CurIndex;
  if (!IsBlank(EntryAt(s, s.ActivePane, 1)))
    z.WriteAt(s.CurRow, s.CurCol, ShownTextOf(EntryAt(s, s.ActivePane, s.CurIndex)), 14, 4);
  z.MouseShow();
  return Next::MainLoop;
}

Next EnterEntry(Zentrel& z) {
  ZentrelState& s = z.s;
  PaneRef pane = ActivePaneRef(s);
  const PaneEntry record = EntryAt(s, s.ActivePane, s.CurIndex);
  const std::string type = FileTypeOf(record);
  if (type == "EXE" || type == "BAT" || type == "COM")
    return Next::RunSelected;  // the batch runner takes over
  if (!IsDirectory(record)) return Next::MainLoop;
  std::string path = TrimRight(pane.Path);
  if (!IsParentEntry(record)) {
    pane.Path = JoinPath(path, DirectoryNameOf(record));
  } else {
    const auto p = path.rfind('\\');
    // C:\A\B becomes C:\A; C:\A becomes C:\.
    pane.Path =
        (p != std::string::npos && p + 1 >= 4) ? path.substr(0, p) : path.substr(0, 2) + "\\";
  }
  return ReloadPane(z, s.ActivePane);
}

Next ReloadPane(Zentrel& z, PaneSide side) {
  ZentrelState& s = z.s;
  z.MouseHide();
  z.screen.SetColor(3, 0);
  const int c = Pane(s, side).FirstColumn;
  for (int row = 3; row <= 23; ++row) {
    z.screen.Locate(row, c);
    z.screen.Write(std::string(kShownWidth, ' '));
  }
  // LoadOnlyOne keeps ListPane from going on to the right pane after relisting the left.
  if (side == PaneSide::Left) s.LoadOnlyOne = true;
  s.LoadPane = side;
  return Next::ListPane;
}

Next NextEntry(Zentrel& z) {
  ZentrelState& s = z.s;
  if (!(ActivePaneRef(s).Count > s.CurIndex)) return Next::MainLoop;
  ++s.CurRow;
  ++s.CurIndex;
  return Next::RedrawHighlight;
}

Next PreviousEntry(Zentrel& z) {
  ZentrelState& s = z.s;
  if (!(s.CurIndex > 1)) return Next::MainLoop;
  --s.CurRow;
  --s.CurIndex;
  return Next::RedrawHighlight;
}

// Row 23 forces Scroll, which clamps an index past Count to the last record.
Next PageDown(Zentrel& z) {
  ZentrelState& s = z.s;
  const int n = ActivePaneRef(s).Count;
  if (n == 0 || n == s.CurIndex) return Next::MainLoop;
  s.CurRow = 23;
  s.CurIndex += 9;
  return Next::RedrawHighlight;
}

Next PageUp(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.CurIndex == 1) return Next::MainLoop;
  s.CurRow = 3;
  // The index may drop below 1; Scroll puts it back on record 1.
  s.CurIndex -= 9;
  return Next::RedrawHighlight;
}

Next LastEntry(Zentrel& z) {
  ZentrelState& s = z.s;
  const int n = ActivePaneRef(s).Count;
  if (n == s.CurIndex) return Next::MainLoop;
  // This sets one past the end on row 23, and Scroll clamps it to Count. With 30 records the
  // window shows 21-39 with the bar on row 13; with 7 records the bar goes on row 10.
  s.CurIndex = n + 1;
  s.CurRow = 23;
  return Next::RedrawHighlight;
}

Next FirstEntry(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.CurIndex == 1) return Next::MainLoop;
  s.CurIndex = 1;
  s.CurRow = 3;
  return Next::RedrawHighlight;
}

Next ToLeftPane(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.ActivePane != PaneSide::Right || s.GroupMode != GroupMode::None) return Next::MainLoop;
  s.ActivePane = PaneSide::Left;
  s.CurCol = 1;
  return SwitchPane(z);
}

Next ToRightPane(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.ActivePane != PaneSide::Left || s.GroupMode != GroupMode::None) return Next::MainLoop;
  s.ActivePane = PaneSide::Right;
  s.CurCol = 42;
  return SwitchPane(z);
}

}  // namespace quorv::zentrel
