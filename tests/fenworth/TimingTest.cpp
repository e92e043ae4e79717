#include <gtest/gtest.h>

#include "FenworthHarness.h"

namespace quorv::fenworth::testing {
namespace {

constexpr int kScreenPage = 3;

// Counts how often the program asks to be woken and records each shown page.
class CountingBackend : public ScriptBackend {
 public:
  std::optional<InputEvent> Wait(double maxSeconds) override {
    if (maxSeconds > 0) ++sleeps;
    return ScriptBackend::Wait(maxSeconds);
  }
  int sleeps = 0;
};

// Fraction of sampled moments, over `span` seconds after the keys, at which a
// cell of the screen page passes the test.
template <typename Test>
double FractionOfMoments(const std::string& keys, double span, Test test) {
  int hits = 0;
  int samples = 0;
  for (double after = 0.5; after < 0.5 + span; after += 0.01, ++samples) {
    Harness h;
    h.Keys(keys).Idle(after);
    EXPECT_TRUE(h.Run());
    if (test(h)) ++hits;
  }
  return static_cast<double>(hits) / samples;
}

TEST(Blinking, TheFieldCursorIsLitForAboutAQuarterOfEachPeriod) {
  // LOAN, "12" typed into the purchase amount: the cursor is the cell after it.
  const double lit = FractionOfMoments("\r12", 1.2, [](const Harness& h) {
    const Cell cell = h.CellAt(kScreenPage, 6, 28);
    EXPECT_EQ(cell.ch, ' ');
    return cell.bg == 7;
  });
  EXPECT_GT(lit, 0.15);
  EXPECT_LT(lit, 0.4);
}

TEST(Blinking, TheCompoundingValueFlashesBlackOnRed) {
  const double flashed = FractionOfMoments("^D^D^D\r1000\r100\r12\r5\r", 1.2, [](const Harness& h) {
    const Cell cell = h.CellAt(kScreenPage, 18, 27);
    EXPECT_EQ(cell.ch, '1');
    return cell.fg == 0 && cell.bg == 4;
  });
  EXPECT_GT(flashed, 0.15);
  EXPECT_LT(flashed, 0.4);
}

TEST(ClockLine, ShowsDateAndTimeAndFollowsTheClock) {
  Harness h(LocalClock{2026, 3, 7, 13 * 3600 + 59 * 60 + 58.0});
  h.Keys("\r").Idle(3);
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Cells(kScreenPage, 2, 4, 10), "03-07-2026");
  const std::string time = h.Cells(kScreenPage, 2, 70, 8);
  EXPECT_TRUE(time == "14:00:01" || time == "14:00:02") << time;
  EXPECT_EQ(h.CellAt(kScreenPage, 2, 70).fg, 1);
  EXPECT_EQ(h.CellAt(kScreenPage, 2, 70).bg, 7);
}

TEST(ClockLine, KeepsRunningAcrossMidnight) {
  Harness h(LocalClock{2026, 3, 7, 86399.0});
  h.Keys("\r").Idle(5);
  ASSERT_TRUE(h.Run());
  const std::string time = h.Cells(kScreenPage, 2, 70, 8);
  EXPECT_TRUE(time == "00:00:03" || time == "00:00:04") << time;
}

TEST(Budget, TheMenuSleepsUntilAKey) {
  Screen screen;
  CountingBackend backend;
  Console console(screen, backend);
  Fenworth ctx(console);
  backend.Idle(60);
  EXPECT_THROW(fenworth::Run(ctx), ScriptEnded);
  EXPECT_LE(backend.sleeps, 3);
}

TEST(Budget, AWaitingFieldWakesOnlyForTheBlinkAndTheClock) {
  for (const char* keys : {"\r", "\r10000\r\r36\r10\r"}) {  // a field, the end-of-screen loop
    Screen screen;
    CountingBackend backend;
    Console console(screen, backend);
    Fenworth ctx(console);
    double time = 0;
    for (const char* key = keys; *key; ++key)
      backend.At(time += 0.25, KeyEvent{static_cast<std::uint8_t>(*key), 0});
    backend.Idle(10);
    EXPECT_THROW(fenworth::Run(ctx), ScriptEnded);
    // Two wakes per 0.3 s period at most (cursor on, cursor off), plus the typing.
    EXPECT_LE(backend.sleeps, 10 / 0.3 * 2 + 40) << keys;
    EXPECT_GE(backend.sleeps, 10 / 0.3) << keys;  // the clock does run
  }
}

}  // namespace
}  // namespace quorv::fenworth::testing
