#include "platform/Console.h"

#include <gtest/gtest.h>

#include "platform/ButtonRepeat.h"
#include "platform/script/ScriptBackend.h"

namespace quorv {
namespace {

struct ConsoleFixture : ::testing::Test {
  Screen screen;
  ScriptBackend backend;
  Console console{screen, backend};
};

using ConsoleTest = ConsoleFixture;

TEST_F(ConsoleTest, ReadKeyReturnsEmptyOneCharacterOrZeroAndScanCode) {
  EXPECT_EQ(console.ReadKey(), "");
  backend.Key('a').Key(13).Extended(scan::Up).Extended(scan::AltF5);
  console.Pause(1);
  EXPECT_EQ(console.ReadKey(), "a");
  EXPECT_EQ(console.ReadKey(), "\r");
  EXPECT_EQ(console.ReadKey(), std::string({'\0', 72}));
  EXPECT_EQ(console.ReadKey(), std::string({'\0', 108}));
  EXPECT_EQ(console.ReadKey(), "");
}

TEST_F(ConsoleTest, FunctionKeyTextReplacesTheExtendedCode) {
  console.SetFunctionKeyText(1, std::string(1, static_cast<char>(169)));
  console.SetFunctionKeyText(2, "PQ");
  backend.Extended(scan::F1).Extended(scan::F2).Extended(scan::F3).Extended(scan::CtrlF1);
  console.Pause(1);
  EXPECT_EQ(console.ReadKey(), std::string(1, static_cast<char>(169)));
  EXPECT_EQ(console.ReadKey(), "P");
  EXPECT_EQ(console.ReadKey(), "Q");
  EXPECT_EQ(console.ReadKey(), std::string({'\0', 61}));
  EXPECT_EQ(console.ReadKey(), std::string({'\0', 94}));
}

// Keys beyond the fifteen the buffer holds stay unread in the backend until
// there is room: a paste arrives whole, in order.
TEST_F(ConsoleTest, TypeAheadLosesNoKeyBeyondItsFifteen) {
  const std::string pasted = "SUBDIRAB\\NEWNAME1.TXT and then some more text, sixty long.";
  for (const char c : pasted) backend.At(1.0, KeyEvent{static_cast<std::uint8_t>(c), 0});
  backend.At(1.0, MouseEvent{7, 8, 0});  // an event behind the keys waits its turn too
  console.MouseReset();
  console.Pause(2);  // everything arrived while the program was busy
  std::string read;
  for (std::string key = console.ReadKey(); !key.empty(); key = console.ReadKey()) read += key;
  EXPECT_EQ(read, pasted);
  EXPECT_EQ(console.MouseState().x, 8 * 6);
}

// A flush throws away every key waiting at that moment, whether it is in the
// buffer or still unread behind it; keys typed afterwards count.
TEST_F(ConsoleTest, FlushDiscardsEveryWaitingKeyAndNothingTypedLater) {
  for (int i = 0; i < 20; ++i) backend.At(1.0, KeyEvent{static_cast<std::uint8_t>('a' + i), 0});
  backend.At(3.0, KeyEvent{'z', 0});
  console.Pause(2);
  EXPECT_TRUE(console.WaitForInput(0));
  console.FlushKeys();
  EXPECT_EQ(console.ReadKey(), "");
  console.Pause(2);
  EXPECT_EQ(console.ReadKey(), "z");
}

TEST_F(ConsoleTest, SleepWithAFullBufferWaitsItsTimeAndKeepsEveryKey) {
  for (int i = 0; i < 16; ++i) backend.At(0.5, KeyEvent{static_cast<std::uint8_t>('a' + i), 0});
  backend.At(2.0, KeyEvent{'z', 0});
  console.Pause(1);
  ASSERT_EQ(console.ReadKey(), "a");  // the buffer refills to fifteen
  console.Pause(0.1);
  console.Sleep(3);
  EXPECT_DOUBLE_EQ(backend.Monotonic(), 4.1);
  std::string read;
  for (std::string key = console.ReadKey(); !key.empty(); key = console.ReadKey()) read += key;
  EXPECT_EQ(read, "bcdefghijklmnopz");
}

TEST_F(ConsoleTest, TakeWaitingKeyTakesOnlyTheFirstSuchKeyWhereverItStands) {
  EXPECT_FALSE(console.TakeWaitingKey(27));  // nothing typed: no wait either
  EXPECT_DOUBLE_EQ(backend.Monotonic(), 0);
  backend.Key('a').Key(27).Extended(scan::Home).Key('b').Key(27);
  console.Pause(1);
  EXPECT_TRUE(console.TakeWaitingKey(27));
  EXPECT_FALSE(console.TakeWaitingKey('x'));
  EXPECT_EQ(console.ReadKey(), "a");
  EXPECT_EQ(console.ReadKey(), std::string({'\0', 71}));
  EXPECT_EQ(console.ReadKey(), "b");
  EXPECT_EQ(console.ReadKey(), "\x1b");
  EXPECT_EQ(console.ReadKey(), "");
}

TEST_F(ConsoleTest, SleepEndsEarlyOnAKeyThatStaysUnread) {
  backend.At(2.0, KeyEvent{'x', 0});
  console.Sleep(5);
  EXPECT_DOUBLE_EQ(backend.Monotonic(), 2.0);
  EXPECT_EQ(console.ReadKey(), "x");
}

TEST_F(ConsoleTest, SleepIgnoresTheMouseAndRunsItsFullLength) {
  backend.At(1.0, MouseEvent{3, 3, 0}).Idle(10);
  console.Sleep(5);
  EXPECT_DOUBLE_EQ(backend.Monotonic(), 5.0);
}

TEST_F(ConsoleTest, PauseReadsNoKeys) {
  backend.At(0.1, KeyEvent{'k', 0});
  console.Pause(0.5);
  EXPECT_DOUBLE_EQ(backend.Monotonic(), 0.5);
  EXPECT_EQ(console.ReadKey(), "k");
}

TEST_F(ConsoleTest, WaitingOnAUsedUpScriptEndsTheRun) {
  EXPECT_THROW(console.WaitForInput(), ScriptEnded);
  EXPECT_THROW(console.Sleep(1), ScriptEnded);
}

TEST(ConsoleClock, APauseAcrossMidnightLastsItsLength) {
  Screen screen;
  ScriptBackend backend({2026, 12, 31, 86399.8});
  Console console(screen, backend);
  EXPECT_DOUBLE_EQ(console.SecondsSinceMidnight(), 86399.8);
  console.Pause(0.5);
  EXPECT_NEAR(console.SecondsSinceMidnight(), 0.3, 1e-9);
  EXPECT_EQ(console.TimeText(), "00:00:00");
}

// The date and then the time, as a title bar shows them: never the old date
// with 00:00:00, whether the rounding or the clock passes midnight between them.
TEST(ConsoleClock, TheTimeBesideADateIsOfThatDay) {
  const struct {
    double start;  // seconds since midnight when the date is read
    double gap;    // until the time is read
    const char* date;
    const char* time;
  } cases[] = {
      {86399.5, 0, "12-31-2026", "23:59:59"},
      {86399.95, 0.1, "12-31-2026", "23:59:59"},  // midnight passes in between
      {86399.95, 2, "12-31-2026", "00:00:02"},    // a time read on its own
      {10.0, 0.1, "12-31-2026", "00:00:10"},
  };
  for (const auto& c : cases) {
    Screen screen;
    ScriptBackend backend({2026, 12, 31, c.start});
    Console console(screen, backend);
    EXPECT_EQ(console.DateText(), c.date) << c.start;
    console.Pause(c.gap);
    EXPECT_EQ(console.TimeText(), c.time) << c.start << " + " << c.gap;
  }
  // The next reading pairs the new date with its own time.
  Screen screen;
  ScriptBackend backend({2026, 12, 31, 86399.95});
  Console console(screen, backend);
  console.DateText();
  console.Pause(0.3);
  EXPECT_NE(console.DateText(), "12-31-2026");
  EXPECT_EQ(console.TimeText(), "00:00:00");
}

TEST_F(ConsoleTest, ToneLastsItsClockTicks) {
  console.Tone(1000, 1);
  ASSERT_EQ(backend.sounds().size(), 1u);
  EXPECT_EQ(backend.sounds()[0].hertz, 1000);
  EXPECT_NEAR(backend.Monotonic(), 1 / 18.2, 1e-12);
}

TEST_F(ConsoleTest, MousePositionsAreVirtualPixelsThatMapBackToTheCell) {
  ASSERT_EQ(console.MouseReset(), -1);
  backend.Mouse(41, 14, kLeftButton);
  console.Pause(1);
  const MouseStatus m = console.MouseState();
  EXPECT_EQ(m.buttons, kLeftButton);
  EXPECT_EQ(m.x, 320);
  EXPECT_EQ(m.y, 104);
  for (int cell : {1, 2, 14, 25, 41, 80}) EXPECT_EQ(MouseCellOf(8 * (cell - 1)), cell);
  EXPECT_EQ(MouseCellOf(2), 2);   // 1.5 rounds to even
  EXPECT_EQ(MouseCellOf(10), 2);  // 2.5 rounds to even
}

TEST_F(ConsoleTest, AShortClickIsSeenOnceByTheNextPoll) {
  console.MouseReset();
  backend.Mouse(5, 5, kRightButton).Mouse(5, 5, 0);
  console.Pause(1);
  EXPECT_EQ(console.MouseState().buttons, kRightButton);
  EXPECT_EQ(console.MouseState().buttons, 0);
}

TEST(ButtonRepeat, ActsOnThePressThenAfterTheFirstDelayThenAtItsPace) {
  ButtonRepeat repeat;
  const struct {
    double at;
    bool down;
    bool acts;
  } polls[] = {
      {0.0, false, false},  {1.0, true, true},    // pressed
      {1.1, true, false},   {1.39, true, false},  // held: nothing within the first delay
      {1.4, true, true},    {1.42, true, false},  // then at the pace
      {1.45, true, true},   {1.5, true, true},    //
      {1.51, false, false}, {1.52, true, true},   // released and pressed again: at once
      {1.6, true, false},
  };
  for (const auto& poll : polls) EXPECT_EQ(repeat.Acts(poll.down, poll.at), poll.acts) << poll.at;
  EXPECT_NEAR(repeat.UntilNext(1.6), 0.32, 1e-5);
}

TEST(ConsoleMouse, WithoutAMouseResetDoesNotAnswerMinusOne) {
  Screen screen;
  ScriptBackend backend;
  backend.SetHasMouse(false);
  Console console(screen, backend);
  EXPECT_EQ(console.MouseReset(), 0);
  console.MouseShow();
  EXPECT_FALSE(console.MousePointerShown());
  EXPECT_EQ(console.MouseState().buttons, 0);
}

TEST_F(ConsoleTest, ThePointerShowsAtCounterZeroWithTheLowColourBitsInverted) {
  console.MouseReset();
  console.MouseTextCursor(0, 65535, 30464);
  screen.SetColor(14, 1);
  screen.Locate(3, 4);
  screen.Write("P");
  backend.Mouse(4, 3, 0);
  console.Pause(1);
  EXPECT_FALSE(console.MousePointerShown());  // hidden after reset
  console.MouseShow();
  console.MouseShow();  // the counter stops at zero
  console.MouseHide();
  EXPECT_FALSE(console.MousePointerShown());
  console.MouseShow();
  console.Present();
  const Cell shown = backend.presented().at(3, 4);
  EXPECT_EQ(shown.ch, 'P');
  EXPECT_EQ(shown.fg, 14 ^ 7);
  EXPECT_EQ(shown.bg, 1 ^ 7);
  EXPECT_EQ(screen.CellAt(3, 4).fg, 14);  // the page itself is untouched
}

TEST_F(ConsoleTest, AnUnchangedScreenIsNotPresentedAgain) {
  console.Present();
  const int first = backend.presentCount();
  console.ReadKey();
  console.Present();
  EXPECT_EQ(backend.presentCount(), first);
  screen.Write("x");
  console.ReadKey();
  EXPECT_EQ(backend.presentCount(), first + 1);
  screen.SetPages(1, 0);
  screen.Write("hidden page");
  console.Present();
  EXPECT_EQ(backend.presentCount(), first + 1);
}

}  // namespace
}  // namespace quorv
