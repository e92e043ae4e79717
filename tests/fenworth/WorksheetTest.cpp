/*
 * Tests the worksheet screens by driving a fresh Harness per case: choose a menu entry, queue item
 * values and keys, run until the script ends, then inspect page 3. Results are read from the three
 * result cells at column 62 on rows 8, 10 and 12, and checks also cover `ctx.state` fields
 * (ItemRow, FieldRow, ChangeFlag, Compounded), colours, the sounds the backend recorded and golden
 * screen files. The CHANGE ITEM tests queue Home (`^H`), arrow keys and Enter after the items and
 * check that the results are recomputed or refused. The last test sets state by hand after the
 * menu run and resumes at `Next::Compute`.
 */
#include <gtest/gtest.h>

#include "FenworthHarness.h"
#include "fenworth/Arithmetic.h"

namespace quorv::fenworth::testing {
namespace {

// The page the worksheets draw on; page 0 is where End and Esc return to (the menu).
constexpr int kScreenPage = 3;

// Passed to `Choose` as the menu position; the later test that calls `Choose(1)` relies on the
// same numbering.
enum Entry { kLoan = 0, kLoanByPayment = 1, kEarlyPayoff = 2, kSavings = 3 };

// The trimmed text of the three result rows; the defaulted `==` lets `EXPECT_EQ` compare all three
// at once.
struct Results {
  std::string row8, row10, row12;
  friend bool operator==(const Results&, const Results&) = default;
};

// Quotes each row so that an empty or shortened cell shows up in a failure message.
std::ostream& operator<<(std::ostream& out, const Results& r) {
  return out << '"' << r.row8 << "\" \"" << r.row10 << "\" \"" << r.row12 << '"';
}

// The result cells from column 62, as shown.
Results ResultCells(const Harness& h) {
  // Eighteen cells, columns 62 to 79, per row; row 8 is the first result, row 10 the second, row
  // 12 the third.
  return {h.Trimmed(kScreenPage, 8, 62, 18), h.Trimmed(kScreenPage, 10, 62, 18),
          h.Trimmed(kScreenPage, 12, 62, 18)};
}

// One worked case: the entry, its four items in row order (an empty string is just Enter), the
// savings key presses and the expected results.
struct Example {
  Entry entry;
  std::vector<std::string> items;
  const char* compounding;  // space bar presses before Enter (savings)
  Results shown;
};

TEST(Worksheets, WorkedExamplesThroughTheScreens) {
  // Worked check of the loan case: the total is the purchase amount plus the interest (10000 +
  // 1616.18 = 11616.18). With the down payment, 12000 + 2059.1 = 14059.1. For savings, deposits
  // are 1000 + 100 × 12 = 2200, and 2200 + 79.04 = 2279.04. The last case shows very large values
  // switching to E notation.
  const Example examples[] = {
      {kLoan, {"10000", "", "36", "10"}, "", {"322.67", "1616.18", "11616.18"}},
      {kLoan, {"12000", "2000", "48", "9.5"}, "", {"251.23", "2059.1", "14059.1"}},
      {kLoan, {"100000", "20000", "360", "8"}, "", {"587.01", "131324.19", "231324.19"}},
      {kLoan, {"1000", "", "1.5", "12"}, "", {"675", "12.51", "1012.51"}},
      {kLoanByPayment, {"250", "2000", "48", "9.5"}, "", {"11950.98", "2049.01", "14000"}},
      {kLoanByPayment, {"250", "", "48", "9.5"}, "", {"9950.98", "2049.01", "12000"}},
      {kEarlyPayoff, {"322.67", "36", "12", "10"}, "", {"6992.53", "3872.04", "751.54"}},
      // All payments made: nothing to pay off and no interest saved (the
      // computed saving lies a rounding error below 0).
      {kEarlyPayoff, {"322.67", "36", "36", "10"}, "", {"0", "11616.12", "0"}},
      {kEarlyPayoff, {"322.67", "36", "", "10"}, "", {"9999.94", "0", "1616.17"}},
      {kSavings, {"1000", "100", "12", "5"}, "", {"2200", "79.04", "2279.04"}},
      {kSavings, {"1000", "100", "12", "5"}, " ", {"2200", "81.68", "2281.68"}},
      {kSavings, {"", "100", "6", "5"}, "  ", {"600", "0", "600"}},
      {kSavings, {"5000", "", "24", "4"}, "", {"5000", "415.71", "5415.71"}},
      {kSavings, {"5000", "", "24", "4"}, "     ", {"5000", "415.71", "5415.71"}},
      // No cent lost to binary fractions: 3 x 100.10 is 300.3, not 300.29.
      {kSavings, {"", "100.10", "3", "5"}, "", {"300.3", "1.25", "301.55"}},
      {kLoan, {"5000", "", "1", "12"}, "", {"5050", "50", "5050"}},
      {kEarlyPayoff, {"100.10", "36", "3", "10"}, "", {"2877.61", "300.3", "425.68"}},
      {kSavings,
       {"99999999999", "99999999999", "999", "50"},
       " ",
       {"1E+14", "2.904539E+30", "2.904539E+30"}},
  };
  // A new Harness per example, so no stored item or compounding choice leaks from one case into
  // the next.
  for (const auto& e : examples) {
    Harness h;
    h.Choose(e.entry).Items(e.items);
    // Savings stops at the compounding choice after the fourth item and computes only on Enter, so
    // the space presses and the Enter are queued here.
    if (e.entry == kSavings) h.Keys(std::string(e.compounding) + "\r");
    ASSERT_TRUE(h.Run());
    // Every items vector has four entries, so `items[3]` is always in range.
    EXPECT_EQ(ResultCells(h), e.shown) << e.items[0] << " " << e.items[3] << " " << e.compounding;
    // After computing, the worksheet stays visible in its end-of-screen loop instead of returning
    // to the menu.
    EXPECT_EQ(h.screen.VisiblePage(), kScreenPage);
  }
}

TEST(Worksheets, LoanShowsTheMonthCountBeforePaymentsOf) {
  const struct {
    const char* months;
    const char* shown;
  } cases[] = {{"36", " 36  PAYMENTS OF $"},
               {"1.5", " 1.5 PAYMENTS OF $"},
               {"999", " 999 PAYMENTS OF $"},
               {".5", " .5  PAYMENTS OF $"}};
  for (const auto& c : cases) {
    Harness h;
    h.Choose(kLoan).Items({"10000", "", c.months, "10"});
    ASSERT_TRUE(h.Run());
    // Twenty cells from column 44; the text is cut just after '$' so that only the month count and
    // its padding are compared (".5" and "36" both take two columns plus spaces).
    const std::string text = h.Cells(kScreenPage, 8, 44, 20);
    EXPECT_EQ(text.substr(0, text.find('$') + 1), c.shown);
  }
}

TEST(Worksheets, ComputationSoundsThreeTicksAndResultsAreBlackOnCyan) {
  Harness h;
  h.Choose(kLoan).Items({"10000", "", "36", "10"});
  ASSERT_TRUE(h.Run());
  const auto& sounds = h.backend.sounds();
  // Index 0 is the menu's tone, so the computation's three tones rise from 800 to 1200 Hz.
  ASSERT_EQ(sounds.size(), 4u);  // the menu's tone, then the computation's
  EXPECT_EQ(sounds[1].hertz, 800);
  EXPECT_EQ(sounds[2].hertz, 1000);
  EXPECT_EQ(sounds[3].hertz, 1200);
  // The same eighteen columns that `ResultCells` reads, all drawn black (0) on cyan (3).
  for (int column = 62; column <= 79; ++column) {
    const Cell cell = h.CellAt(kScreenPage, 8, column);
    EXPECT_EQ(cell.fg, 0);
    EXPECT_EQ(cell.bg, 3);
  }
}

TEST(Worksheets, EmptyAndComputedLoanScreensMatchTheGoldenScreens) {
  Harness empty;
  empty.Choose(kLoan).Idle(0.45);
  ASSERT_TRUE(empty.Run());
  // Text and colours are compared with separate golden files, so a colour change does not hide
  // behind identical text.
  ExpectGolden("loan_empty.txt", PageText(empty.screen.page(kScreenPage)));
  ExpectGolden("loan_empty.colors", PageColors(empty.screen.page(kScreenPage)));

  Harness computed;
  computed.Choose(kLoan).Items({"10000", "", "36", "10"});
  ASSERT_TRUE(computed.Run());
  ExpectGolden("loan_computed.txt", PageText(computed.screen.page(kScreenPage)));
  ExpectGolden("loan_computed.colors", PageColors(computed.screen.page(kScreenPage)));
}

// The reference has only chosen LOAN, so it shows a fresh screen; Tab is tried both in the middle
// of a field and from the end-of-screen loop.
TEST(Worksheets, TabStartsTheScreenAgain) {
  Harness reference;
  reference.Choose(kLoan);
  ASSERT_TRUE(reference.Run());
  for (const char* keys : {"123\t", "10000\r\r36\r10\r\t"}) {
    Harness h;
    h.Choose(kLoan).Keys(keys);
    ASSERT_TRUE(h.Run());
    // Everything but the clock line is as on a fresh screen.
    for (int row = 3; row <= 25; ++row)
      EXPECT_EQ(h.Cells(kScreenPage, row, 1, 80), reference.Cells(kScreenPage, row, 1, 80))
          << keys << " row " << row;
    // Tab returns both the selected item and the active field to row 6, the first item.
    EXPECT_EQ(h.ctx.state.ItemRow, 6);
    EXPECT_EQ(h.ctx.state.FieldRow, 6);
  }
}

// End (`^E`) and Esc return to page 0. The second run sends letters, digits, Enter, arrows, space
// and backspace, and the results must stay as computed.
TEST(Worksheets, EndAndEscLeaveTheEndOfScreenLoopOtherKeysDoNothing) {
  for (const char* key : {"^E", "\x1b"}) {
    Harness h;
    h.Choose(kLoan).Items({"10000", "", "36", "10"}).Keys(key);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.screen.VisiblePage(), 0) << key;
  }
  Harness h;
  h.Choose(kLoan).Items({"10000", "", "36", "10"}).Keys("x5\r^U^D \b");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), kScreenPage);
  EXPECT_EQ(ResultCells(h), (Results{"322.67", "1616.18", "11616.18"}));
}

