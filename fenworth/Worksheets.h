#pragma once

#include <array>
#include <string_view>

#include "fenworth/State.h"

namespace quorv::fenworth {

// The fixed texts of one active screen.
struct WorksheetLayout {
  int titleLead;  // blanks between the left edge of the title bar and the title
  std::string_view title;
  std::array<std::string_view, 4> itemLabels;  // column 5 of rows 6, 8, 10, 12
  struct Text {
    int row;
    int column;
    std::string_view text;
  };
  std::array<Text, 4> resultLabels;              // the top-right box
  std::array<std::string_view, 3> instructions;  // column 5 of rows 19 to 21
  int resultBlanks;  // cells blanked from column 62 before a result is shown
};

const WorksheetLayout& LayoutOf(ActiveScreen screen);

}  // namespace quorv::fenworth
