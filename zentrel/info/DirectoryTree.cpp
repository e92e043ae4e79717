/*
 * Shows a box listing every directory of the active pane's drive and, on Enter or a right click on
 * the highlight, loads the chosen one into that pane. DirectoryTree probes the drive, saves the
 * screen to kSavedPage and draws the box. It rebuilds the table held in ZentrelState (TreeList,
 * TreeCount, TreeHeader, TreeDrive) only when TreeBuilt is false or the table belongs to another
 * drive. ShowList then loops on keys and mouse polls, moving a TreeView whose selected index and
 * offset place every highlight. Choose and Close both put the saved screen back.
 */
#include "zentrel/info/DirectoryTree.h"

#include <cmath>

#include "platform/Console.h"
#include "platform/InputEvent.h"
#include "platform/dos/DosError.h"
#include "zentrel/info/TreeTable.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/DoubleFrame.h"

#include "zentrel/shell/ErrorReport.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

using tree::TreeMove;
using tree::TreeView;

// The list fills rows 5 to 23, nineteen rows, from column 23.
constexpr int kListColumn = 23;
constexpr int kFirstListRow = 5;
constexpr int kLastListRow = 23;

// Accent on background 9: the box's colours, put back after each highlight and mouse mark.
void SetBoxColours(Zentrel& z) {
  z.screen.SetColor(z.s.AccentColor, 9);
}

void DrawBox(Zentrel& z) {
  Screen& sc = z.screen;
  constexpr FrameLines kFrame{2, 18, 24, 65};
  BlankInside(sc, kFrame);
  DrawDoubleFrame(sc, kFrame);
  // The line under the header, joined to the sides.
  sc.Locate(4, 19);
  sc.Write(std::string(46, static_cast<char>(205)));
  sc.Locate(4, 18);
  sc.Write("\xCC");
  sc.Locate(4, 65);
  sc.Write("\xB9");
  // The marks are drawn only with a mouse; their cells are the ones MouseAction reads as down
  // (23,65), up (5,65) and close (3,18).
  if (z.s.MousePresent) {
    z.WriteAt(23, 65, "\x19", 0, z.s.AccentColor);
    z.WriteAt(5, 65, "\x18", 0, z.s.AccentColor);
    z.WriteAt(3, 18, "\x04", 0, z.s.AccentColor);
    // The marks were drawn inverted, so the box's colours are set again for what follows.
    SetBoxColours(z);
  }
}

// Indices outside TreeList give an empty string instead of failing; WriteListFrom skips it and a
// highlight writes nothing.
const std::string& EntryOf(const ZentrelState& s, int index) {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return index >= 0 && static_cast<std::size_t>(index) < s.TreeList.size()
             ? s.TreeList[static_cast<std::size_t>(index)]
             : kNone;
}

std::string_view Shown(const std::string& entry) {
  // Cuts an entry to tree::kShownLength; a shorter entry comes back whole.
  return std::string_view(entry).substr(0, tree::kShownLength);
}

void WriteListFrom(Zentrel& z, int first) {
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    // first is the index shown on row 5: with first 20, row 7 shows entry 22.
    const std::string& entry = EntryOf(z.s, first + row - kFirstListRow);
    // Rows past the end are left as they are; before a page redraw ClearList has already blanked
    // them.
    if (entry.empty()) continue;
    z.screen.Locate(row, kListColumn);
    z.screen.Write(Shown(entry));
  }
}

void ClearList(Zentrel& z) {
  for (int row = kFirstListRow; row <= kLastListRow; ++row) {
    z.screen.Locate(row, kListColumn);
    z.screen.Write(std::string(tree::kShownLength, ' '));
  }
}

// Walks the drive and keeps the table, label and header.
void BuildTable(Zentrel& z, const std::string& listed) {
  ZentrelState& s = z.s;
  z.screen.Locate(3, 35);
  z.screen.Write("Directory Tree");
  z.screen.Locate(5, 32);
  z.screen.Write("One moment please ...");
  z.console.Present();  // the walk may take a moment: let the box show meanwhile

  // Drive letter and colon of the listed path, compared on later openings to decide whether the
  // table can be reused.
  s.TreeDrive = listed.substr(0, 2);
  const std::string searchDrive = tree::SearchDriveOf(listed, z.link.CurrentDirectory());
  const tree::WalkResult walk = tree::BuildTreeTable(s.TreeList, searchDrive, z.link.dos());
  s.TreeCount = walk.count;
  s.TreeLabel = tree::ShownLabel(walk.label);

  // Clears the title and the waiting message; ShowList writes the header in their place.
  for (int row : {3, 5}) {
    z.screen.Locate(row, 20);
    z.screen.Write(std::string(45, ' '));
  }
  s.TreeHeader = tree::TreeHeader(searchDrive, s.TreeLabel, s.TreeCount);
  s.TreeBuilt = true;
}