// Each case types all items, then Home, arrow keys to pick a row, Enter, and the new value. One
// changed item recomputes at once and clears ChangeFlag.
TEST(ChangeItem, ReentersOneItemAndComputesAtOnce) {
  const struct {
    Entry entry;
    std::vector<std::string> items;
    const char* change;  // keys after Home
    int row;
    Results shown;
  } cases[] = {
      // Home, Down, Enter: the down payment only.
      {kLoan, {"12000", "", "48", "9.5"}, "^D\r2000\r", 8, {"251.23", "2059.1", "14059.1"}},
      // The rate only, from the stored purchase amount, down payment and months.
      {kLoan, {"10000", "", "36", "12"}, "^U\r10\r", 12, {"322.67", "1616.18", "11616.18"}},
      // Down wraps from row 12 to row 6.
      {kLoan, {"5000", "", "36", "10"}, "^U^D\r10000\r", 6, {"322.67", "1616.18", "11616.18"}},
      {kLoanByPayment,
       {"300", "2000", "48", "9.5"},
       "\r250\r",
       6,
       {"11950.98", "2049.01", "14000"}},
      {kEarlyPayoff,
       {"322.67", "36", "6", "10"},
       "^D^D\r12\r",
       10,
       {"6992.53", "3872.04", "751.54"}},
      // Savings: Up from row 6 reaches the compounding choice on row 18, which
      // starts again at 12; one space gives 365.
      {kSavings, {"1000", "100", "12", "5"}, "^U\r \r", 18, {"2200", "81.68", "2281.68"}},
      {kSavings, {"1000", "100", "12", "5"}, "^U^U\r6\r", 12, {"2200", "95.23", "2295.23"}},
      {kSavings, {"1000", "100", "12", "5"}, "^U^D\r2000\r", 6, {"3200", "130.2", "3330.2"}},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Choose(c.entry).Items(c.items);
    // On savings the pending compounding choice must first be accepted with Enter before Home
    // reaches CHANGE ITEM.
    if (c.entry == kSavings) h.Keys("\r");
    h.Keys(std::string("^H") + c.change);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(ResultCells(h), c.shown) << c.change;
    EXPECT_EQ(h.ctx.state.ItemRow, c.row) << c.change;
    EXPECT_EQ(h.ctx.state.ChangeFlag, 0) << c.change;
    // Columns 3 and 4 hold the selector arrow; they must be blank once the change is done.
    EXPECT_EQ(h.Cells(kScreenPage, c.row, 3, 2), "  ") << "arrow left behind: " << c.change;
  }
}

