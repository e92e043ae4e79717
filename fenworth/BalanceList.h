#pragma once

#include <string>
#include <vector>

namespace quorv::fenworth {

// The balance of a loan after each month: interest at Y / 1200 is added and the
// payment taken off, B = B x q + B - M, for N months (rounded, halves to even),
// stopping after the first balance below 0. Throws ArithmeticFailure when a
// balance overflows.
std::vector<double> MonthlyBalances(double loanAmount, double yearlyRate, double payment,
                                    double months);

// A balance in the picture "#,###,##0.00": rounded to cents (halves away from
// zero), commas between groups of three digits, "-" in front when negative.
std::string BalanceText(double balance);

// The printed entries of the balance list, month 1 first. An entry is the month
// right-aligned in 4 characters, "$" and the balance right-aligned in 13, and 3
// blanks: 20 characters, four to a printer line. Balances of 13 to 15
// characters take the blanks after them, so the entries stay 20 long; when any
// balance is longer still, every entry widens to fit the longest and as many as
// fit go on a line. Either way the columns stay aligned and no digit is lost.
// An entry that starts a new line carries the line end in front of it.
std::vector<std::string> BalanceEntries(const std::vector<double>& balances);

}  // namespace quorv::fenworth
