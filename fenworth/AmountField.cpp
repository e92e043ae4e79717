#include "fenworth/AmountField.h"

#include <array>
#include <optional>

#include "fenworth/Calculator.h"
#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/NumberText.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr int kAmount = 11;
constexpr int kRate = 6;
constexpr int kCount = 3;
constexpr int kFirstEntryColumn = 26;

using enum Acceptance;
using enum EmptyEnter;
using enum TypingLimit;

// Rows 6, 8, 10, 12 of each active screen.
constexpr std::array<std::array<Member, 4>, 4> kMembers = {{
    // LOAN
    {{{kAmount, Positive, Ignored, None},
      {kAmount, BelowPurchase, ZeroThenTest, None},
      {kCount, Positive, Ignored, None},
      {kRate, Positive, Ignored, AtMost100}}},
    // LOAN BY PAYMENT
    {{{kAmount, Positive, Ignored, None},
      {kAmount, Always, ZeroAccepted, None},
      {kCount, Positive, Ignored, None},
      {kRate, Positive, Ignored, AtMost100}}},
    // EARLY PAYOFF
    {{{kAmount, Positive, Ignored, None},
      {kCount, AtLeastOne, Ignored, None},
      {kCount, NotAboveTotal, ZeroAccepted, None},
      {kRate, Positive, Ignored, AtMost100}}},
    // SAVINGS INTEREST
    {{{kAmount, Always, ZeroAccepted, None},
      {kAmount, Always, ZeroAccepted, None},
      {kCount, Positive, Ignored, None},
      {kRate, Positive, Ignored, SavingsRate}}},
}};

std::size_t ItemIndex(int itemRow) {
  return static_cast<std::size_t>((itemRow - 6) / 2);
}

bool Accepts(const FenworthState& state, Acceptance rule, double value) {
  switch (rule) {
    case Positive:
      return value > 0;
    case AtLeastOne:
    case NotAboveTotal:
      return value >= 1;
    case BelowPurchase:
      return value < NumericValue(state.EntryTexts[0]);
    case Always:
      break;
  }
  return true;
}

// The rules between items, for an item changed after the results were shown:
// the other items are then this screen's own, and a value they make invalid is
// refused as it would be when the items are typed in order.
bool FitsTheOtherItems(const FenworthState& state, int row, double value) {
  if (state.ChangeFlag != 1) return true;
  const auto& values = state.ItemValues;
  switch (state.CurrentScreen) {
    case ActiveScreen::Loan:
      return row != 6 || values[1] < value;  // the down payment stays below the purchase amount
    case ActiveScreen::EarlyPayoff:
      return row != 8 || values[2] <= value;  // the payments made stay within the total
    case ActiveScreen::LoanByPayment:
    case ActiveScreen::Savings:
      break;
  }
  return true;
}

bool BreaksLimit(TypingLimit limit, const std::string& entry, char key) {
  if (limit == None) return false;
  const double value = NumericValue(entry + key);
  if (value > 100) return true;
  return limit == SavingsRate && key != '.' && value > 50;
}

bool IsAmountKey(const std::string& key) {
  return key.size() == 1 && (key[0] == '.' || (key[0] >= '0' && key[0] <= '9'));
}

void CursorOff(Fenworth& ctx, int row) {
  WriteAt(ctx.screen, row, ctx.state.EntryColumn, " ", 0, 2);
}

// Adds a character to the entry and shows it, blue on light grey.
void Append(Fenworth& ctx, int row, char ch) {
  FenworthState& state = ctx.state;
  state.EntryText += ch;
  WriteAt(ctx.screen, row, state.EntryColumn, std::string(1, ch), 1, 15);
  ++state.EntryColumn;
}

// Enter: the continuation when the item is accepted, nothing when it is not.
std::optional<Next> Enter(Fenworth& ctx, const Member& member, int row) {
  FenworthState& state = ctx.state;
  const std::size_t item = ItemIndex(row);
  if (member.acceptance == NotAboveTotal && NumericValue(state.EntryText) > state.ItemValues[1])
    return std::nullopt;
  bool accepted = false;
  if (state.EntryText.empty() && member.emptyEnter != Ignored) {
    Append(ctx, row, '0');
    accepted = member.emptyEnter == ZeroAccepted;
  }
  const double value = NumericValue(state.EntryText);
  if (!accepted && !Accepts(state, member.acceptance, value)) return std::nullopt;
  if (!FitsTheOtherItems(state, row, value)) return std::nullopt;

  CursorOff(ctx, row);
  state.ItemValues[item] = value;
  state.EntryTexts[item] = state.EntryText;
  if (state.ChangeFlag == 1) {
    state.ChangeFlag = 0;
    return Next::Compute;
  }
  if (row < 12) {
    state.FieldRow = row + 2;
    return Next::AmountField;
  }
  return state.CurrentScreen == ActiveScreen::Savings ? Next::CompoundingPrompt : Next::Compute;
}

// One key typed into the field: the continuation when the field ends.
std::optional<Next> TakeKey(Fenworth& ctx, const Member& member, int row, const std::string& key) {
  FenworthState& state = ctx.state;
  if (key == kEnter) return Enter(ctx, member, row);
  if (key == kTab) return Next::StartScreen;
  if (key == kCalculatorKey) {
    CursorOff(ctx, row);
    return Calculator(ctx);  // the field goes on as it was, unless End left for the menu
  }
  if (key == kBackspace && !state.EntryText.empty()) {
    state.EntryText.pop_back();
    WriteAt(ctx.screen, row, state.EntryColumn - 1, "  ", 0, 2);
    --state.EntryColumn;
    return std::nullopt;
  }
  if (key == kEnd && row == 6) return Next::ReturnToMainMenu;
  if (key == kEsc) return Next::ReturnToMainMenu;
  if (!IsAmountKey(key)) return std::nullopt;
  if (static_cast<int>(state.EntryText.size()) >= member.maxLength) return std::nullopt;
  if (BreaksLimit(member.limit, state.EntryText, key[0])) return std::nullopt;
  Append(ctx, row, key[0]);
  return std::nullopt;
}

}  // namespace

const Member& MemberAt(ActiveScreen screen, int itemRow) {
  return kMembers[static_cast<std::size_t>(screen)][ItemIndex(itemRow)];
}

Next AmountField(Fenworth& ctx) {
  FenworthState& state = ctx.state;
  const int row = state.FieldRow;
  const Member& member = MemberAt(state.CurrentScreen, row);

  ctx.console.FlushKeys();
  state.EntryText.clear();
  state.EntryColumn = kFirstEntryColumn;
  for (;;) {
    ClockLine(ctx);
    if (SinceBlink(ctx) > kBlinkPeriod) {
      WriteAt(ctx.screen, row, state.EntryColumn, " ", 1, 15);  // the cursor lights up
      SetBlinkTime(ctx);
    }
    for (;;) {
      const std::string key = ctx.console.ReadKey();
      const double since = SinceBlink(ctx);
      if (since > kCursorOffDelay) CursorOff(ctx, row);
      if (key.empty()) {
        if (since > kBlinkPeriod) break;
        WaitSinceBlink(ctx, since > kCursorOffDelay ? kBlinkPeriod : kCursorOffDelay);
        continue;
      }
      if (auto next = TakeKey(ctx, member, row, key)) return *next;
    }
  }
}

}  // namespace quorv::fenworth
