#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Page.h"

namespace quorv {

// Decisions of the terminal backend that need no terminal, kept apart so that
// they can be tested.

// Whether the terminal reports the mouse the xterm way: never on the Linux
// console or a dumb terminal; yes for the xterm family, screen, tmux, rxvt,
// alacritty, kitty and foot, and for any terminal whose description has a
// mouse key (kmous).
bool SpeaksXtermMouse(std::string_view term, bool hasMouseKey);

// The Linux console's bell at the given pitch and length, then the bell itself.
std::string ConsoleBellSequence(int hertz, double seconds);
// Puts the Linux console's bell back to its defaults.
inline constexpr std::string_view kConsoleBellDefaults = "\x1b[10]\x1b[11]";

// Whether a tone can be heard at all (the PC speaker's range, and a length).
bool AudibleTone(int hertz, double seconds);

// The escape window in seconds from QUORV_ESCDELAY (milliseconds), or the default
// when the variable is unset or not a number; kept within 25 ms and 5 s.
double EscapeWindowFrom(const char* milliseconds, double fallback);

// A text placed on the terminal, 0-based.
struct PlacedText {
  int row = 0;
  int column = 0;
  std::string text;
  friend bool operator==(const PlacedText&, const PlacedText&) = default;
};
// The centred message a terminal smaller than the page shows, cut to fit.
std::vector<PlacedText> TooSmallMessage(int lines, int columns);

// What a page shows down to the cursor, each row as code-page-437 bytes without
// its trailing blanks; the cursor's own row only up to the cursor. With the
// cursor hidden (row 0): down to the last non-blank row, then an empty row. This stays on the
// terminal's screen when a shell or a program takes the terminal over, as it
// would on a PC. Empty when nothing is shown.
std::vector<std::string> TextBeforeCursor(const Page& page, int cursorRow, int cursorColumn);

// Local date and time of day from broken-down local time and the nanoseconds of
// the second, to hundredths of a second as the PC clock counts them.
LocalClock ClockOf(const std::tm& local, long nanoseconds);

}  // namespace quorv
