#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr int kFirstMenuRow = 11;
constexpr int kLastMenuRow = 21;
constexpr int kArrowColumn = 28;

// Double-line box: top and bottom rows of 205, sides of 186 around 39 blanks,
// then the corners.
void DrawQuadrant(Screen& screen, int top, int bottom, int left, int right, int background) {
  screen.SetColor(14, background, 0);
  const std::string line(static_cast<std::size_t>(right - left + 1), kDoubleHorizontal);
  WriteAt(screen, top, left, 14, background, line);
  WriteAt(screen, bottom, left, 14, background, line);
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(screen, row, left, 14, background, kDoubleVertical + Spaces(39));
    WriteAt(screen, row, right, 14, background, std::string(1, kDoubleVertical));
  }
  WriteAt(screen, top, left, 14, background, std::string(1, kDoubleTopLeft));
  WriteAt(screen, top, right, 14, background, std::string(1, kDoubleTopRight));
  WriteAt(screen, bottom, left, 14, background, std::string(1, kDoubleBottomLeft));
  WriteAt(screen, bottom, right, 14, background, std::string(1, kDoubleBottomRight));
}

void DrawMainMenu(Screen& screen) {
  screen.SetColor(0, 2, 0);
  screen.ClearScreen();
  WriteAt(screen, 2, 29, 0, 2, "FENWORTH Ver. 1.1");

  for (int row = 10; row <= 22; ++row)
    WriteAt(screen, row, 31, 14, 3, kDoubleVertical + Spaces(18) + kDoubleVertical);
  const std::string boxLine(18, kDoubleHorizontal);
  WriteAt(screen, 9, 32, 14, 3, boxLine);
  WriteAt(screen, 23, 32, 14, 3, boxLine);
  WriteAt(screen, 9, 31, 14, 3, std::string(1, kDoubleTopLeft));
  WriteAt(screen, 9, 50, 14, 3, std::string(1, kDoubleTopRight));
  WriteAt(screen, 23, 31, 14, 3, std::string(1, kDoubleBottomLeft));
  WriteAt(screen, 23, 50, 14, 3, std::string(1, kDoubleBottomRight));

  WriteAt(screen, 11, 33, 1, 3, "LOAN");
  WriteAt(screen, 13, 33, 1, 3, "LOAN BY PAYMENT");
  WriteAt(screen, 15, 33, 1, 3, "EARLY PAYOFF");
  WriteAt(screen, 17, 33, 1, 3, "SAVINGS INTEREST");
  WriteAt(screen, 19, 33, 1, 3, "HELP");
  WriteAt(screen, 21, 33, 1, 3, "QUIT");

  const std::string frameLine(79, kDoubleHorizontal);
  WriteAt(screen, 1, 1, 12, 2, frameLine);
  WriteAt(screen, 25, 1, 12, 2, frameLine);
  for (int row = 2; row <= 24; ++row) {
    WriteAt(screen, row, 1, 12, 2, std::string(1, kDoubleVertical));
    WriteAt(screen, row, 80, 12, 2, std::string(1, kDoubleVertical));
  }
  WriteAt(screen, 1, 1, 12, 2, std::string(1, kDoubleTopLeft));
  WriteAt(screen, 1, 80, 12, 2, std::string(1, kDoubleTopRight));
  WriteAt(screen, 25, 1, 12, 2, std::string(1, kDoubleBottomLeft));
  WriteAt(screen, 25, 80, 12, 2, std::string(1, kDoubleBottomRight));  // Write never scrolls
}

void DrawActiveScreenFrame(Screen& screen) {
  screen.SetColor(1, 15);
  const std::string bar(78, kDoubleHorizontal);
  WriteAt(screen, 1, 1, 1, 15, kDoubleTopLeft + bar + kDoubleTopRight);
  WriteAt(screen, 2, 1, 1, 15, kDoubleVertical + Spaces(78) + kDoubleVertical);
  WriteAt(screen, 3, 1, 1, 15, kDoubleBottomLeft + bar + kDoubleBottomRight);
  // Backgrounds 10, 12 and 13 show as 2, 4 and 5.
  DrawQuadrant(screen, 4, 14, 1, 40, 10);
  DrawQuadrant(screen, 4, 14, 41, 80, 3);
  DrawQuadrant(screen, 15, 25, 1, 40, 12);
  DrawQuadrant(screen, 15, 25, 41, 80, 13);
}

}  // namespace

Next StartUp(Context& ctx) {
  Screen& screen = ctx.screen;
  Console& console = ctx.console;
  screen.SetPages(0, 0);
  screen.SetColor(7, 0, 0);
  screen.ClearScreen();
  screen.ShowCursor(false);

  ctx.state = FenworthState{};
  console.SetFunctionKeyText(1, kCalculatorKey);
  console.SetFunctionKeyText(2, kPrinterKey);

  screen.SetPages(kMenuPage, kFramePage);
  screen.SetPrintWindow(1, 25);
  DrawMainMenu(screen);

  screen.SetPages(kScreenPage, kMenuPage);
  DrawActiveScreenFrame(screen);
  screen.CopyPage(kScreenPage, kFramePage);
  return Next::ReturnToMainMenu;
}

Next ReturnToMainMenu(Context& ctx) {
  ctx.screen.SetPages(kMenuPage, kMenuPage);
  WriteAt(ctx.screen, ctx.state.MenuRow, kArrowColumn, 0, 2, kArrow);
  ctx.console.FlushKeys();
  return Next::MenuLoop;
}

Next MenuLoop(Context& ctx) {
  FenworthState& state = ctx.state;
  for (;;) {
    const std::string key = ctx.console.ReadKey();
    if (key.empty()) {
      ctx.console.WaitForInput();  // the menu shows no clock: sleep until a key
    } else if (key == kUp || key == kDown) {
      const int oldRow = state.MenuRow;
      state.MenuRow += key == kUp ? -2 : 2;
      if (state.MenuRow > kLastMenuRow) state.MenuRow = kFirstMenuRow;
      if (state.MenuRow < kFirstMenuRow) state.MenuRow = kLastMenuRow;
      WriteAt(ctx.screen, oldRow, kArrowColumn, 0, 2, "  ");
      WriteAt(ctx.screen, state.MenuRow, kArrowColumn, 0, 2, kArrow);
    } else if (key == kEnter) {
      ctx.console.Tone(1000, kToneTicks);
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

Next Quit(Context& ctx) {
  Screen& screen = ctx.screen;
  screen.SetPrintWindow(1, 25);
  screen.SetPages(kMenuPage, kMenuPage);
  screen.SetColor(15, 0, 0);
  screen.ClearScreen();
  ctx.console.Present();
  return Next::Exit;
}

}  // namespace quorv::fenworth
