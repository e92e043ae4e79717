/*
 * Centres a text on one row without running past column 80.
 */
#include "zentrel/shell/CentredText.h"

#include <algorithm>

#include "zentrel/shell/PopupBox.h"

namespace quorv::zentrel {

void WriteCentred(Zentrel& z, int row, std::string_view text) {
  const int column = std::max(1, CentredColumn(static_cast<int>(text.size())));
  z.screen.Locate(row, column);
  // 81 - column keeps the text ending at column 80; from column 1 that is 80 characters.
  z.screen.Write(text.substr(0, static_cast<std::size_t>(81 - column)));
}

}  // namespace quorv::zentrel
