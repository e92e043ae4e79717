#include <gtest/gtest.h>

#include "FenworthHarness.h"

namespace quorv::fenworth::testing {
namespace {

constexpr int kMenuPage = 0;
constexpr int kCalculatorPage = 1;
constexpr int kScreenPage = 3;

// The calculator's display cells (columns c+1 to c+14 of row r+1), trimmed.
std::string Display(const Harness& h) {
  const FenworthState& s = h.ctx.state;
  return h.Trimmed(kCalculatorPage, s.CalculatorRow + 1, s.CalculatorColumn + 1, 14);
}

// LOAN, the calculator opened from the purchase amount, then the keys.
Harness& Opened(Harness& h, const std::string& keys) {
  h.Choose(0).Keys("C" + keys);
  return h;
}

TEST(Calculator, KeySequencesShowTheirResults) {
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"", "0"},
      {"5*20=", "100"},
      {"100+6%", "106"},
      {"200-10%", "180"},
      {"200*5%", "2000"},
      // A typed 0 is a number, first or second.
      {"5*0=", "0"},
      {"0*5=", "0"},
      {"0-5=", "-5"},
      {"5/0=", "OVERFLOW"},
      {"5/.=", "OVERFLOW"},
      {"0/0=", "OVERFLOW"},
      {"5-5=-3=", "-3"},  // so is a result of 0
      // A number not typed at all is left out: the result is the other one.
      {"5+=", "5"},
      {"5+\r", "5"},
      {"-5=", "5"},
      {"*5=", "5"},
      {"1-3=", "-2"},
      {".5+.5=", "1"},
      {"1/3=", ".3333333"},  // the double text has 17 characters: the single text shows
      {"999999*999999=", "9.99998E+11"},
      // The operator key reads the shown single text again.
      {"1/3=*3=", ".9999999"},
      {"2+3=*4=", "20"},
      // Typing after a result appends to it; its leading blank counts toward 10.
      {"100+6%1", "1061"},
      {"100+6%1234567", "106123456"},
      {"12345678901", "1234567890"},
      {"1+12345678901=", "1234567891"},
      {"12+", "0"},  // no second number yet
      {"12+3\b", "0"},
      {"12+34\b", "3"},
      {"123\b", "12"},
      {"12+3C", "0"},
      {"12+3^1", "0"},
      {"123^1", "0"},
      {"007\r", "7"},
      {"0\r", "0"},
      {"50+%", "0"},  // "%" with no second number is ignored
      {"50+%=", "50"},
      {"3*-+2=", "6"},  // other operators are ignored while a second number is due
      {"3*2x^H=", "6"},
      {"99999999*99999999=", "OVERFLOW"},
      {"99999999*99999999=5+\r=^U^E^H", "OVERFLOW"},  // only Esc, F1 and H do anything
      {"99999999*99999999=H", "0"},
      {"99999999*99999999=^1", "0"},
      {"99999999*99999999=C7", "7"},
      // Around the overflow limit of 1699999998017536.
      {"1699999998*1000000=", "1.7E+15"},
      {"1700000000*1000000=", "OVERFLOW"},
      {"1-1700000000=*1000000=", "OVERFLOW"},  // below minus the limit
  };
  for (const auto& c : cases) {
    Harness h;
    ASSERT_TRUE(Opened(h, c.keys).Run());
    ASSERT_EQ(h.screen.VisiblePage(), kCalculatorPage) << c.keys;
    EXPECT_EQ(Display(h), c.shown) << c.keys;
  }
}

TEST(Calculator, ResultsKeepFifteenDigitsAndZeroEmptiesTheDisplay) {
  const struct {
    const char* keys;
    const char* displayText;
    double accumulator;
  } cases[] = {
      {"1/3=", " .3333333", 0.333333333333333},
      {"100+6%", " 106", 106},
      {"0\r", "", 0},
      {"7\r", " 7", 7},
      {"99999999*99999999=", "OVERFLOW", 0},
  };
  for (const auto& c : cases) {
    Harness h;
    ASSERT_TRUE(Opened(h, c.keys).Run());
    EXPECT_EQ(h.ctx.state.CalculatorDisplay, c.displayText) << c.keys;
    EXPECT_EQ(h.ctx.state.Accumulator, c.accumulator) << c.keys;
  }
}

TEST(Calculator, TheChosenOperatorStandsOutUntilTheResult) {
  Harness chosen;
  ASSERT_TRUE(Opened(chosen, "5*2").Run());
  // Rows 19 to 22 hold + - * / in column 25 (r = 16, c = 13).
  const Cell star = chosen.CellAt(kCalculatorPage, 21, 25);
  EXPECT_EQ(star, (Cell{'*', 0, 7}));
  EXPECT_EQ(chosen.CellAt(kCalculatorPage, 19, 25), (Cell{'+', 15, 1}));

  Harness done;
  ASSERT_TRUE(Opened(done, "5*2=").Run());
  EXPECT_EQ(done.CellAt(kCalculatorPage, 21, 25), (Cell{'*', 15, 1}));
}