void Highlight(Zentrel& z, const TreeView& view) {
  z.screen.SetColor(0, z.s.AccentColor);
  // The highlight row is offset + 4, so offset 1 is the first list row, row 5.
  z.screen.Locate(view.offset + 4, kListColumn);
  z.screen.Write(Shown(EntryOf(z.s, view.selected)));
  z.MouseShow();
}

void Unhighlight(Zentrel& z, const TreeView& view) {
  // The mouse is hidden before the row is rewritten under it; Highlight shows it again.
  z.MouseHide();
  SetBoxColours(z);
  z.screen.Locate(view.offset + 4, kListColumn);
  z.screen.Write(Shown(EntryOf(z.s, view.selected)));
}

// Moves the highlight down or up; false at the ends of the list.
bool Move(Zentrel& z, TreeView& view, bool down) {
  // Entries run from 1 to TreeCount: down stops at TreeCount, up at 1.
  if (down ? view.selected >= z.s.TreeCount : view.selected <= 1) return false;
  Unhighlight(z, view);
  const TreeMove move = down ? tree::MoveDown(view, z.s.TreeCount) : tree::MoveUp(view);
  // Only a move that pages the window redraws the whole list; otherwise ShowList's next Highlight
  // repaints just the new row.
  if (move == TreeMove::Paged) {
    ClearList(z);
    WriteListFrom(z, view.FirstShown());
  }
  return true;
}

Next Choose(Zentrel& z, const TreeView& view) {
  ZentrelState& s = z.s;
  PaneRef pane = ActivePaneRef(s);
  const std::string drive = pane.ListedPath.substr(0, 2);
  const std::string& entry = EntryOf(s, view.selected);
  // The table's ROOT entry stands for the drive's root: on drive C: it gives C:\; any other entry
  // is appended after the backslash.
  const std::string path = drive + "\\" + (entry == "ROOT" ? "" : entry);
  pane.ListedPath = path;
  pane.Path = path;
  s.LoadPane = s.ActivePane;
  s.ChooserDrive = drive;
  z.MouseHide();
  // The screen from before the box comes back first, so the reload draws over it.
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  return ReloadPane(z, s.ActivePane);
}

Next Close(Zentrel& z) {
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetColor(3, 0);
  z.MouseShow();
  return Next::MainLoop;
}

// What a poll asks of ShowList: Wait for more input, Again to repaint the highlight, or Choose or
// Close the box.
enum class Outcome { Wait, Again, Choose, Close };

// What a mouse poll of the list leaves for the next one: whether a left button
// already counts as the right one, and how long to wait for the next poll.
struct MousePoll {
  // Only ever set to true, and ShowList keeps one poll for its whole run, so it stays set once a
  // left press has paused.
  bool leftActsAsRight = false;
  double wait = Console::kForever;
};

// One mouse poll of the list: what it does, and moves the highlight itself.
// Held on an arrow, a button moves the list once as it goes down and again
// only after the typematic's first delay, so an ordinary click moves one entry.
Outcome MouseAction(Zentrel& z, TreeView& view, MousePoll& poll) {
  // A poll that ends without a timed wait must leave the wait unbounded.
  poll.wait = Console::kForever;
  const MouseStatus m = z.console.MouseState();
  const int row = MouseCellOf(m.y);
  const int column = MouseCellOf(m.x);
  const bool left = (m.buttons & kLeftButton) != 0;
  bool right = (m.buttons & kRightButton) != 0;
  const int highlightRow = view.offset + 4;
  // Columns 23 to 62 hold the entries' text.
  const bool onList = column >= kListColumn && column <= 62;

  // A right click elsewhere falls through to the arrow checks below.
  if (right && row == highlightRow && onList) return Outcome::Choose;
  if ((left || right) && row == 3 && column == 18) return Outcome::Close;
  if (left && row >= kFirstListRow && row <= kLastListRow && onList) {
    // A left click moves the highlight to the clicked row without scrolling: with entry 7 on row
    // 9, a click on row 11 makes entry 9 on row 11.
    const int target = view.selected + row - highlightRow;
    // A click on the highlight itself, or on a row below the last entry, does nothing.
    if (row == highlightRow || target > z.s.TreeCount) return Outcome::Wait;
    Unhighlight(z, view);
    view.selected = target;
    view.offset += row - highlightRow;
    return Outcome::Again;
  }
  // The first left press outside the list waits a tenth of a second; from then on it counts as the
  // right button, so a left press on an arrow also scrolls.
  if (left && !poll.leftActsAsRight) {
    ShortPause(z, 0.1);
    poll.leftActsAsRight = true;
  }
  right = right || left;
  // Up is the arrow cell or anywhere on the header line (row 4, columns 18 to 65); down is the
  // arrow cell or the bottom frame line (row 24).
  const bool up = (row == 5 && column == 65) || (row == 4 && column >= 18 && column <= 65);
  const bool down = (row == 23 && column == 65) || (row == 24 && column >= 18 && column <= 65);
  const bool onArrow = right && (up || down);
  const double now = z.console.backend().Monotonic();
  // When this poll does not move, the wait becomes the time until it would, so a held button keeps
  // repeating without new mouse events.
  if (!z.heldButton.Acts(onArrow, now)) {
    if (onArrow) poll.wait = z.heldButton.UntilNext(now);
    return Outcome::Wait;
  }
  if (!Move(z, view, down)) return Outcome::Wait;
  return Outcome::Again;
}

