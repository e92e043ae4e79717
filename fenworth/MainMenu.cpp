/*
 * Draws the main menu and the active-screen frame, and runs the menu as steps of the continuation
 * loop, each returning the Next step. StartUp draws the menu while kMenuPage and kFramePage are
 * set, then draws the frame while kScreenPage is set and copies it with CopyPage; StartScreen
 * later copies the frame back with the two pages in the other order. ReturnToMainMenu redraws the
 * arrow and MenuLoop moves it, keeping its row in FenworthState.MenuRow between visits.
 */
#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr int kFirstMenuRow = 11;
constexpr int kLastMenuRow = 21;
// The arrow sits left of the menu box, whose left side is column 31.
constexpr int kArrowColumn = 28;

// Double-line box: top and bottom rows of 205, sides of 186 around 39 blanks,
// then the corners.
void DrawQuadrant(Screen& screen, int top, int bottom, int left, int right, int background) {
  screen.SetColor(14, background, 0);
  const std::string line(static_cast<std::size_t>(right - left + 1), kDoubleHorizontal);
  WriteAt(screen, top, left, line, 14, background);
  WriteAt(screen, bottom, left, line, 14, background);
  for (int row = top + 1; row < bottom; ++row) {
    // The 39 blanks fill the box only when it is 40 columns wide; every call here has right - left
    // = 39.
    WriteAt(screen, row, left, kDoubleVertical + Spaces(39), 14, background);
    WriteAt(screen, row, right, std::string(1, kDoubleVertical), 14, background);
  }
  WriteAt(screen, top, left, std::string(1, kDoubleTopLeft), 14, background);
  WriteAt(screen, top, right, std::string(1, kDoubleTopRight), 14, background);
  WriteAt(screen, bottom, left, std::string(1, kDoubleBottomLeft), 14, background);
  WriteAt(screen, bottom, right, std::string(1, kDoubleBottomRight), 14, background);
}

void DrawMainMenu(Screen& screen) {
  screen.SetColor(0, 2, 0);
  screen.ClearScreen();
  WriteAt(screen, 2, 29, "FENWORTH Ver. 1.1", 0, 2);

  // Sides come first, then the 18-character top and bottom at columns 32 to 49, then the corners
  // at columns 31 and 50.
  for (int row = 10; row <= 22; ++row)
    WriteAt(screen, row, 31, kDoubleVertical + Spaces(18) + kDoubleVertical, 14, 3);
  const std::string boxLine(18, kDoubleHorizontal);
  WriteAt(screen, 9, 32, boxLine, 14, 3);
  WriteAt(screen, 23, 32, boxLine, 14, 3);
  WriteAt(screen, 9, 31, std::string(1, kDoubleTopLeft), 14, 3);
  WriteAt(screen, 9, 50, std::string(1, kDoubleTopRight), 14, 3);
  WriteAt(screen, 23, 31, std::string(1, kDoubleBottomLeft), 14, 3);
  WriteAt(screen, 23, 50, std::string(1, kDoubleBottomRight), 14, 3);

  WriteAt(screen, 11, 33, "LOAN", 1, 3);
  WriteAt(screen, 13, 33, "LOAN BY PAYMENT", 1, 3);
  WriteAt(screen, 15, 33, "EARLY PAYOFF", 1, 3);
  WriteAt(screen, 17, 33, "SAVINGS INTEREST", 1, 3);
  WriteAt(screen, 19, 33, "HELP", 1, 3);
  WriteAt(screen, 21, 33, "QUIT", 1, 3);

  // 79 characters from column 1 reach column 79, so column 80 gets only its sides and corners.
  const std::string frameLine(79, kDoubleHorizontal);
  WriteAt(screen, 1, 1, frameLine, 12, 2);
  WriteAt(screen, 25, 1, frameLine, 12, 2);
  for (int row = 2; row <= 24; ++row) {
    WriteAt(screen, row, 1, std::string(1, kDoubleVertical), 12, 2);
    WriteAt(screen, row, 80, std::string(1, kDoubleVertical), 12, 2);
  }
  WriteAt(screen, 1, 1, std::string(1, kDoubleTopLeft), 12, 2);
  WriteAt(screen, 1, 80, std::string(1, kDoubleTopRight), 12, 2);
  WriteAt(screen, 25, 1, std::string(1, kDoubleBottomLeft), 12, 2);
  WriteAt(screen, 25, 80, std::string(1, kDoubleBottomRight), 12, 2);  // Write never scrolls
}

