#pragma once

#include "fenworth/Fenworth.h"

namespace quorv::fenworth {

// F2 in the end-of-screen loop: prints the active screen's items and results,
// and on the LOAN screen offers the month-by-month balance list. Has its own
// error handler: any failure on the way ends the print run and flashes
// "PRINTER NOT READY!" until a key is pressed. Returns to the end-of-screen loop.
void PrintResults(Context& ctx);

}  // namespace quorv::fenworth
