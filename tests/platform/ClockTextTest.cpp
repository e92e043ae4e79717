/*
 * Checks the clock text helpers. DateText builds a zero-padded month-day-year string. TimeText
 * turns seconds since midnight into hours, minutes and seconds, rounding up from half a second.
 */
#include "platform/ClockText.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(ClockText, DateIsMonthDayYear) {
  EXPECT_EQ(DateText(2026, 12, 5), "12-05-2026");
  EXPECT_EQ(DateText(1991, 1, 31), "01-31-1991");
}

TEST(ClockText, HundredthsOfFiftyOrMoreRoundTheSecondsUpWithinTheDay) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},
      {0.49, "00:00:00"},
      {0.5, "00:00:01"},
      {59.49, "00:00:59"},
      {59.5, "00:01:00"},
      {3599.5, "01:00:00"},
      {13 * 3600 + 5 * 60 + 7.25, "13:05:07"},
      {86399.49, "23:59:59"},
      {86399.5, "23:59:59"},  // never into the next day
      {86399.99, "23:59:59"},
  };
  // The last three cases pin the end of the day: 86399.5 and above still read 23:59:59, so
  // rounding never produces 24:00:00.
  for (const Case& c : cases) EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace quorv
