#include "platform/ClockText.h"

#include <cmath>
#include <cstdio>

namespace quorv {

std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
  return text;
}

std::string TimeText(double secondsSinceMidnight) {
  // Work in whole hundredths so that 59.5 is exactly half a second.
  const long hundredths = std::lround(std::floor(secondsSinceMidnight * 100.0 + 1e-6));
  constexpr long kLastSecond = 24 * 3600 - 1;
  long seconds = (hundredths / 100) % (kLastSecond + 1);
  // Rounding up never carries into the next day: that would show 00:00:00
  // beside the date of the day that is ending.
  if (hundredths % 100 >= 50 && seconds < kLastSecond) ++seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace quorv
