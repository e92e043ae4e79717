/*
 * Runs the Esc menu. ExitMenu titles the dialog box, sets the choice to the first row and loops
 * over AwaitKeyOrClick, where MenuDecision moves s.ExitChoice and asks for a redraw, a close or a
 * run. s.ExitChoice, from 1 to 5, indexes kRows and is brought back into range only in DrawRows.
 * RunChoice hands over to a target program, returns to the pane screen for the Esc row, or ends
 * the program for the DOS row.
 */
#include "zentrel/shell/ExitMenu.h"

#include <array>
#include <optional>

#include "platform/InputEvent.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/HandOver.h"
#include "zentrel/shell/KeyOrClick.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

struct ExitRow {
  int row;
  std::string_view text;
  int lastColumn;           // of the row's mouse zone, which starts at column 24
  std::string_view target;  // the program handed over to, "" for none
};

// The order fixes the choice numbers, each one more than its index, and RunChoice tells the Esc
// row by choice 4, so rows cannot be reordered on their own.
constexpr std::array<ExitRow, 5> kRows{{
    {11, "Quorv           Batch file menu", 54, "\\QUORV\\QUORV.EXE"},
    {12, "Trevalline      Batch file editor", 56, "\\QUORV\\TREVALIN.EXE"},
    {13, "Vorn            Disk functions", 53, "\\QUORV\\VORN.EXE"},
    {14, "ESC             Return to Zentrel", 62, ""},
    {15, "DOS             Exit", 43, ""},
}};
constexpr int kFirstColumn = 24;

void DrawRows(Zentrel& z) {
  ZentrelState& s = z.s;
  z.MouseHide();
  for (const ExitRow& row : kRows) z.WriteAt(row.row, kFirstColumn, row.text, s.PromptColor, 9);
  // Wrapping happens here, after MenuDecision has stepped past an end: Down from 5 gives 6 and so
  // 1, and Up from 1 gives 0 and so 5.
  if (s.ExitChoice > 5) s.ExitChoice = 1;
  if (s.ExitChoice < 1) s.ExitChoice = 5;
  const ExitRow& selected = kRows[static_cast<std::size_t>(s.ExitChoice - 1)];
  z.WriteAt(selected.row, kFirstColumn, selected.text, 0, s.AccentColor);
  z.MouseShow();
}

// The choice whose row and zone hold the cell, 0 for none.
int ChoiceAt(int row, int column) {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].row == row && column >= kFirstColumn && column <= kRows[i].lastColumn)
      return static_cast<int>(i) + 1;
  return 0;
}

enum class Decision { Close, Run, Redraw };

// What a key or a click does in the menu; nullopt when nothing of use.
std::optional<Decision> MenuDecision(ZentrelState& s, const KeyOrClick& input) {
  const std::string& key = input.key;
  if (!input.IsClick()) {
    if (key == "\x1b") return Decision::Close;
    if (key == "\r") return Decision::Run;
    if (key.size() == 2 && key[0] == '\0' && key[1] == static_cast<char>(scan::Down)) {
      ++s.ExitChoice;
      return Decision::Redraw;
    }
    if (key.size() == 2 && key[0] == '\0' && key[1] == static_cast<char>(scan::Up)) {
      --s.ExitChoice;
      return Decision::Redraw;
    }
    return std::nullopt;  // other keys are ignored
  }
  const int choice = ChoiceAt(input.row, input.column);
  if (choice == 0) return std::nullopt;
  // A left press on another row only moves the highlight, and a right press runs a row only when
  // it is already highlighted. A left press on the highlighted row does nothing.
  if ((input.buttons & kLeftButton) && choice != s.ExitChoice) {
    s.ExitChoice = choice;
    return Decision::Redraw;
  }
  if ((input.buttons & kRightButton) && choice == s.ExitChoice) return Decision::Run;
  return std::nullopt;
}

Next RunChoice(Zentrel& z) {
  ZentrelState& s = z.s;
  z.screen.SetColor(7, 0);
  z.MouseHide();
  ShortPause(z, 0.5);
  const ExitRow& row = kRows[static_cast<std::size_t>(s.ExitChoice - 1)];
  // Rows with a target first set the HandOverRestart handler and run the start directory command,
  // then clear the screen before the hand-over.
  if (!row.target.empty()) {
    z.handler = Handler::HandOverRestart;
    z.link.RunShell(s.StartDirCommand);
    z.screen.ClearScreen();
    HandOver(z, row.target);
  }
  // HandOver does not return, so only the Esc row and the DOS row get this far.
  if (s.ExitChoice == 4) {
    z.screen.CopyPage(kSavedPage, kScreenPage);
    z.screen.SetColor(3, 0);
    return Next::AfterHighlight;
  }
  // DOS: the program ends in the directory it was started in, on a cleared screen.
  z.MouseHide();
  z.screen.SetPrintWindow(1, 24);
  z.screen.SetColor(7, 0);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.Locate(2, 1);
  z.screen.ClearScreen();
  z.link.RunShell("CLS");
  z.link.RunShell(s.StartDirCommand);
  return Next::Exit;
}

}  // namespace

Next ExitMenu(Zentrel& z) {
  ZentrelState& s = z.s;
  DialogBox(z);
  s.ExitChoice = 1;
  z.WriteAt(9, 36, " Exit To ", s.AccentColor, 9);
  z.MouseShow();
  DrawRows(z);
  for (;;) {
    const Decision decision =
        AwaitKeyOrClick(z, [&s](const KeyOrClick& input) { return MenuDecision(s, input); });
    if (decision == Decision::Redraw) {
      DrawRows(z);
      continue;
    }
    if (decision == Decision::Run) return RunChoice(z);
    z.MouseHide();
    z.screen.CopyPage(kSavedPage, kScreenPage);
    z.screen.SetColor(3, 0);
    z.MouseShow(2);
    return Next::MainLoop;
  }
}

// The common error report is put back in force, and start-up goes on at the attribute check.
Next RestartAfterHandOver(Zentrel& z) {
  z.handler = Handler::ReportError;
  return Next::StartUpAtAttribCheck;
}

}  // namespace quorv::zentrel
