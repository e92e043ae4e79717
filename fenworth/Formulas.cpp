/*
 * Carries out the four worksheet computations: loan, loan by payment, early payoff and savings.
 * Each one turns the yearly percent into a rate per period and builds its intermediates with
 * Power, passing them through Finite. Only the fields shown to the user are cut to cents; the rate
 * and intermediate fields keep their full value. For ComputeSavings, DepositTerms restates the
 * monthly deposits in terms of the chosen compounding, and a compounding other than 1, 2, 4, 12 or
 * 365 raises ArithmeticFailure.
 */
#include "fenworth/Formulas.h"

#include "fenworth/Arithmetic.h"
#include "fenworth/NumberText.h"

namespace quorv::fenworth {
namespace {

// Y percent a year as a monthly rate: two divisions, in this order.
double MonthlyRate(double Y) {
  // Example: Y = 6 gives 0.5 and then 0.005 per month.
  double R = Y / 12;
  R = R / 100;
  return R;
}

// Periods p, period rate q and deposit per period d of the monthly deposits,
// each in the order of operations the worksheet uses.
struct Deposits {
  double p, q, d;
};
Deposits DepositTerms(int C, double Dm, double Mo, double Y) {
  switch (C) {
    case 1:
      // Yearly: 24 months become 2 periods, each with a deposit of 12 times the monthly amount, at
      // Y/100.
      return {Mo / 12, Y / 100, Dm * 12};
    case 2:
      return {Mo * 2 / 12, Y / 200, Dm * 12 / 2};
    case 4:
      return {Mo * 4 / 12, Y / 400, Dm * 12 / 4};
    case 12:
      return {Mo, Y / 1200, Dm};
    case 365:
      // Daily: for example, 12 months become 365 periods, each with a deposit of Dm*12/365.
      return {Mo * 365 / 12, Y / 36500, Dm * 12 / 365};
    default:
      break;
  }
  throw ArithmeticFailure{};  // no such compounding
}

}  // namespace

LoanResults ComputeLoan(double P, double D, double N, double Y) {
  LoanResults r;
  const double L = Finite(P - D);
  const double R = MonthlyRate(Y);
  // Total of N level payments of L*R/(1-(1+R)^-N). Example: L 1000, R 0.01 and N 12 give about
  // 1066.19.
  const double T = Finite(N / (1 - Power(1 + R, -N)) * L * R);
  r.loanAmount = L;
  r.monthlyRate = R;
  r.totalPayments = T;
  r.payment = Finite(T / N);
  // Interest and total are derived from the uncut T; cutting to cents happens only afterwards.
  r.totalInterest = T - L;
  r.totalAmount = T + D;
  r.totalAmount = CutToCents(r.totalAmount);
  r.payment = CutToCents(r.payment);
  r.totalInterest = CutToCents(r.totalInterest);
  return r;
}

LoanByPaymentResults ComputeLoanByPayment(double M, double D, double N, double Y) {
  LoanByPaymentResults r;
  const double R = MonthlyRate(Y);
  // Present value of N payments of M; T rebuilt from this L comes to about N*M.
  double L = Finite((1 - Power(1 + R, -N)) * M / R);
  double T = Finite(N / (1 - Power(1 + R, -N)) * L * R);
  const double I = T - L;
  L = L + D;
  T = T + D;
  r.monthlyRate = R;
  r.totalAmount = CutToCents(T);
  r.loanAmount = CutToCents(L);
  r.totalInterest = CutToCents(I);
  return r;
}

EarlyPayoffResults ComputeEarlyPayoff(double M, double N, double K, double Y) {
  EarlyPayoffResults r;
  const double R = MonthlyRate(Y);
  // Balance still owed after K payments: the present value of the remaining N-K payments.
  const double F = Finite((1 - Power(1 + R, K - N)) * M / R);
  const double P = Finite(K * M);
  const double L = Finite((1 - Power(1 + R, 0 - N)) * M / R);
  double S = Finite(N / (1 - Power(1 + R, -N)) * L * R);
  // Interest saved is the full-term total less what was already paid and the payoff.
  S = S - (F + P);
  r.monthlyRate = R;
  r.principal = L;
  r.payoff = CutToCents(F);
  r.amountPaid = CutToCents(P);
  r.interestSaved = CutToCents(S);
  return r;
}

SavingsResults ComputeSavings(double A0, double Dm, double Mo, double Y, int C) {
  SavingsResults r;
  double rate = Y / C;
  rate = rate / 100;
  const double n = Finite(C * Mo / 12);
  r.periodRate = rate;
  r.periods = n;
  // A0 of zero or less leaves accountValue at 0.
  if (A0 > 0) r.accountValue = Finite(Power(1 + rate, n) * A0);
  if (Dm != 0) {
    const auto [p, q, d] = DepositTerms(C, Dm, Mo, Y);
    double FVA = Finite((Power(1 + q, p) - 1) * d / q);
    // The deposits are never worth less than their sum (less than one period).
    if (Mo * Dm > FVA) FVA = Mo * Dm;
    r.depositPeriods = p;
    r.depositRate = q;
    r.depositPerPeriod = d;
    r.depositsValue = Finite(FVA);
  }
  const double T = Finite(r.accountValue + r.depositsValue);
  // Interest is the grown total less everything deposited, including the starting amount.
  const double I = Finite(T - (Dm * Mo + A0));
  const double S = Finite(Dm * Mo + A0);
  r.totalAmount = CutToCents(T);
  r.totalDeposits = CutToCents(S);
  r.totalInterest = CutToCents(I);
  return r;
}

}  // namespace quorv::fenworth
