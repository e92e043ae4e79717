/*
 * Runs start-up as a chain of steps, each returning the next one for the program's loop. StartUp
 * clears the screen, notes the start directory, sets up the mouse, reads the colour option and
 * ends the program with exit code 1 when ZR.EXE is missing from the install directory.
 * StartUpAtAttribCheck sets the pane paths and the pages. DrawMainFrame draws the frame and legend
 * on the frame page and reads the sort option. FullRefresh resets navigation, copies that page to
 * the screen and hands over to listing both panes.
 */
#include "zentrel/shell/StartUp.h"

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

constexpr std::string_view kTitle = "Trevalline Plus Ver. 2.5";

// Reads the first number of a small option file; any failure keeps the fallback.
int ReadOptionFile(Zentrel& z, const std::string& path, int fallback) {
  // A DosError from the open, the read or the close returns the fallback, so a failing Close also
  // discards a value already read; CloseQuietly keeps the file from staying open.
  try {
    z.link.OpenInput(path);
    const int value = z.link.ReadNumber();
    z.link.Close();
    return value;
  } catch (const DosError&) {
    z.link.CloseQuietly();
    return fallback;
  }
}

void WriteLegendItem(Zentrel& z, int row, int keyColumn, std::string_view key, int labelColumn,
                     std::string_view label) {
  z.WriteAt(row, keyColumn, key, 5, z.s.KeyBarBack);
  z.WriteAt(row, labelColumn, label, 1, z.s.KeyBarBack);
}

void DrawLegend(Zentrel& z) {
  struct Item {
    int row;
    int keyColumn;
    std::string_view key;
    int labelColumn;
    std::string_view label;
  };
  // Key names are written in colour 5 and labels in 1, both on KeyBarBack, so the legend follows
  // the colour option. The F10 label "Sort   " fills columns 74 to 80, and FullRefresh writes OFF
  // or ON over its last three columns, 78 to 80.
  static constexpr Item kItems[] = {
      {1, 1, "F1", 3, "Help"},
      {1, 8, "F2", 10, "Copy"},
      {1, 15, "F3", 17, "Rename"},
      {1, 24, "F4", 26, "Move"},
      {1, 31, "F5", 33, "Erase"},
      {1, 39, "F6", 41, "Drive"},
      {1, 47, "F7", 49, "MkDir"},
      {1, 55, "F8", 57, "RmDir"},
      {1, 63, "F9", 65, "Shell"},
      {1, 71, "F10", 74, "Sort   "},
      {25, 1, "ESC", 4, "Exit"},
      {25, 9, "CTRL F1", 16, "Info"},
      {25, 21, "A", 22, "ttrib"},
      {25, 28, "ALT F2", 34, "Group Copy"},
      {25, 45, "ALT F5", 51, "Group Erase"},
      {25, 63, "ALT F1", 69, "View"},
      {25, 74, "TAB", 77, "Tree"},
  };
  for (const Item& item : kItems)
    WriteLegendItem(z, item.row, item.keyColumn, item.key, item.labelColumn, item.label);
}

// Ends the program after a start-up check failed: message, a wait a key may cut short.
Next StopWithMessage(Zentrel& z) {
  z.console.Sleep(10);
  z.exitCode = 1;
  return Next::Exit;
}

}  // namespace

