#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// Writes text centred on a row (41 - length / 2) in the current colours, kept
// on the screen: a text too long for the row starts in column 1 and is cut at
// column 80.
void WriteCentred(Zentrel& z, int row, std::string_view text);

}  // namespace quorv::zentrel
