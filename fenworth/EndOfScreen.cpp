#include <string_view>

#include "fenworth/Calculator.h"
#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/Printout.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr int kCompoundingRow = 18;
constexpr int kSelectorColumn = 3;

// The selector arrow is brown on green in the top-left box, green on red on row 18.
void WriteSelector(Fenworth& ctx, int row, std::string_view text) {
  if (row == kCompoundingRow) {
    WriteAt(ctx.screen, row, kSelectorColumn, text, 2, 4);
  } else {
    WriteAt(ctx.screen, row, kSelectorColumn, text, 6, 2);
  }
}

// Waits for a key, refreshing the clock line every blink period.
std::string ReadKeyWithClock(Fenworth& ctx) {
  for (;;) {
    const std::string key = ctx.console.ReadKey();
    if (!key.empty()) return key;
    if (SinceBlink(ctx) > kBlinkPeriod) {
      ClockLine(ctx);
      SetBlinkTime(ctx);
    } else {
      WaitSinceBlink(ctx, kBlinkPeriod);
    }
  }
}

// CHANGE ITEM: moves an arrow over the items; Enter chooses the item at the arrow
// (the change flag is set), Esc leaves everything as it was.
void ChangeItemSelector(Fenworth& ctx) {
  FenworthState& state = ctx.state;
  const bool savings = state.CurrentScreen == ActiveScreen::Savings;
  ctx.console.Tone(1200, kToneTicks);
  WriteSelector(ctx, state.ItemRow, kArrow);
  ctx.console.FlushKeys();
  ClockLine(ctx);
  SetBlinkTime(ctx);
  for (;;) {
    const std::string key = ReadKeyWithClock(ctx);
    const int oldRow = state.ItemRow;
    if (key == kEnter) {
      ctx.console.Tone(800, kToneTicks);
      WriteSelector(ctx, state.ItemRow, "  ");
      state.ChangeFlag = 1;
      return;
    }
    if (key == kEsc) {
      WriteSelector(ctx, state.ItemRow, "  ");
      return;
    }
    if (key != kUp && key != kDown) continue;
    const bool up = key == kUp;
    if (savings && up && oldRow == kCompoundingRow) {
      state.ItemRow = 12;
    } else if (savings && !up && oldRow == 12) {
      state.ItemRow = kCompoundingRow;
    } else if (savings && !up && oldRow == kCompoundingRow) {
      state.ItemRow = 6;
    } else if (savings && up && oldRow == 6) {
      state.ItemRow = kCompoundingRow;
    } else {
      state.ItemRow += up ? -2 : 2;
      if (state.ItemRow < 6) state.ItemRow = 12;
      if (state.ItemRow > 12) state.ItemRow = 6;
    }
    WriteSelector(ctx, oldRow, "  ");
    WriteSelector(ctx, state.ItemRow, kArrow);
  }
}

// Blanks the item to be changed and names its field.
Next ReenterItem(Fenworth& ctx) {
  const int row = ctx.state.ItemRow;
  ctx.state.FieldRow = row;
  if (row == kCompoundingRow) {
    WriteAt(ctx.screen, row, 26, Spaces(14), 0, 4);
    return Next::CompoundingChoice;
  }
  WriteAt(ctx.screen, row, 26, Spaces(14), 0, 2);
  return Next::AmountField;
}

}  // namespace

Next EndOfScreenLoop(Fenworth& ctx) {
  ClockLine(ctx);
  SetBlinkTime(ctx);
  for (;;) {
    const std::string key = ReadKeyWithClock(ctx);
    if (key == kPrinterKey) {
      PrintResults(ctx);
      ClockLine(ctx);
      SetBlinkTime(ctx);
      continue;
    }
    if (key == kTab) return Next::StartScreen;
    if (key == kCalculatorKey) {
      if (auto next = Calculator(ctx)) return *next;
      continue;  // it comes back with no key
    }
    if (key == kHome) ChangeItemSelector(ctx);
    if (ctx.state.ChangeFlag == 1) return ReenterItem(ctx);
    if (key == kEnd || key == kEsc) return Next::ReturnToMainMenu;
  }
}

}  // namespace quorv::fenworth