Next StartUp(Zentrel& z) {
  ZentrelState& s = z.s;
  z.screen.SetPrintWindow(1, 25);
  z.screen.ClearScreen();
  // DrawMainFrame passes this value as the fallback for SORTOPT.DAT, so a missing or unreadable
  // file means sorting on.
  s.SortOn = 1;

  s.StartDirCommand = "CHDIR " + Trim(z.link.CurrentDirectory());

  // A mouse counts as present only when the reset returns -1; every later mouse call through
  // Zentrel checks MousePresent.
  if (z.console.MouseReset() == -1) {
    s.MousePresent = true;
    z.console.MousePage(kScreenPage);
    z.console.MouseTextCursor(0, 65535, 30464);
  }
  s.InstallDir = "\\QUORV";
  for (int n = 1; n <= 10; ++n)
    z.console.SetFunctionKeyText(n, std::string(1, static_cast<char>(168 + n)));

  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetColor(7, 0);
  z.screen.ClearScreen();
  z.screen.WriteLine(kTitle);
  z.screen.WriteLine();

  // Only the value 1 chooses the bright palette; the fallback 0 and any other value keep 2, 7 and
  // 3.
  s.ColorOption = ReadOptionFile(z, s.InstallDir + "\\COLOROPT.DAT", 0);
  z.console.Sleep(5);
  const bool bright = s.ColorOption == 1;
  s.KeyBarBack = bright ? 11 : 2;
  s.AccentColor = bright ? 15 : 7;
  s.PromptColor = bright ? 11 : 3;

  if (!z.link.FileExists(s.InstallDir + "\\ZR.EXE")) {
    // The message is kept in leavingMessage as well as written here, so main can show it again
    // once the full screen is gone.
    z.leavingMessage = "Run PREVA.EXE to install Trevalline Plus.";
    z.screen.ClearScreen();
    z.screen.Locate(1, 1);
    z.screen.Write(z.leavingMessage);
    return StopWithMessage(z);
  }
  // StartUpAtAttribCheck is also a step of its own, reached after a failed hand-over, so the
  // one-time steps above do not run again.
  return StartUpAtAttribCheck(z);
}

Next StartUpAtAttribCheck(Zentrel& z) {
  ZentrelState& s = z.s;
  s.AttribToolPresent = z.link.FileExists(s.InstallDir + "\\KORDALIS.EXE");

  const std::string current = TrimLeft(z.link.CurrentDirectory());
  // For a current directory "C:\WORK", StartDrive is "C:", the right pane starts in "C:\WORK" and
  // the left pane in "C:\".
  s.StartDrive = current.substr(0, 2);
  s.RightPath = current;
  s.LeftPath = s.StartDrive + "\\";

  // The display check: every screen here has its four pages, so page 1 is there.
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetPages(kFramePage, kScreenPage);
  return Next::DrawMainFrame;
}

Next DrawMainFrame(Zentrel& z) {
  // Set again here because this step can be reached without StartUpAtAttribCheck running before
  // it.
  z.screen.SetPages(kFramePage, kScreenPage);
  z.screen.ClearScreen();
  z.screen.SetColor(4, 0);
  z.screen.ShowCursor(false);
  const std::string line(80, static_cast<char>(196));
  z.WriteAt(24, 1, line, 4, 0);
  z.WriteAt(2, 1, line, 4, 0);
  for (int row = 3; row <= 23; ++row) z.WriteAt(row, 40, "\xB3\xB3", 4, 0);
  z.WriteAt(2, 40, "\xC2\xC2", 4, 0);
  z.WriteAt(24, 40, "\xC1\xC1", 4, 0);
  DrawLegend(z);
  // Read after the frame is drawn, with the current SortOn as the fallback, so each run of this
  // step rereads the file.
  z.s.SortOn = ReadOptionFile(z, z.s.InstallDir + "\\SORTOPT.DAT", z.s.SortOn);
  return Next::FullRefresh;
}

Next FullRefresh(Zentrel& z) {
  ZentrelState& s = z.s;
  if (s.MousePresent) {
    z.console.MouseShow();
    z.console.MouseHide();
  }
  z.handler = Handler::ReportError;
  s.ListingBusy = false;
  // Both panes start with the bar on record 1 at row 4, and the left pane is active.
  s.PrevRow = s.CurRow = 4;
  s.PrevCol = s.CurCol = 1;
  s.PrevIndex = s.CurIndex = 1;
  s.ActivePane = PaneSide::Left;
  s.LeftSavedRow = s.RightSavedRow = 4;
  s.LeftSavedIndex = s.RightSavedIndex = 1;
  s.LoadOnlyOne = false;

  z.screen.CopyPage(kFramePage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  // Only 0 and 1 write a label; any other value leaves the legend's blanks at column 78.
  if (s.SortOn == 0) z.WriteAt(1, 78, "OFF", 5, s.KeyBarBack);
  if (s.SortOn == 1) z.WriteAt(1, 78, " ON", 5, s.KeyBarBack);
  z.screen.Locate(1, 1);
  z.screen.ShowCursor(false);
  z.screen.SetColor(2, 0);
  return Next::ListBothPanes;
}

}  // namespace quorv::zentrel
