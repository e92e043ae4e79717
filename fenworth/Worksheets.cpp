/*
 * Holds the fixed texts of the four active screens and the steps that draw a screen and show its
 * results. StartScreen copies the blank frame back onto kScreenPage, resets the entry state and
 * draws the layout that LayoutOf picks for CurrentScreen, then hands over to AmountField. Compute
 * runs that screen's formula on ItemValues, keeps the results in the state, where the printout
 * reads them, shows them in the top-right box and goes on to EndOfScreenLoop.
 */
#include "fenworth/Worksheets.h"

#include "fenworth/Drawing.h"
#include "fenworth/NumberText.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

constexpr std::array<std::string_view, 3> kLoanInstructions = {
    "Input the loan amounts and then", "press enter. Make corrections", "with the back space key."};

// Row 8 starts with a 0 at column 45, which the month count from Compute overwrites. Results are
// blanked 18 cells wide here and 17 on the other screens.
const WorksheetLayout kLoan = {
    37,
    "LOAN",
    {"PURCHASE AMOUNT    $             ", "DOWN PAYMENT       $             ",
     "MONTHS OF LOAN     #             ", "INTEREST RATE      %             "},
    {{{6, 55, "LOAN TOTALS"},
      {8, 45, "0   PAYMENTS OF $             "},
      {10, 45, "TOTAL INTEREST  $              "},
      {12, 45, "TOTAL AMOUNT    $              "}}},
    kLoanInstructions,
    18};

const WorksheetLayout kLoanByPayment = {
    31,
    "LOAN BY PAYMENT",
    {"MONTHLY PAYMENT    $             ", "DOWN PAYMENT       $             ",
     "MONTHS OF LOAN     #             ", "INTEREST RATE      %             "},
    {{{6, 55, "LOAN TOTALS"},
      {8, 45, "LOAN AMOUNT     $             "},
      {10, 45, "TOTAL INTEREST  $              "},
      {12, 45, "TOTAL AMOUNT    $              "}}},
    kLoanInstructions,
    17};

const WorksheetLayout kEarlyPayoff = {
    32,
    "EARLY PAYOFF",
    {"MONTHLY PAYMENT    $             ", "TOTAL # OF PAYMENTS              ",
     "# OF PAYMENTS MADE               ", "INTEREST RATE      %             "},
    {{{6, 54, "PAYOFF TOTALS"},
      {8, 45, "TOTAL PAYOFF    $             "},
      {10, 45, "AMOUNT PAID     $              "},
      {12, 45, "INTEREST SAVED  $              "}}},
    kLoanInstructions,
    17};

const WorksheetLayout kSavings = {
    35,
    "SAVINGS",
    {"AMOUNT IN ACCOUNT  $             ", "MONTHLY DEPOSIT    $             ",
     "MONTHS OF ACCOUNT  #              ", "INTEREST RATE      %             "},
    {{{6, 54, "SAVINGS TOTALS"},
      {8, 45, "TOTAL DEPOSITS  $                "},
      {10, 45, "TOTAL INTEREST  $                 "},
      {12, 45, "TOTAL AMOUNT    $                 "}}},
    {"Input the savings amounts and", "then press enter. Make corrections",
     "with the back space key."},
    17};

void Sound800To1200(Console& console) {
  console.Tone(800, kToneTicks);
  console.Tone(1000, kToneTicks);
  console.Tone(1200, kToneTicks);
}

// Rows 8, 10 and 12 of the top-right box, each blanked first.
void ShowResults(Fenworth& ctx, double row8, double row10, double row12) {
  // Each row is blanked first, so a shorter result leaves nothing of a longer one: " 1234.56"
  // followed by " 5" would otherwise read " 5234.56".
  const int blanks = LayoutOf(ctx.state.CurrentScreen).resultBlanks;
  // All three texts are made before anything is written, so if ResultText throws, the rows keep
  // what they showed.
  const std::array<std::string, 3> texts = {ResultText(row8), ResultText(row10), ResultText(row12)};
  for (int i = 0; i < 3; ++i) {
    const int row = 8 + 2 * i;
    WriteAt(ctx.screen, row, 62, Spaces(blanks), 0, 3);
    WriteAt(ctx.screen, row, 62, texts[static_cast<std::size_t>(i)], 0, 3);
  }
}

}  // namespace

// Savings, and any value outside the four cases, falls through to the return after the switch.
const WorksheetLayout& LayoutOf(ActiveScreen screen) {
  switch (screen) {
    case ActiveScreen::Loan:
      return kLoan;
    case ActiveScreen::LoanByPayment:
      return kLoanByPayment;
    case ActiveScreen::EarlyPayoff:
      return kEarlyPayoff;
    case ActiveScreen::Savings:
      break;
  }
  return kSavings;
}

