/*
 * Turns terminal names, sound requests, environment text, clock readings and page contents into
 * plain values and strings without touching a terminal. The functions are independent of one
 * another and keep no state.
 */
#include "platform/terminal/TerminalRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Page.h"

namespace quorv {

// The dumb and Linux console names are rejected before the family search. The name only has to
// contain a family: "xterm-256color" matches "xterm". kmous is consulted only when no family
// appears.
bool SpeaksXtermMouse(std::string_view term, bool hasMouseKey) {
  if (term.empty() || term == "dumb" || term.starts_with("linux")) return false;
  static constexpr std::array<std::string_view, 8> kFamilies = {
      "xterm", "screen", "tmux", "rxvt", "alacritty", "kitty", "foot", "wezterm"};
  for (std::string_view family : kFamilies) {
    if (term.find(family) != std::string_view::npos) return true;
  }
  return hasMouseKey;
}

std::string ConsoleBellSequence(int hertz, double seconds) {
  // Example: 0.25 s gives 250 ms; 0.0001 s rounds to 0 and is raised to 1; 20 s is cut to 10000.
  const int milliseconds = std::clamp(static_cast<int>(std::lround(seconds * 1000)), 1, 10000);
  return "\x1b[10;" + std::to_string(hertz) + "]\x1b[11;" + std::to_string(milliseconds) + "]\a";
}

bool AudibleTone(int hertz, double seconds) {
  return hertz >= 37 && hertz <= 32767 && seconds > 0;
}

// Example: "100" gives 0.1 s, "10" is raised to 25 ms and gives 0.025, "-50" also gives 0.025, and
// "100ms" falls back because parsing stops at the 'm'.
double EscapeWindowFrom(const char* milliseconds, double fallback) {
  if (milliseconds == nullptr) return fallback;
  const char* end = milliseconds + std::strlen(milliseconds);
  int value = 0;
  auto [last, error] = std::from_chars(milliseconds, end, value);
  if (error != std::errc{} || last != end) return fallback;
  return std::clamp(value, 25, 5000) / 1000.0;
}

// Example: on 10 lines both texts show from row 4; on a single line only the first does. A line
// wider than the terminal is cut and starts at column 0.
std::vector<PlacedText> TooSmallMessage(int lines, int columns) {
  const std::array<std::string, 2> texts = {
      "Please make this terminal at least " + std::to_string(kColumns) + " x " +
          std::to_string(kRows),
      "(now " + std::to_string(columns) + " x " + std::to_string(lines) + ")"};
  std::vector<PlacedText> placed;
  if (lines <= 0 || columns <= 0) return placed;
  const int count = std::min<int>(lines, static_cast<int>(texts.size()));
  const int top = (lines - count) / 2;
  for (int i = 0; i < count; ++i) {
    std::string text = texts[i].substr(0, static_cast<std::size_t>(columns));
    const int column = (columns - static_cast<int>(text.size())) / 2;
    placed.push_back({top + i, column, std::move(text)});
  }
  return placed;
}

LocalClock ClockOf(const std::tm& local, long nanoseconds) {
  // Integer division keeps whole hundredths only: 123,456,789 ns gives 12, that is 0.12 s.
  const double hundredths = static_cast<double>(nanoseconds / 10'000'000) / 100.0;
  return LocalClock{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths};
}

std::vector<std::string> TextBeforeCursor(const Page& page, int cursorRow, int cursorColumn) {
  const auto rowText = [&page](int row, int columns) {
    std::string text;
    for (int column = 1; column <= columns; ++column) {
      text += static_cast<char>(page.at(row, column).ch);
    }
    return text;
  };
  const auto trimmed = [](std::string text) {
    // With an all-blank row, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  std::vector<std::string> rows;
  // Row 0, or any row outside the page, counts as a hidden cursor.
  const bool cursorShown = cursorRow >= 1 && cursorRow <= kRows;
  const int lastRow = cursorShown ? cursorRow - 1 : kRows;
  for (int row = 1; row <= lastRow; ++row) rows.push_back(trimmed(rowText(row, kColumns)));
  if (cursorShown) {
    // The cursor's row keeps its blanks: what is typed next follows them.
    rows.push_back(rowText(cursorRow, std::clamp(cursorColumn - 1, 0, kColumns)));
  } else {
    // A hidden cursor: what follows starts on the line after the last text.
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    rows.emplace_back();
  }
  const bool blank = std::all_of(rows.begin(), rows.end(), [&trimmed](const std::string& row) {
    return trimmed(row).empty();
  });
  // A page with nothing on it gives no rows at all rather than a run of empty ones.
  if (blank) rows.clear();
  return rows;
}

}  // namespace quorv
