#pragma once

#include <vector>

#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel {

// Sorts records 1..count in place by plain character codes over the whole
// record (unsigned, from column 1). The order is the one the listings' old
// diminishing-gap exchange sort gave: records that compare equal are equal, so
// any correct sort leaves the same array.
void SortEntries(std::vector<PaneEntry>& entries, int count);

// n / 2 rounded to the nearest integer, halves to even (the gap of that
// exchange sort).
int HalfRoundedToEven(int n);

}  // namespace quorv::zentrel