// A three-row title bar, then four boxes, each 40 columns by 11 rows, that tile rows 4 to 25.
// StartScreen rewrites row 2 with each screen's title.
void DrawActiveScreenFrame(Screen& screen) {
  screen.SetColor(1, 15);
  const std::string bar(78, kDoubleHorizontal);
  WriteAt(screen, 1, 1, kDoubleTopLeft + bar + kDoubleTopRight, 1, 15);
  WriteAt(screen, 2, 1, kDoubleVertical + Spaces(78) + kDoubleVertical, 1, 15);
  WriteAt(screen, 3, 1, kDoubleBottomLeft + bar + kDoubleBottomRight, 1, 15);
  // Backgrounds 10, 12 and 13 show as 2, 4 and 5.
  DrawQuadrant(screen, 4, 14, 1, 40, 10);
  DrawQuadrant(screen, 4, 14, 41, 80, 3);
  DrawQuadrant(screen, 15, 25, 1, 40, 12);
  DrawQuadrant(screen, 15, 25, 41, 80, 13);
}

}  // namespace

Next StartUp(Fenworth& ctx) {
  Screen& screen = ctx.screen;
  Console& console = ctx.console;
  screen.SetPages(0, 0);
  screen.SetColor(7, 0, 0);
  screen.ClearScreen();
  screen.ShowCursor(false);

  ctx.state = FenworthState{};
  console.SetFunctionKeyText(1, kCalculatorKey);
  console.SetFunctionKeyText(2, kPrinterKey);

  // The menu is drawn with this pair of pages set and the frame with the next pair, so neither
  // drawing overwrites the other.
  screen.SetPages(kMenuPage, kFramePage);
  screen.SetPrintWindow(1, 25);
  DrawMainMenu(screen);

  screen.SetPages(kScreenPage, kMenuPage);
  DrawActiveScreenFrame(screen);
  screen.CopyPage(kScreenPage, kFramePage);
  return Next::ReturnToMainMenu;
}

Next ReturnToMainMenu(Fenworth& ctx) {
  ctx.screen.SetPages(kMenuPage, kMenuPage);
  WriteAt(ctx.screen, ctx.state.MenuRow, kArrowColumn, kArrow, 0, 2);
  // Dropping pending keys keeps a press made before the menu came back from moving the arrow or
  // choosing an item.
  ctx.console.FlushKeys();
  return Next::MenuLoop;
}

Next MenuLoop(Fenworth& ctx) {
  FenworthState& state = ctx.state;
  for (;;) {
    const std::string key = ctx.console.ReadKey();
    if (key.empty()) {
      ctx.console.WaitForInput();  // the menu shows no clock: sleep until a key
    } else if (key == kUp || key == kDown) {
      const int oldRow = state.MenuRow;
      // The arrow moves two rows per key and wraps: down from 21 gives 23, so it goes to 11; up
      // from 11 gives 9, so it goes to 21.
      state.MenuRow += key == kUp ? -2 : 2;
      if (state.MenuRow > kLastMenuRow) state.MenuRow = kFirstMenuRow;
      if (state.MenuRow < kFirstMenuRow) state.MenuRow = kLastMenuRow;
      WriteAt(ctx.screen, oldRow, kArrowColumn, "  ", 0, 2);
      WriteAt(ctx.screen, state.MenuRow, kArrowColumn, kArrow, 0, 2);
    } else if (key == kEnter) {
      ctx.console.Tone(1000, kToneTicks);
      // The cases are the rows the item texts sit on. The default takes row 21 and any other
      // value, so every Enter leaves the loop.
      switch (state.MenuRow) {
        case 11:
          state.CurrentScreen = ActiveScreen::Loan;
          return Next::StartScreen;
        case 13:
          state.CurrentScreen = ActiveScreen::LoanByPayment;
          return Next::StartScreen;
        case 15:
          state.CurrentScreen = ActiveScreen::EarlyPayoff;
          return Next::StartScreen;
        case 17:
          state.CurrentScreen = ActiveScreen::Savings;
          return Next::StartScreen;
        case 19:
          return Next::Help;
        default:
          return Next::Quit;  // row 21
      }
    }
  }
}

// The menu page is cleared to colour 15 on 0 with the full print window, and Present shows it
// before the Exit step.
Next Quit(Fenworth& ctx) {
  Screen& screen = ctx.screen;
  screen.SetPrintWindow(1, 25);
  screen.SetPages(kMenuPage, kMenuPage);
  screen.SetColor(15, 0, 0);
  screen.ClearScreen();
  ctx.console.Present();
  return Next::Exit;
}

}  // namespace quorv::fenworth