// An item changed through CHANGE ITEM must agree with the items kept: one
// that does not is refused as it would be when typed in order, the field
// waiting for a valid value, and the results shown stay as they were.
TEST(ChangeItem, AChangedItemThatBreaksARuleBetweenItemsIsRefused) {
  // The refused cases: a purchase amount of 5 or 2000 against a down payment of 2000, a down
  // payment of 10000 against a purchase of 10000, and early-payoff month counts of 10 or 40
  // against 36 months with 12 made.
  const struct {
    Entry entry;
    std::vector<std::string> items;
    const char* change;  // keys after Home, ending with Enter
    int row;
    Results kept;
  } cases[] = {
      {kLoan, {"10000", "2000", "36", "10"}, "\r5\r", 6, {"258.13", "1292.94", "11292.94"}},
      {kLoan, {"10000", "2000", "36", "10"}, "\r2000\r", 6, {"258.13", "1292.94", "11292.94"}},
      {kLoan, {"10000", "2000", "36", "10"}, "^D\r10000\r", 8, {"258.13", "1292.94", "11292.94"}},
      {kEarlyPayoff, {"322.67", "36", "12", "10"}, "^D\r10\r", 8, {"6992.53", "3872.04", "751.54"}},
      {kEarlyPayoff,
       {"322.67", "36", "12", "10"},
       "^D^D\r40\r",
       10,
       {"6992.53", "3872.04", "751.54"}},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Choose(c.entry).Items(c.items).Keys(std::string("^H") + c.change);
    ASSERT_TRUE(h.Run());
    // The field stays on the changed row, waiting for another value.
    EXPECT_EQ(h.ctx.state.FieldRow, c.row) << c.change;
    EXPECT_EQ(h.ctx.state.ChangeFlag, 1) << c.change;  // still being changed
    EXPECT_EQ(ResultCells(h), c.kept) << c.change;
  }
  // A valid value then goes through, and every result stays positive.
  const struct {
    Entry entry;
    std::vector<std::string> items;
    const char* change;
    Results shown;
  } accepted[] = {
      {kLoan, {"10000", "2000", "36", "10"}, "\r5\r\b3000\r", {"32.26", "161.61", "3161.61"}},
      {kEarlyPayoff, {"322.67", "36", "12", "10"}, "^D\r10\r\b\b12\r", {"0", "3872.04", "0"}},
  };
  for (const auto& c : accepted) {
    Harness h;
    h.Choose(c.entry).Items(c.items).Keys(std::string("^H") + c.change);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.ctx.state.ChangeFlag, 0) << c.change;
    EXPECT_EQ(ResultCells(h), c.shown) << c.change;
  }
}

