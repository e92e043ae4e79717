/*
 * Shows the savings screen's instructions for compounding, then lets the user step through the
 * compounding counts per year with the space bar. CompoundingPrompt only draws the text and hands
 * on to CompoundingChoice. CompoundingChoice resets the choice to 12 each time it starts and
 * blinks the value at row 18, column 26. It leaves for Compute on Enter, for the start of the
 * screen on Tab, or for whatever continuation the calculator returns.
 */
#include <array>

#include "fenworth/Calculator.h"
#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/NumberText.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr int kCompoundingRow = 18;
// Space walks these in order and wraps from 365 back to 1; index 3 is the default of 12.
constexpr std::array<int, 5> kCompoundingChoices = {1, 2, 4, 12, 365};

}  // namespace

Next CompoundingPrompt(Fenworth& ctx) {
  Screen& screen = ctx.screen;
  WriteAt(screen, 19, 5, Spaces(31), 15, 4);
  WriteAt(screen, 20, 5, Spaces(34), 15, 4);
  WriteAt(screen, 21, 5, Spaces(34), 15, 4);
  WriteAt(screen, 18, 5, "COMPOUNDED/YEAR", 15, 4);
  WriteAt(screen, 20, 5, "Select the number of times the", 15, 4);
  WriteAt(screen, 21, 5, "account is compounded per year", 15, 4);
  WriteAt(screen, 22, 5, "by pressing the space bar. The", 15, 4);
  WriteAt(screen, 23, 5, "defalt is 12 times a year.", 15, 4);
  return Next::CompoundingChoice;
}

Next CompoundingChoice(Fenworth& ctx) {
  FenworthState& state = ctx.state;
  Screen& screen = ctx.screen;
  ctx.console.FlushKeys();
  state.ChoiceIndex = 3;
  state.Compounded = 12;
  WriteAt(screen, kCompoundingRow, 26, Spaces(3), 0, 4);
  WriteAt(screen, kCompoundingRow, 26, "12", 1, 15);
  for (;;) {
    ClockLine(ctx);
    // Blink-off phase: the value is redrawn in colour 0 on 4, and the inner loop lights it again
    // once kCursorOffDelay has passed.
    if (SinceBlink(ctx) > kBlinkPeriod) {
      WriteAt(screen, kCompoundingRow, 26, NumberItem(state.Compounded) + "  ", 0, 4);
      SetBlinkTime(ctx);
    }
    for (;;) {
      const std::string key = ctx.console.ReadKey();
      const double since = SinceBlink(ctx);
      if (since > kCursorOffDelay)
        WriteAt(screen, kCompoundingRow, 26, NumberItem(state.Compounded), 1, 15);
      if (key.empty()) {
        if (since > kBlinkPeriod) break;
        // No key yet: sleep until the cursor should relight (0.07 s) or, once it is lit, until the
        // next blink (0.3 s).
        WaitSinceBlink(ctx, since > kCursorOffDelay ? kBlinkPeriod : kCursorOffDelay);
      } else if (key == kSpace) {
        // Example: from index 4 (365), (4 + 1) % 5 = 0 selects 1 time a year.
        state.ChoiceIndex = (state.ChoiceIndex + 1) % 5;
        state.Compounded = kCompoundingChoices[static_cast<std::size_t>(state.ChoiceIndex)];
        // Five blanks wipe the old digits first, so going from 365 to 1 leaves no stray "65".
        WriteAt(screen, kCompoundingRow, 26, Spaces(5), 0, 4);
        WriteAt(screen, kCompoundingRow, 26, std::to_string(state.Compounded), 1, 15);
      } else if (key == kEnter) {
        WriteAt(screen, kCompoundingRow, 26, NumberItem(state.Compounded), 1, 15);
        // Clearing the flag stops a change-item pass started at the end of the screen from being
        // taken again.
        state.ChangeFlag = 0;
        return Next::Compute;
      } else if (key == kTab) {
        return Next::StartScreen;
      } else if (key == kCalculatorKey) {
        // Esc in the calculator yields no continuation, so this loop keeps reading keys; End's
        // main-menu step is passed on.
        if (auto next = Calculator(ctx)) return *next;
      }
      // Esc, End and every other key are ignored.
    }
  }
}

}  // namespace quorv::fenworth