Next ShowList(Zentrel& z) {
  ZentrelState& s = z.s;
  // Centres the header on column 42: a 20-character header starts at 42 - 10 = 32; 21 characters
  // give 31.5, rounded to even, 32.
  const int headerColumn =
      static_cast<int>(std::nearbyint(42 - static_cast<double>(s.TreeHeader.size()) / 2));
  // A header longer than 82 characters would start left of column 1, so it is held at 1.
  z.screen.Locate(3, std::max(1, headerColumn));
  z.screen.Write(s.TreeHeader);
  WriteListFrom(z, 1);
  // Once the list is up, failures go to the common report rather than DirectoryTreeFailed.
  z.handler = Handler::ReportError;
  TreeView view;
  MousePoll poll;
  z.MouseShow();

  for (;;) {
    Highlight(z, view);
    for (bool again = false; !again;) {
      // Reset each pass so only a mouse poll that asks for a timed wait gets one.
      poll.wait = Console::kForever;
      const std::string key = z.console.ReadKey();
      if (key == "\x1b") return Close(z);
      if (key == "\r") return Choose(z, view);
      // Extended keys arrive as a NUL followed by the scan code.
      if (key == std::string{'\0', static_cast<char>(scan::Down)}) {
        again = Move(z, view, true);
      } else if (key == std::string{'\0', static_cast<char>(scan::Up)}) {
        again = Move(z, view, false);
      } else if (key.empty() && s.MousePresent) {
        switch (MouseAction(z, view, poll)) {
          case Outcome::Choose:
            return Choose(z, view);
          case Outcome::Close:
            return Close(z);
          case Outcome::Again:
            again = true;
            break;
          case Outcome::Wait:
            break;
        }
      }
      // Blocks until input arrives or poll.wait runs out; the wait is kForever unless a held arrow
      // needs another step.
      if (!again) z.console.WaitForInput(poll.wait);
    }
  }
}

}  // namespace

Next DirectoryTree(Zentrel& z) {
  ZentrelState& s = z.s;
  // Until the list shows, failures go to DirectoryTreeFailed, which restores the screen saved
  // below.
  z.handler = Handler::DirectoryTreeFailed;
  PaneRef pane = ActivePaneRef(s);

  z.screen.CopyPage(kScreenPage, kSavedPage);
  // The probe's listing is written on the scratch page while the current screen stays shown.
  z.screen.SetPages(kScratchPage, kScreenPage);
  try {
    z.link.DriveProbe(pane.ListedPath.substr(0, 2));
  } catch (const DosError& e) {
    // An empty current directory on the drive still shows the drive answers.
    if (e.number != dos::kFileNotFound) throw;
  }
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);

  z.MouseHide();
  // Saved again with the mouse hidden, so the copy holds no pointer.
  z.screen.CopyPage(kScreenPage, kSavedPage);
  // The box is drawn while kSavedPage is shown and appears at once when kScreenPage is shown
  // again.
  z.screen.SetPages(kScreenPage, kSavedPage);
  SetBoxColours(z);
  DrawBox(z);
  z.screen.SetPages(kScreenPage, kScreenPage);
  SetBoxColours(z);

  s.LeftListedPath = TrimRight(s.LeftListedPath);
  s.RightListedPath = TrimRight(s.RightListedPath);
  // The table is reused only if it was built and belongs to this drive; rename and directory
  // removal clear TreeBuilt.
  if (!(s.TreeBuilt && pane.ListedPath.substr(0, 2) == s.TreeDrive)) BuildTable(z, pane.ListedPath);
  return ShowList(z);
}

Next DirectoryTreeFailed(Zentrel& z, int errorNumber) {
  z.MouseHide();
  // The saved screen comes back first, so the error box is drawn over the panes rather than a
  // half-drawn tree box.
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  return ReportError(z, errorNumber);
}

}  // namespace quorv::zentrel
