#include <array>

#include "fenworth/Calculator.h"
#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/NumberText.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr int kCompoundingRow = 18;
constexpr std::array<int, 5> kCompoundingChoices = {1, 2, 4, 12, 365};

}  // namespace

Next CompoundingPrompt(Context& ctx) {
  Screen& screen = ctx.screen;
  WriteAt(screen, 19, 5, 15, 4, Spaces(31));
  WriteAt(screen, 20, 5, 15, 4, Spaces(34));
  WriteAt(screen, 21, 5, 15, 4, Spaces(34));
  WriteAt(screen, 18, 5, 15, 4, "COMPOUNDED/YEAR");
  WriteAt(screen, 20, 5, 15, 4, "Select the number of times the");
  WriteAt(screen, 21, 5, 15, 4, "account is compounded per year");
  WriteAt(screen, 22, 5, 15, 4, "by pressing the space bar. The");
  WriteAt(screen, 23, 5, 15, 4, "defalt is 12 times a year.");
  return Next::CompoundingChoice;
}

Next CompoundingChoice(Context& ctx) {
  FenworthState& state = ctx.state;
  Screen& screen = ctx.screen;
  ctx.console.FlushKeys();
  state.ChoiceIndex = 3;
  state.Compounded = 12;
  WriteAt(screen, kCompoundingRow, 26, 0, 4, Spaces(3));
  WriteAt(screen, kCompoundingRow, 26, 1, 15, "12");
  for (;;) {
    ClockLine(ctx);
    if (SinceBlink(ctx) > kBlinkPeriod) {
      WriteAt(screen, kCompoundingRow, 26, 0, 4, NumberItem(state.Compounded) + "  ");
      SetBlinkTime(ctx);
    }
    for (;;) {
      const std::string key = ctx.console.ReadKey();
      const double since = SinceBlink(ctx);
      if (since > kCursorOffDelay)
        WriteAt(screen, kCompoundingRow, 26, 1, 15, NumberItem(state.Compounded));
      if (key.empty()) {
        if (since > kBlinkPeriod) break;
        WaitSinceBlink(ctx, since > kCursorOffDelay ? kBlinkPeriod : kCursorOffDelay);
      } else if (key == kSpace) {
        state.ChoiceIndex = (state.ChoiceIndex + 1) % 5;
        state.Compounded = kCompoundingChoices[static_cast<std::size_t>(state.ChoiceIndex)];
        WriteAt(screen, kCompoundingRow, 26, 0, 4, Spaces(5));
        WriteAt(screen, kCompoundingRow, 26, 1, 15, std::to_string(state.Compounded));
      } else if (key == kEnter) {
        WriteAt(screen, kCompoundingRow, 26, 1, 15, NumberItem(state.Compounded));
        state.ChangeFlag = 0;
        return Next::Compute;
      } else if (key == kTab) {
        return Next::StartScreen;
      } else if (key == kCalculatorKey) {
        if (auto next = Calculator(ctx)) return *next;
      }
      // Esc, End and every other key are ignored.
    }
  }
}

}  // namespace quorv::fenworth