// On savings, Up from row 6 lands on the compounding row 18, where the arrow is drawn green (2) on
// red (4).
TEST(ChangeItem, ArrowIsBrownOnGreenAndGreenOnRedOnRow18) {
  Harness h;
  h.Choose(kSavings).Items({"1000", "100", "12", "5"}).Keys("\r^H^U");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Cells(kScreenPage, 6, 3, 2), "  ");
  EXPECT_EQ(h.Cells(kScreenPage, 18, 3, 2), "\xCD\x10");
  EXPECT_EQ(h.CellAt(kScreenPage, 18, 3).fg, 2);
  EXPECT_EQ(h.CellAt(kScreenPage, 18, 3).bg, 4);
  EXPECT_EQ(h.CellAt(kScreenPage, 6, 3).fg, 6);  // the blanked arrow kept its colours
  EXPECT_EQ(h.CellAt(kScreenPage, 6, 3).bg, 2);
  // The arrow move itself sounds the 1200 Hz tone last.
  EXPECT_EQ(h.backend.sounds().back().hertz, 1200);
}

// Outside savings the arrow cycles 6, 8, 10, 12. Four Downs from 6 come back to 6, and five Ups go
// 12, 10, 8, 6, 12.
TEST(ChangeItem, RowsStayInTheItemsOutsideSavings) {
  const struct {
    const char* keys;
    int row;
  } cases[] = {{"^U", 12}, {"^D", 8}, {"^D^D^D^D", 6}, {"^U^U^U^U^U", 12}};
  for (const auto& c : cases) {
    Harness h;
    h.Choose(kLoan).Items({"10000", "", "36", "10"}).Keys(std::string("^H") + c.keys);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.ctx.state.ItemRow, c.row) << c.keys;
    EXPECT_EQ(h.Cells(kScreenPage, c.row, 3, 2), "\xCD\x10") << c.keys;
  }
}

TEST(ChangeItem, HomeThenEscLeavesEverythingUnchanged) {
  Harness before;
  before.Choose(kLoan).Items({"10000", "", "36", "10"});
  ASSERT_TRUE(before.Run());
  Harness h;
  h.Choose(kLoan).Items({"10000", "", "36", "10"}).Keys("^H^D\x1b");
  ASSERT_TRUE(h.Run());
  // Rows 3 to 25 only, because the clock on row 2 differs between the two runs.
  for (int row = 3; row <= 25; ++row)
    EXPECT_EQ(h.Cells(kScreenPage, row, 1, 80), before.Cells(kScreenPage, row, 1, 80)) << row;
  EXPECT_EQ(h.ctx.state.ChangeFlag, 0);
  EXPECT_EQ(h.screen.VisiblePage(), kScreenPage);
}

