#pragma once

#include <string>

namespace quorv::zentrel {

// A whole number as it prints as an item of a line: a blank (or "-"), the
// digits, one blank (" 5 ", "-12 ").
std::string NumberItem(long long value);

}  // namespace quorv::zentrel
