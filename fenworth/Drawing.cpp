#include "fenworth/Drawing.h"

#include <algorithm>

namespace quorv::fenworth {

void WriteAt(Screen& screen, int row, int column, std::string_view text, int foreground,
             int background) {
  screen.SetColor(foreground, background);
  screen.Locate(row, column);
  screen.Write(text);
}

std::string Spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

void ClockLine(Fenworth& ctx) {
  Screen& screen = ctx.screen;
  screen.SetColor(1, 15);
  screen.Locate(2, 4);
  screen.WriteLine(ctx.console.DateText());
  screen.Locate(2, 70);
  screen.WriteLine(ctx.console.TimeText());
}

double SinceBlink(Fenworth& ctx) {
  double seconds = ctx.console.SecondsSinceMidnight() - ctx.state.BlinkTime;
  if (seconds < 0) seconds += 24 * 3600.0;  // the clock passed midnight
  return seconds;
}

void SetBlinkTime(Fenworth& ctx) {
  ctx.state.BlinkTime = ctx.console.SecondsSinceMidnight();
}

void WaitSinceBlink(Fenworth& ctx, double seconds) {
  // The clock counts hundredths; wait a little past the moment so that the
  // next look finds "more than" the period and the loop does not spin.
  constexpr double kMargin = 0.015;
  ctx.console.WaitForInput(std::max(seconds - SinceBlink(ctx) + kMargin, kMargin));
}

}  // namespace quorv::fenworth