TEST(ChangeItem, TheChosenItemIsBlankedAndAskedAgain) {
  Harness h;
  h.Choose(kLoan).Items({"10000", "2000", "36", "10"}).Keys("^H^D\r");
  ASSERT_TRUE(h.Run());
  // The fourteen cells from column 26 that hold the item's value are blanked for re-entry.
  EXPECT_EQ(h.Cells(kScreenPage, 8, 26, 14), std::string(14, ' '));
  EXPECT_EQ(h.ctx.state.ItemRow, 8);
  EXPECT_EQ(h.ctx.state.FieldRow, 8);
  EXPECT_EQ(h.ctx.state.ChangeFlag, 1);
  EXPECT_EQ(h.Trimmed(kScreenPage, 8, 62, 18), "258.13");  // the old results stay meanwhile
  // Choosing the item sounds 800 Hz, the same as the first computation tone.
  EXPECT_EQ(h.backend.sounds().back().hertz, 800);
}

TEST(ChangeItem, LeavingAChangedItemDoesNotCarryTheChangeToTheNextScreen) {
  Harness h;
  h.Choose(kLoan).Items({"10000", "", "36", "10"}).Keys("^H^D\r\x1b");
  // A second menu choice queued after Esc; typing "250" then Enter must move on to the next field
  // rather than compute.
  h.Choose(1).Keys("250\r");  // LOAN BY PAYMENT, first item
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.ctx.state.FieldRow, 8);  // asks the down payment; nothing computed
  // Seventeen cells here: nothing is computed, so the first result row is empty.
  EXPECT_EQ(h.Trimmed(kScreenPage, 8, 62, 17), "");
}

// Space steps the choices 12, 365, 1, 2, 4 and back to 12. Esc, End, Home and Up leave the choice
// at 12 and the page unchanged.
TEST(Compounding, SpaceCyclesTheChoicesAndEscEndDoNothing) {
  const struct {
    const char* keys;
    int compounded;
  } cases[] = {{"", 12},    {" ", 365},    {"  ", 1},         {"   ", 2},
               {"    ", 4}, {"     ", 12}, {"\x1b^E^H^U", 12}};
  for (const auto& c : cases) {
    Harness h;
    h.Choose(kSavings).Items({"1000", "100", "12", "5"}).Keys(c.keys);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.ctx.state.Compounded, c.compounded) << '"' << c.keys << '"';
    EXPECT_EQ(h.screen.VisiblePage(), kScreenPage);
    EXPECT_EQ(h.Trimmed(kScreenPage, 18, 5, 15), "COMPOUNDED/YEAR");
    EXPECT_EQ(h.Trimmed(kScreenPage, 18, 26, 5), std::to_string(c.compounded));
    // The third result row stays empty because the savings screen computes only after Enter on
    // this choice.
    EXPECT_EQ(h.Trimmed(kScreenPage, 12, 62, 17), "");  // not computed yet
  }
}

TEST(Compounding, ThePromptReplacesTheInstructions) {
  Harness h;
  h.Choose(kSavings).Items({"1000", "100", "12", "5"});
  ASSERT_TRUE(h.Run());
  const char* rows[] = {"", "Select the number of times the", "account is compounded per year",
                        "by pressing the space bar. The", "defalt is 12 times a year."};
  // Rows 19 to 23, 38 columns from column 2; the first row of the prompt is blank.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h.Trimmed(kScreenPage, 19 + i, 2, 38), rows[i]) << i;
}

TEST(ErrorHandler, AnArithmeticFailureGoesBackToTheMenuWithoutAMessage) {
  Harness reference;
  ASSERT_TRUE(reference.Run());

  Harness h;
  ASSERT_TRUE(h.Run());  // start-up and the menu
  // The state is set directly after the menu run, bypassing the item fields and their checks.
  h.ctx.state.CurrentScreen = ActiveScreen::Loan;
  // Items in row order: purchase, down payment, months, rate; zero months gives 0 / 0 in the
  // computation.
  h.ctx.state.ItemValues = {10000, 0, 0, 10};  // no months: 0 / 0
  h.Idle(1);
  // Resumes at the computation step, which must fail and land on the menu.
  ASSERT_TRUE(h.Run(Next::Compute));
  EXPECT_EQ(h.screen.VisiblePage(), 0);
  // The whole menu page equals a plain start-up's, so no error text was drawn.
  EXPECT_EQ(h.screen.page(0), reference.screen.page(0));
}

}  // namespace
}  // namespace quorv::fenworth::testing
