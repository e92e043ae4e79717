#pragma once

#include <array>
#include <string>

#include "fenworth/Formulas.h"

namespace quorv::fenworth {

enum class ActiveScreen { Loan, LoanByPayment, EarlyPayoff, Savings };

// Everything the program keeps for the whole run. One set of item values and
// entry texts serves all four active screens.
struct FenworthState {
  int MenuRow = 11;  // 11, 13, 15, 17, 19 or 21
  int ItemRow = 6;   // where CHANGE ITEM points: 6, 8, 10, 12, or 18 (compounding)
  int ChangeFlag = 0;
  int CalculatorRow = 16;     // top row of the pop-up calculator: 5 or 16
  int CalculatorColumn = 13;  // its left column: 13 or 53
  // The calculator's number, kept between uses: the first number as typed or the
  // last result as text, and the first number of the next operation.
  std::string CalculatorDisplay;
  double Accumulator = 0;

  ActiveScreen CurrentScreen = ActiveScreen::Loan;  // the active screen in use
  int FieldRow = 6;                                 // row of the amount field being typed
  std::string EntryText;                            // at most 11 characters
  int EntryColumn = 26;
  std::array<double, 4> ItemValues{};
  std::array<std::string, 4> EntryTexts{};
  // Seconds since midnight at which the cursor or the clock line was last refreshed.
  double BlinkTime = 0;

  int Compounded = 12;  // C, compounding periods per year
  int ChoiceIndex = 3;

  LoanResults Loan;
  LoanByPaymentResults LoanByPayment;
  EarlyPayoffResults EarlyPayoff;
  SavingsResults Savings;
};

}  // namespace quorv::fenworth
