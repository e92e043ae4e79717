#pragma once

#include "fenworth/Fenworth.h"

namespace quorv::fenworth {

// F2 in the end-of-screen loop: prints the active screen's items and results,
// and on the LOAN screen offers the month-by-month balance list. Has its own
// error handler: any failure on the way ends the print run and flashes
// "PRINTER NOT READY!" until a key is pressed; a printer command that stalls or
// does not finish counts as a failure. Esc while such a command keeps the program
// waiting stops the run without a message. Returns to the end-of-screen loop.
void PrintResults(Fenworth& ctx);

}  // namespace quorv::fenworth
