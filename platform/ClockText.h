#pragma once

#include <string>

namespace quorv {

// "MM-DD-YYYY".
std::string DateText(int year, int month, int day);

// "HH:MM:SS" of a time of day in seconds; hundredths of 50 or more round the
// seconds up (carrying into minutes and hours), but never into the next day:
// 23:59:59.5 shows as 23:59:59.
std::string TimeText(double secondsSinceMidnight);

}  // namespace quorv
