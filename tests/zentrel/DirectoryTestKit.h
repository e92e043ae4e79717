#pragma once

#include <string>

#include "tests/zentrel/StepRunner.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {

// The code-page-437 characters shown on a row from one column to another.
inline std::string Cells(const ZentrelHarness& h, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += static_cast<char>(h.At(row, column).ch);
  return text;
}

// Whether the screen shows text (code page 437) at a row and column.
inline bool Shows(const ZentrelHarness& h, int row, const std::string& text, int column) {
  return Cells(h, row, column, column + static_cast<int>(text.size()) - 1) == text;
}

}  // namespace quorv::zentrel::testing
