#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// The message an error box shows for an error number ("" for numbers without one).
std::string_view ErrorMessage(int errorNumber);
// Column of that message on row 14.
int ErrorMessageColumn(int errorNumber);

// The common error report: turns an expected failure of a probe into its
// continuation, or shows the red box for five seconds and goes on at ErrorRecovery.
Next ReportError(Zentrel& z, int errorNumber);
Next ErrorRecovery(Zentrel& z);

}  // namespace quorv::zentrel