TEST(Calculator, OpenOverTheLoanScreenMatchesTheGoldenScreen) {
  Harness h;
  ASSERT_TRUE(Opened(h, "12+3").Run());
  ExpectGolden("calculator.txt", PageText(h.screen.page(kCalculatorPage)));
  ExpectGolden("calculator.colors", PageColors(h.screen.page(kCalculatorPage)));
}

TEST(Calculator, CursorKeysMoveItBetweenItsFourPlaces) {
  const struct {
    const char* keys;
    int row, column;
  } cases[] = {
      {"", 16, 13},    {"^U", 5, 13},      {"^U^U", 5, 13},    {"^U^D", 16, 13},
      {"^D", 16, 13},  {"^R", 16, 53},     {"^R^R^L", 16, 13}, {"^L", 16, 13},
      {"^U^R", 5, 53}, {"5+^U^R", 16, 13},  // not while a second number is due
  };
  for (const auto& c : cases) {
    Harness h;
    ASSERT_TRUE(Opened(h, c.keys).Run());
    EXPECT_EQ(h.ctx.state.CalculatorRow, c.row) << c.keys;
    EXPECT_EQ(h.ctx.state.CalculatorColumn, c.column) << c.keys;
    EXPECT_EQ(h.CellAt(kCalculatorPage, c.row, c.column).ch, 0xDA) << c.keys;
    EXPECT_EQ(h.CellAt(kCalculatorPage, c.row + 8, c.column + 15).ch, 0xD9) << c.keys;
  }
  // A move redraws over a fresh copy of the screen: nothing is left behind.
  Harness h;
  ASSERT_TRUE(Opened(h, "^U^R").Run());
  for (int row = 16; row <= 24; ++row)
    EXPECT_EQ(h.Cells(kCalculatorPage, row, 1, 40), h.Cells(kScreenPage, row, 1, 40)) << row;
}

TEST(Calculator, EscShowsTheScreenUnchangedAndTheFieldGoesOn) {
  Harness reference;
  reference.Choose(0).Keys("12");
  ASSERT_TRUE(reference.Run());

  Harness h;
  h.Choose(0).Keys("12C5*4=\x1b").KeyNow('3');  // typed while it closes: kept
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), kScreenPage);
  EXPECT_EQ(h.ctx.state.EntryText, "123");
  for (int row = 4; row <= 25; ++row) {
    if (row == 6) continue;  // the entry
    EXPECT_EQ(h.Cells(kScreenPage, row, 1, 80), reference.Cells(kScreenPage, row, 1, 80)) << row;
  }
}

TEST(Calculator, KeepsItsNumberAndPlaceBetweenUsesAndScreens) {
  Harness h;
  h.Choose(0).Keys("C5*20=^U\x1b\x1b");  // Esc again leaves LOAN for the menu
  h.Choose(1).Keys("C");                 // LOAN BY PAYMENT
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), kCalculatorPage);
  EXPECT_EQ(h.ctx.state.CalculatorRow, 5);
  EXPECT_EQ(Display(h), "100");
  EXPECT_NE(h.Cells(kCalculatorPage, 2, 1, 80).find("LOAN BY PAYMENT"), std::string::npos);

  Harness overflow;
  overflow.Choose(0).Keys(
      "C99999999*99999999=\x1b"
      "C");
  ASSERT_TRUE(overflow.Run());
  EXPECT_EQ(Display(overflow), "0");  // an overflow is cleared when it opens again
}

TEST(Calculator, EndLeavesForTheMainMenu) {
  for (const char* keys : {"5^E", "5+3^E"}) {
    Harness h;
    ASSERT_TRUE(Opened(h, keys).Run());
    EXPECT_EQ(h.screen.VisiblePage(), kMenuPage) << keys;
  }
}

TEST(Calculator, OpensFromTheEndOfScreenLoopAndTheCompoundingChoice) {
  Harness loan;
  loan.Choose(0)
      .Items({"10000", "", "36", "10"})
      .Keys(
          "C7\x1b"
          "^H^D");
  ASSERT_TRUE(loan.Run());
  EXPECT_EQ(loan.ctx.state.CalculatorDisplay, "7");
  EXPECT_EQ(loan.screen.VisiblePage(), kScreenPage);
  EXPECT_EQ(loan.ctx.state.ItemRow, 8);  // the loop went on: Home, Down work
  EXPECT_EQ(loan.Trimmed(kScreenPage, 8, 62, 18), "322.67");

  Harness savings;
  savings.Choose(3)
      .Items({"1000", "100", "12", "5"})
      .Keys(
          "^17\x1b"
          " ");
  ASSERT_TRUE(savings.Run());
  EXPECT_EQ(savings.ctx.state.CalculatorDisplay, "7");
  EXPECT_EQ(savings.screen.VisiblePage(), kScreenPage);
  EXPECT_EQ(savings.ctx.state.Compounded, 365);  // the choice went on

  Harness leave;
  leave.Choose(3).Items({"1000", "100", "12", "5"}).Keys("C^E");
  ASSERT_TRUE(leave.Run());
  EXPECT_EQ(leave.screen.VisiblePage(), kMenuPage);
}

}  // namespace
}  // namespace quorv::fenworth::testing
