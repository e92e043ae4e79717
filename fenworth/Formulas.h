#pragma once

namespace quorv::fenworth {

// The worksheet computations, in 64-bit floating point and in the order of
// operations the worksheets define (results can differ by a cent otherwise).
// Shown results are already cut to whole cents. Each throws ArithmeticFailure
// when a value overflows or a division has no result.

struct LoanResults {
  double loanAmount = 0;     // L = P - D
  double monthlyRate = 0;    // R
  double totalPayments = 0;  // T
  double payment = 0;        // M, shown
  double totalInterest = 0;  // I, shown
  double totalAmount = 0;    // A, shown
};
// P purchase amount, D down payment, N months, Y yearly rate in percent.
LoanResults ComputeLoan(double P, double D, double N, double Y);

struct LoanByPaymentResults {
  double monthlyRate = 0;    // R
  double loanAmount = 0;     // L, shown (down payment included)
  double totalInterest = 0;  // I, shown
  double totalAmount = 0;    // T, shown
};
// M monthly payment, D down payment, N months, Y yearly rate in percent.
LoanByPaymentResults ComputeLoanByPayment(double M, double D, double N, double Y);

struct EarlyPayoffResults {
  double monthlyRate = 0;    // R
  double payoff = 0;         // F, shown
  double amountPaid = 0;     // P, shown
  double principal = 0;      // L, the loan's starting principal
  double interestSaved = 0;  // S, shown
};
// M monthly payment, N total payments, K payments made, Y yearly rate in percent.
EarlyPayoffResults ComputeEarlyPayoff(double M, double N, double K, double Y);

struct SavingsResults {
  double periodRate = 0;        // r
  double periods = 0;           // n
  double accountValue = 0;      // FV, the amount in account grown
  double depositsValue = 0;     // FVA, the deposits grown
  double depositPeriods = 0;    // p
  double depositRate = 0;       // q
  double depositPerPeriod = 0;  // d
  double totalAmount = 0;       // T, shown
  double totalDeposits = 0;     // S, shown
  double totalInterest = 0;     // I, shown
};
// A0 amount in account, Dm monthly deposit, Mo months, Y yearly rate in percent,
// C compounding periods per year (1, 2, 4, 12 or 365).
SavingsResults ComputeSavings(double A0, double Dm, double Mo, double Y, int C);

}  // namespace quorv::fenworth
