#pragma once

#include <vector>

#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel {

// Sorts records 1..count in place by plain character codes over the whole
// record, with the diminishing-gap exchange sort the listings always used.
void SortEntries(std::vector<PaneEntry>& entries, int count);

// n / 2 rounded to the nearest integer, halves to even.
int HalfRoundedToEven(int n);

}  // namespace quorv::zentrel
