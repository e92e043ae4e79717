/*
 * Checks how the main loop turns input into the next step: KeyCommand maps a key string to a Next
 * value, and MouseZoneCommand maps a button, row and column to a MouseChoice. Both read a
 * ZentrelState, and KeyCommand also writes fields of it that later steps use, so one test keeps a
 * single state across several calls. The group mode and the pane counts change which inputs are
 * allowed.
 */
#include <gtest/gtest.h>

#include "platform/InputEvent.h"
#include "zentrel/shell/MainLoop.h"

namespace quorv::zentrel {
namespace {

// Builds an extended key as two bytes, a NUL then the scan code, so the tables can tell these keys
// from plain characters; key.back() in a failure message then prints the scan code.
std::string Ext(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
// Builds a one-byte function key code of 168 plus n, so Fn(1) is code 169 and Fn(10) is code 178.
std::string Fn(int n) {
  return std::string(1, static_cast<char>(168 + n));
}

// Outside group mode each bound key names its own step, and both the upper and lower case of A and
// T are bound. A key with no binding, such as x or the extended F1 scan code, gives MainLoop; only
// the one-byte form of F1 shows help.
TEST(KeyBindings, EachKeyOutsideGroupMode) {
  const std::pair<std::string, Next> cases[] = {
      {Ext(scan::PgDn), Next::PageDown},
      {Ext(scan::PgUp), Next::PageUp},
      {Ext(scan::Down), Next::NextEntry},
      {Ext(scan::Up), Next::PreviousEntry},
      {Ext(scan::Left), Next::ToLeftPane},
      {Ext(scan::Right), Next::ToRightPane},
      {Ext(scan::End), Next::LastEntry},
      {Ext(scan::Home), Next::FirstEntry},
      {Fn(1), Next::ShowHelp},
      {Fn(2), Next::CopyFile},
      {Fn(3), Next::RenameEntry},
      {Fn(4), Next::MoveFile},
      {Fn(5), Next::EraseFile},
      {Fn(6), Next::ChooseDrive},
      {Fn(7), Next::MakeDirectory},
      {Fn(8), Next::RemoveDirectory},
      {Fn(9), Next::DosShell},
      {Fn(10), Next::ToggleSort},
      {"\x1b", Next::ExitMenu},
      {"\r", Next::EnterEntry},
      {"\t", Next::DirectoryTree},
      {Ext(scan::AltF1), Next::ViewFile},
      {Ext(scan::CtrlF2), Next::LargeFileCopy},
      {Ext(scan::CtrlF1), Next::SystemInfo},
      {Ext(scan::AltF2), Next::StartGroupSelection},
      {Ext(scan::AltF5), Next::StartGroupSelection},
      {"A", Next::FileAttributes},
      {"a", Next::FileAttributes},
      {"T", Next::DiskSpace},
      {"t", Next::DiskSpace},
      {"x", Next::MainLoop},
      {Ext(scan::F1), Next::MainLoop},
  };
  // A fresh state for each key keeps a field set by one key from changing what the next key means.
  for (const auto& [key, next] : cases) {
    ZentrelState s;
    EXPECT_EQ(KeyCommand(s, key), next) << "key code " << int(key.back());
  }
}

// One state runs through every call, so each expectation checks only what the latest key set. Tab
// records the active pane in LoadPane, t takes the drive D from RightListedPath while the right
// pane is active, and Alt+F5 switches to erase group mode.
TEST(KeyBindings, PreparationForTreeDiskSpaceAndGroups) {
  ZentrelState s;
  s.ActivePane = PaneSide::Right;
  s.RightListedPath = "D:\\WORK";
  KeyCommand(s, "\t");
  EXPECT_EQ(s.LoadPane, PaneSide::Right);
  KeyCommand(s, "t");
  EXPECT_EQ(s.SpaceDrive, "D");
  s.ActivePane = PaneSide::Left;
  KeyCommand(s, "\t");
  EXPECT_EQ(s.LoadPane, PaneSide::Left);
  EXPECT_EQ(s.LoadOnlyOne, 1);
  KeyCommand(s, Ext(scan::AltF5));
  EXPECT_EQ(s.GroupMode, GroupMode::Erase);
}

// In group mode Down still moves and Enter toggles the mark, while Left, Right, F2, Escape, Tab
// and letters give MainLoop. Each mode ends only on its own key, Alt+F2 for copy and Alt+F5 for
// erase, and ignores the other mode's key.
TEST(KeyBindings, GroupModeAllowsOnlyMovingMarkingAndItsOwnEnd) {
  const struct {
    GroupMode mode;
    std::string key;
    Next next;
  } cases[] = {
      {GroupMode::Copy, Ext(scan::Down), Next::NextEntry},
      {GroupMode::Copy, Ext(scan::Left), Next::MainLoop},
      {GroupMode::Erase, Ext(scan::Right), Next::MainLoop},
      {GroupMode::Copy, "\r", Next::ToggleMark},
      {GroupMode::Copy, Ext(scan::AltF2), Next::FinishGroupSelection},
      {GroupMode::Copy, Ext(scan::AltF5), Next::MainLoop},
      {GroupMode::Erase, Ext(scan::AltF5), Next::FinishGroupSelection},
      {GroupMode::Erase, Ext(scan::AltF2), Next::MainLoop},
      {GroupMode::Copy, Fn(2), Next::MainLoop},
      {GroupMode::Erase, "\x1b", Next::MainLoop},
      {GroupMode::Copy, "\t", Next::MainLoop},
      {GroupMode::Erase, "a", Next::MainLoop},
  };
  for (const auto& c : cases) {
    ZentrelState s;
    s.GroupMode = c.mode;
    EXPECT_EQ(KeyCommand(s, c.key), c.next) << static_cast<int>(c.mode) << " " << int(c.key.back());
  }
}

// With ten entries and the bar on entry 5, the right button works the legends on rows 1 and 25 and
// the count lines on row 23, and the left button works the labels on row 24. Cases sit on the
// first and last column of an item and on the gap beside it, so a shifted boundary fails. Legend
// and label clicks ask for a pause first. Count-line clicks and a left click on row 1 do not ask
// for a pause, and that left click does nothing.
TEST(MouseZones, LegendsLabelsAndCountLines) {
  const struct {
    int buttons, row, column;
    Next next;
    bool pause;
  } cases[] = {
      // Top legend, right button, each item's edges and the gaps between them.
      {kRightButton, 1, 1, Next::ShowHelp, true},
      {kRightButton, 1, 6, Next::ShowHelp, true},
      {kRightButton, 1, 7, Next::MainLoop, true},
      {kRightButton, 1, 8, Next::CopyFile, true},
      {kRightButton, 1, 14, Next::MainLoop, true},
      {kRightButton, 1, 22, Next::RenameEntry, true},
      {kRightButton, 1, 24, Next::MoveFile, true},
      {kRightButton, 1, 37, Next::EraseFile, true},
      {kRightButton, 1, 39, Next::ChooseDrive, true},
      {kRightButton, 1, 53, Next::MakeDirectory, true},
      {kRightButton, 1, 55, Next::RemoveDirectory, true},
      {kRightButton, 1, 69, Next::DosShell, true},
      {kRightButton, 1, 71, Next::ToggleSort, true},
      {kRightButton, 1, 80, Next::ToggleSort, true},
      {kLeftButton, 1, 8, Next::MainLoop, false},
      // Bottom legend.
      {kRightButton, 25, 7, Next::ExitMenu, true},
      {kRightButton, 25, 8, Next::MainLoop, true},
      {kRightButton, 25, 9, Next::SystemInfo, true},
      {kRightButton, 25, 20, Next::MainLoop, true},
      {kRightButton, 25, 21, Next::FileAttributes, true},
      {kRightButton, 25, 27, Next::MainLoop, true},
      {kRightButton, 25, 43, Next::StartGroupSelection, true},
      {kRightButton, 25, 44, Next::MainLoop, true},
      {kRightButton, 25, 61, Next::StartGroupSelection, true},
      {kRightButton, 25, 62, Next::MainLoop, true},
      {kRightButton, 25, 72, Next::ViewFile, true},
      {kRightButton, 25, 73, Next::MainLoop, true},
      {kRightButton, 25, 74, Next::DirectoryTree, true},
      // Mouse labels on row 24 (bar on entry 5 of 10).
      {kLeftButton, 24, 6, Next::FirstEntry, true},
      {kLeftButton, 24, 12, Next::MainLoop, true},
      {kLeftButton, 24, 73, Next::LastEntry, true},
      {kLeftButton, 24, 31, Next::PageUp, true},
      {kLeftButton, 24, 50, Next::PageDown, true},
      // Disk space on the count lines.
      {kRightButton, 23, 19, Next::DiskSpace, false},
      {kRightButton, 23, 28, Next::DiskSpace, false},
      {kRightButton, 23, 29, Next::MainLoop, false},
      {kRightButton, 23, 59, Next::MainLoop, false},
      {kRightButton, 23, 60, Next::DiskSpace, false},
      {kRightButton, 23, 69, Next::DiskSpace, false},
  };
  for (const auto& c : cases) {
    ZentrelState s;
    s.LeftCount = 10;
    s.CurIndex = 5;
    const MouseChoice choice = MouseZoneCommand(s, c.buttons, c.row, c.column);
    EXPECT_EQ(choice.next, c.next) << c.row << "," << c.column;
    EXPECT_EQ(choice.pauseFirst, c.pause) << c.row << "," << c.column;
  }
}

// With the bar on the first entry HOME and PG UP have nowhere to go, and on the last entry
// (CurIndex 5 of LeftCount 5) neither do END and PG DN, so each of them gives MainLoop.
TEST(MouseZones, LabelsThatWouldNotMoveDoNothing) {
  ZentrelState s;
  s.LeftCount = 5;
  s.CurIndex = 1;
  EXPECT_EQ(MouseZoneCommand(s, kLeftButton, 24, 8).next, Next::MainLoop);   // HOME at the top
  EXPECT_EQ(MouseZoneCommand(s, kLeftButton, 24, 33).next, Next::MainLoop);  // PG UP at the top
  s.CurIndex = 5;
  EXPECT_EQ(MouseZoneCommand(s, kLeftButton, 24, 70).next, Next::MainLoop);  // END at the end
  EXPECT_EQ(MouseZoneCommand(s, kLeftButton, 24, 45).next, Next::MainLoop);  // PG DN at the end
}

// In group mode the bottom legend answers only at the current mode's item, which finishes the
// selection, and the top legend is off. The count lines still report disk space.
TEST(MouseZones, GroupModeKeepsOnlyItsOwnLegendItemAndTheCountLines) {
  ZentrelState s;
  s.GroupMode = GroupMode::Copy;
  EXPECT_EQ(MouseZoneCommand(s, kRightButton, 25, 30).next, Next::FinishGroupSelection);
  EXPECT_EQ(MouseZoneCommand(s, kRightButton, 25, 50).next, Next::MainLoop);
  EXPECT_EQ(MouseZoneCommand(s, kRightButton, 1, 8).next, Next::MainLoop);
  EXPECT_EQ(MouseZoneCommand(s, kRightButton, 23, 20).next, Next::DiskSpace);
  s.GroupMode = GroupMode::Erase;
  EXPECT_EQ(MouseZoneCommand(s, kRightButton, 25, 50).next, Next::FinishGroupSelection);
}

}  // namespace
}  // namespace quorv::zentrel