Next StartScreen(Fenworth& ctx) {
  Screen& screen = ctx.screen;
  FenworthState& state = ctx.state;
  const WorksheetLayout& layout = LayoutOf(state.CurrentScreen);

  // Copying the frame back erases every text the previous screen left.
  screen.CopyPage(kFramePage, kScreenPage);
  screen.SetPages(kScreenPage, kScreenPage);
  state.ItemRow = 6;
  state.FieldRow = 6;
  // A change left unfinished on another screen must not carry over to this one.
  state.ChangeFlag = 0;
  state.Compounded = 12;

  // The trail fills the bar to 78 cells between its sides: LOAN BY PAYMENT is 15 characters with a
  // lead of 31, so trail = 78 - 31 - 15 = 32.
  const int trail = 78 - layout.titleLead - static_cast<int>(layout.title.size());
  WriteAt(screen, 2, 1,
          kDoubleVertical + Spaces(layout.titleLead) + std::string(layout.title) + Spaces(trail) +
              kDoubleVertical,
          1, 15);
  ClockLine(ctx);
  // Each label ends in blanks that cover the entry field from column 26; for example, "PURCHASE
  // AMOUNT    $ " ends at column 25.
  for (int i = 0; i < 4; ++i)
    WriteAt(screen, 6 + 2 * i, 5, layout.itemLabels[static_cast<std::size_t>(i)], 0, 2);
  for (const auto& label : layout.resultLabels)
    WriteAt(screen, label.row, label.column, label.text, 0, 3);
  WriteAt(screen, 18, 51, "TAB ..... START AGAIN", 15, 5);
  WriteAt(screen, 19, 52, "F1 ..... CALCULATOR", 15, 5);
  WriteAt(screen, 20, 51, "END ..... MAIN MENU", 15, 5);
  WriteAt(screen, 21, 50, "HOME ..... CHANGE ITEM", 15, 5);
  WriteAt(screen, 22, 52, "F2 ..... PRINTER", 15, 5);
  for (int i = 0; i < 3; ++i)
    WriteAt(screen, 19 + i, 5, layout.instructions[static_cast<std::size_t>(i)], 15, 4);
  return Next::AmountField;
}

Next Compute(Fenworth& ctx) {
  FenworthState& state = ctx.state;
  const auto& v = state.ItemValues;
  switch (state.CurrentScreen) {
    case ActiveScreen::Loan: {
      // The results are zeroed before the tones and the formula, so if ComputeLoan ends by an
      // exception, the state and any later printout hold zeros rather than the earlier results.
      state.Loan = {};
      Sound800To1200(ctx.console);
      state.Loan = ComputeLoan(v[0], v[1], v[2], v[3]);
      const LoanResults& r = state.Loan;
      // The count goes over 4 cells blanked first; 36 months gives " 36 " at columns 44 to 47.
      const std::string months = DoubleText(v[2]) + " ";
      WriteAt(ctx.screen, 8, 44, Spaces(4), 0, 3);
      WriteAt(ctx.screen, 8, 44, months, 0, 3);
      ShowResults(ctx, r.payment, r.totalInterest, r.totalAmount);
      break;
    }
    case ActiveScreen::LoanByPayment: {
      state.LoanByPayment = {};
      Sound800To1200(ctx.console);
      state.LoanByPayment = ComputeLoanByPayment(v[0], v[1], v[2], v[3]);
      const LoanByPaymentResults& r = state.LoanByPayment;
      ShowResults(ctx, r.loanAmount, r.totalInterest, r.totalAmount);
      break;
    }
    case ActiveScreen::EarlyPayoff: {
      state.EarlyPayoff = {};
      Sound800To1200(ctx.console);
      state.EarlyPayoff = ComputeEarlyPayoff(v[0], v[1], v[2], v[3]);
      const EarlyPayoffResults& r = state.EarlyPayoff;
      ShowResults(ctx, r.payoff, r.amountPaid, r.interestSaved);
      break;
    }
    case ActiveScreen::Savings: {
      state.Savings = {};
      Sound800To1200(ctx.console);
      // Only SAVINGS passes Compounded, the periods per year, to its formula.
      state.Savings = ComputeSavings(v[0], v[1], v[2], v[3], state.Compounded);
      const SavingsResults& r = state.Savings;
      ShowResults(ctx, r.totalDeposits, r.totalInterest, r.totalAmount);
      break;
    }
  }
  ClockLine(ctx);
  return Next::EndOfScreenLoop;
}

}  // namespace quorv::fenworth
