/*
 * Tests the output pieces of the balance listing. BalanceText draws a value with commas and two
 * decimals, rounded on the exact stored double. MonthlyBalances applies a month's interest and
 * subtracts the payment each month, rounding the month count half to even and stopping after the
 * first negative balance. BalanceEntries formats numbered 20-character entries, four to a line,
 * widening every entry when a balance no longer fits.
 */
#include <gtest/gtest.h>

#include "fenworth/BalanceList.h"

namespace quorv::fenworth {
namespace {

TEST(BalanceText, ThePictureWithCommasAndTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {9760.663, "9,760.66"},
      {0, "0.00"},
      {.03, "0.03"},
      {-.03, "-0.03"},
      {100, "100.00"},
      {1000, "1,000.00"},
      {999999.999, "1,000,000.00"},  // stored just below: 999999.99899999995...
      {1234567.891, "1,234,567.89"},
      {123456789012.34, "123,456,789,012.34"},
      {-2500000, "-2,500,000.00"},
      // Rounded on the exact value, halves away from zero.
      {.125, "0.13"},
      {-.125, "-0.13"},
      {.005, "0.01"},   // stored as 0.00500000000000000010...
      {2.675, "2.67"},  // stored as 2.67499999999999982...
      {1e20, "100,000,000,000,000,000,000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(BalanceText(c.value), c.text) << c.value;
}

TEST(MonthlyBalances, AddInterestTakeThePaymentAndStopAfterTheFirstNegative) {
  // First month: 10000 plus 10000 * 0.10 / 12 = 10083.333, minus 322.67, gives 9760.6633; after 36
  // payments a few cents remain.
  const std::vector<double> loan = MonthlyBalances(10000, 10, 322.67, 36);
  ASSERT_EQ(loan.size(), 36u);
  EXPECT_NEAR(loan.front(), 9760.6633, 1e-4);
  EXPECT_GT(loan.back(), 0);
  EXPECT_LT(loan.back(), 0.1);

  // At 12% a month's interest is 1%: 100 * 1.01 - 60 = 41, then 41 * 1.01 - 60 = -18.59, and the
  // list stops there although 5 months were asked.
  const std::vector<double> overpaid = MonthlyBalances(100, 12, 60, 5);
  ASSERT_EQ(overpaid.size(), 2u);  // 101 - 60, then 41.41 - 60
  EXPECT_NEAR(overpaid[1], -18.59, 1e-9);
}

TEST(MonthlyBalances, TheMonthCountIsRoundedHalvesToEven) {
  const struct {
    double months;
    std::size_t entries;
  } cases[] = {{.4, 0}, {.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.51, 3}, {999, 999}};
  for (const auto& c : cases)
    EXPECT_EQ(MonthlyBalances(1e6, 1, 1, c.months).size(), c.entries) << c.months;
}

TEST(BalanceEntries, TwentyCharactersFourToALineWhileTheBalancesFit) {
  // The fifth entry begins with "\r\n", which starts a new line after four entries; the numbers
  // run from 1 up.
  const std::vector<std::string> entries = BalanceEntries({9760.663, 9518.99, 1, 0, 5, -.01});
  const std::vector<std::string> expected = {"   1    $9,760.66   ",     "   2    $9,518.99   ",
                                             "   3        $1.00   ",     "   4        $0.00   ",
                                             "\r\n   5        $5.00   ", "   6       $-0.01   "};
  EXPECT_EQ(entries, expected);
}

TEST(BalanceEntries, LongerBalancesKeepTheColumnsAligned) {
  // 13 to 15 characters take the blanks after the balance: still 20 a piece.
  EXPECT_EQ(BalanceEntries({10000000, 5}),
            (std::vector<std::string>{"   1$10,000,000.00  ", "   2         $5.00  "}));
  EXPECT_EQ(BalanceEntries({-999999999.99}), (std::vector<std::string>{"   1$-999,999,999.99"}));
  // Longer: every entry widens to the longest, three to a line.
  EXPECT_EQ(BalanceEntries({1e9, 2, 3, 4}),
            (std::vector<std::string>{"   1$1,000,000,000.00   ", "   2            $2.00   ",
                                      "   3            $3.00   ", "\r\n   4            $4.00   "}));
}

}  // namespace
}  // namespace quorv::fenworth
