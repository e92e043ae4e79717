/*
 * Turns one look at the input on the main two-pane screen into the Next step. MainLoop reads a key
 * and maps it through KeyCommand, or, with a mouse, polls it through MouseDispatch, which tries
 * the pane rows, then the highlighted bar, then the labels in MouseZoneCommand. Next::MainLoop
 * means nothing was chosen and the loop runs again. switchClickHeld and barClickHeld keep one held
 * press from acting on every poll and are cleared only when their button is up.
 */
#include "zentrel/shell/MainLoop.h"

#include "platform/InputEvent.h"
#include "zentrel/shell/PopupBox.h"

namespace quorv::zentrel {
namespace {

constexpr char kFunctionKey1 = static_cast<char>(169);

// The braces build a two-character string whose first character is NUL, the form extended keys are
// compared in; a C string literal would stop at that NUL.
std::string Extended(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

bool InGroup(const ZentrelState& s) {
  return s.GroupMode != GroupMode::None;
}

Next PrepareTree(ZentrelState& s) {
  s.LoadPane = s.ActivePane;
  // LoadOnlyOne is set only for the left pane; for the right pane it keeps whatever value it had.
  if (s.ActivePane == PaneSide::Left) s.LoadOnlyOne = true;
  return Next::DirectoryTree;
}

Next PrepareDiskSpace(ZentrelState& s, const std::string& listedPath) {
  // The drive is the first character of the listed path, so "C:\DOS" gives "C"; an empty path
  // gives an empty string.
  s.SpaceDrive = listedPath.substr(0, 1);
  return Next::DiskSpace;
}

Next StartGroup(ZentrelState& s, GroupMode mode) {
  s.GroupMode = mode;
  return Next::StartGroupSelection;
}

// Left click on an entry row of pane p.
Next PaneClick(Zentrel& z, PaneSide p, int row) {
  ZentrelState& s = z.s;
  // A click on the other pane makes it active and sets switchClickHeld, so the same press does not
  // also move that pane's highlight on later polls. During a group selection the pane cannot
  // change.
  if (p != s.ActivePane) {
    if (s.GroupMode != GroupMode::None) return Next::MainLoop;
    s.ActivePane = p;
    s.CurCol = Pane(s, p).FirstColumn;
    z.switchClickHeld = true;
    return Next::SwitchPane;
  }
  if (z.switchClickHeld) return Next::MainLoop;
  if (row == s.CurRow) return Next::MainLoop;
  // The entry index moves by the row distance: with entry 7 on row 10, a click on row 6 gives 3. A
  // click below the list's last entry is ignored.
  const int k = s.CurIndex + (row - s.CurRow);
  if (k > Pane(s, p).Count) return Next::MainLoop;
  s.CurRow = row;
  s.CurIndex = k < 0 ? 1 : k;
  if (s.CurIndex == 1 && s.CurRow == 5) s.CurRow = 4;
  return Next::RedrawHighlight;
}

// One mouse poll; MainLoop when nothing was selected. Tells which buttons it saw.
Next MouseDispatch(Zentrel& z, int& buttons) {
  ZentrelState& s = z.s;
  s.MouseUsed = false;
  const MouseStatus m = z.console.MouseState();
  buttons = m.buttons;
  if (!(m.buttons & kLeftButton)) z.switchClickHeld = false;
  if (!(m.buttons & kRightButton)) z.barClickHeld = false;
  const int row = MouseCellOf(m.y);
  const int column = MouseCellOf(m.x);
  const bool left = (m.buttons & kLeftButton) != 0;
  if (m.buttons & kRightButton) s.MouseUsed = true;

  // Columns 40 and 41, between the panes, fall through to the other checks.
  if (left && row >= 4 && row <= 22) {
    if (column >= 1 && column <= 39) return PaneClick(z, PaneSide::Left, row);
    if (column >= 42 && column <= 80) return PaneClick(z, PaneSide::Right, row);
  }
  // A right press on the highlighted row, within the active pane's 39 columns, acts as Enter, or
  // toggles a mark during a group selection. It acts once per press.
  if (s.MouseUsed && row >= 4 && row <= 22 && row == s.CurRow) {
    const int first = ActivePaneRef(s).FirstColumn;
    const bool onActivePane = column >= first && column <= first + 38;
    if (onActivePane) {
      if (z.barClickHeld) return Next::MainLoop;
      z.barClickHeld = true;
      return InGroup(s) ? Next::ToggleMark : Next::EnterEntry;
    }
  }
  const MouseChoice choice = MouseZoneCommand(s, m.buttons, row, column);
  if (choice.pauseFirst) ShortPause(z, 0.3);
  return choice.next;
}

}  // namespace

Next KeyCommand(ZentrelState& s, std::string_view key) {
  using namespace scan;
  if (key == Extended(PgDn)) return Next::PageDown;
  if (key == Extended(PgUp)) return Next::PageUp;
  if (key == Extended(Down)) return Next::NextEntry;
  if (key == Extended(Up)) return Next::PreviousEntry;
  // Arrow moves within the pane work during a group selection, but moving to the other pane does
  // not.
  if (key == Extended(Left) && s.GroupMode == GroupMode::None) return Next::ToLeftPane;
  if (key == Extended(Right) && s.GroupMode == GroupMode::None) return Next::ToRightPane;
  if (key == Extended(End)) return Next::LastEntry;
  if (key == Extended(Home)) return Next::FirstEntry;
  // During a group selection Enter marks an entry and only the Alt key of the running mode
  // finishes it; every other key is ignored.
  if (InGroup(s)) {
    if (key == "\r") return Next::ToggleMark;
    if ((key == Extended(AltF2) && s.GroupMode == GroupMode::Copy) ||
        (key == Extended(AltF5) && s.GroupMode == GroupMode::Erase))
      return Next::FinishGroupSelection;
    return Next::MainLoop;
  }
  if (key.size() == 1 && key[0] >= kFunctionKey1 && key[0] <= kFunctionKey1 + 9) {
    static constexpr Next kFunctionKeys[] = {
        Next::ShowHelp,  Next::CopyFile,    Next::RenameEntry,   Next::MoveFile,
        Next::EraseFile, Next::ChooseDrive, Next::MakeDirectory, Next::RemoveDirectory,
        Next::DosShell,  Next::ToggleSort};
    // The ten single-character keys from kFunctionKey1 up index this table in order, so
    // kFunctionKey1 + 5 gives ChooseDrive.
    return kFunctionKeys[key[0] - kFunctionKey1];
  }
  if (key == "\x1b") return Next::ExitMenu;
  if (key == "\r") return Next::EnterEntry;
  if (key == "\t") return PrepareTree(s);
  if (key == Extended(AltF1)) return Next::ViewFile;
  if (key == Extended(CtrlF2)) return Next::LargeFileCopy;
  if (key == Extended(CtrlF1)) return Next::SystemInfo;
  if (key == Extended(AltF2) && s.GroupMode == GroupMode::None)
    return StartGroup(s, GroupMode::Copy);
  if (key == Extended(AltF5) && s.GroupMode == GroupMode::None)
    return StartGroup(s, GroupMode::Erase);
  if (key == "A" || key == "a") return Next::FileAttributes;
  if (key == "T" || key == "t") return PrepareDiskSpace(s, ActivePaneRef(s).ListedPath);
  return Next::MainLoop;
}

MouseChoice MouseZoneCommand(ZentrelState& s, int buttons, int row, int column) {
  const bool left = (buttons & kLeftButton) != 0;
  const bool right = (buttons & kRightButton) != 0;
  auto within = [column](int from, int to) { return column >= from && column <= to; };
  const int n = ActivePaneRef(s).Count;

  // Left presses on row 24 page or jump within the list, unless the highlight is already where the
  // label would take it. Any left press there returns with pauseFirst set, which makes
  // MouseDispatch pause 0.3 seconds.
  if (left && row == 24) {
    if (within(6, 11) && s.CurIndex != 1) return {Next::FirstEntry, true};
    if (within(69, 73) && n != s.CurIndex) return {Next::LastEntry, true};
    if (within(31, 37) && s.CurIndex != 1) return {Next::PageUp, true};
    if (within(44, 50) && n != s.CurIndex && n != 0) return {Next::PageDown, true};
    return {Next::MainLoop, true};
  }
  if (!right) return {};
  // During a group selection rows 1 and 25 ignore every label except the running mode's own, which
  // finishes the selection.
  if ((row == 1 || row == 25) && InGroup(s)) {
    if (row == 25 && ((s.GroupMode == GroupMode::Copy && within(28, 43)) ||
                      (s.GroupMode == GroupMode::Erase && within(45, 61))))
      return {Next::FinishGroupSelection, false};
    return {};
  }
  if (row == 1) {
    struct Zone {
      int from, to;
      Next next;
    };
    static constexpr Zone kTop[] = {{1, 6, Next::ShowHelp},        {8, 13, Next::CopyFile},
                                    {15, 22, Next::RenameEntry},   {24, 29, Next::MoveFile},
                                    {31, 37, Next::EraseFile},     {39, 45, Next::ChooseDrive},
                                    {47, 53, Next::MakeDirectory}, {55, 61, Next::RemoveDirectory},
                                    {63, 69, Next::DosShell},      {71, 80, Next::ToggleSort}};
    for (const Zone& zone : kTop)
      if (within(zone.from, zone.to)) return {zone.next, true};
    return {Next::MainLoop, true};
  }
  if (row == 25) {
    if (within(1, 7)) return {Next::ExitMenu, true};
    if (within(9, 19)) return {Next::SystemInfo, true};
    if (within(21, 26)) return {Next::FileAttributes, true};
    if (within(28, 43)) return {StartGroup(s, GroupMode::Copy), true};
    if (within(45, 61)) return {StartGroup(s, GroupMode::Erase), true};
    if (within(63, 72)) return {Next::ViewFile, true};
    if (within(74, 80)) return {PrepareTree(s), true};
    return {Next::MainLoop, true};
  }
  // The two row-23 zones each read the listed path of their own pane, not that of the active one.
  if (row == 23 && within(19, 28)) return {PrepareDiskSpace(s, s.LeftListedPath), false};
  if (row == 23 && within(60, 69)) return {PrepareDiskSpace(s, s.RightListedPath), false};
  return {};
}

Next MainLoop(Zentrel& z) {
  ZentrelState& s = z.s;
  s.LastKey = z.console.ReadKey();
  if (!s.LastKey.empty()) return KeyCommand(s, s.LastKey);
  if (s.MousePresent) {
    int buttons = 0;
    const Next next = MouseDispatch(z, buttons);
    if (next != Next::MainLoop) return next;
    // While a button is held the poll repeats, as the labels act for as long as
    // they are pressed; otherwise the loop sleeps until something happens.
    z.console.WaitForInput(buttons != 0 ? 0.05 : Console::kForever);
    return Next::MainLoop;
  }
  // Without a mouse, the loop sleeps until the next input.
  z.console.WaitForInput();
  return Next::MainLoop;
}

}  // namespace quorv::zentrel
