#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "FenworthHarness.h"
#include "fenworth/Drawing.h"

namespace quorv::fenworth::testing {
namespace {

// Long runs of random keys, weighted toward the ones the screens use, must
// never end the program in any way but QUIT or leave it on an unknown page.
TEST(Robustness, RandomKeysNeverBreakTheProgram) {
  const std::vector<KeyEvent> alphabet = {
      {'\r', 0},      {'\r', 0},       {'\t', 0},       {'\b', 0},        {27, 0},
      {' ', 0},       {'.', 0},        {'.', 0},        {'0', 0},         {'1', 0},
      {'3', 0},       {'5', 0},        {'9', 0},        {'9', 0},         {'C', 0},
      {'P', 0},       {'H', 0},        {'x', 0},        {'-', 0},         {0, scan::Home},
      {0, scan::End}, {0, scan::Up},   {0, scan::Down}, {0, scan::Down},  {0, scan::F1},
      {0, scan::F2},  {0, scan::PgDn}, {0, scan::Left}, {0, scan::Right}, {0, scan::Del}};
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> gap(0, 40);
    Harness h;
    double time = 0;
    for (int i = 0; i < 2500; ++i) {
      KeyEvent key = alphabet[pick(random)];
      time += gap(random) / 100.0;
      h.backend.At(time, key);
    }
    // QUIT ends a run; the program then starts again on the rest of the keys.
    for (bool scriptUsedUp = false; !scriptUsedUp;) {
      ASSERT_NO_THROW(scriptUsedUp = h.Run()) << "seed " << seed;
      if (!scriptUsedUp) {
        ASSERT_EQ(h.CellAt(0, 1, 1), (Cell{' ', 15, 0})) << "seed " << seed;
      }
    }
    // The menu, an active screen, or the calculator or help on page 1.
    const int page = h.screen.VisiblePage();
    EXPECT_TRUE(page == 0 || page == 1 || page == 3) << "seed " << seed;
    EXPECT_TRUE(h.backend.Exhausted()) << "seed " << seed;
  }
}

// A slip of the program's own (here a calculator placed off the screen) fails
// a test run; the program treats it as any other error: back to the main menu.
TEST(Robustness, ASlipFailsTheTestsAndTakesTheProgramBackToTheMenu) {
  for (const bool slipsAreErrors : {false, true}) {
    Harness h;
    h.ctx.slipsAreErrors = slipsAreErrors;
    h.Choose(0);
    ASSERT_TRUE(h.Run());
    ASSERT_EQ(h.screen.VisiblePage(), 3);
    h.ctx.state.CalculatorRow = 30;
    h.Keys("^1");
    if (!slipsAreErrors) {
      EXPECT_THROW(h.Run(Next::AmountField), std::logic_error);
    } else {
      EXPECT_TRUE(h.Run(Next::AmountField));
      EXPECT_EQ(h.screen.VisiblePage(), 0);
      EXPECT_EQ(h.Cells(0, h.ctx.state.MenuRow, 28, 2), kArrow);
    }
  }
}

}  // namespace
}  // namespace quorv::fenworth::testing
