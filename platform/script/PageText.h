#pragma once

#include <string>

#include "platform/Page.h"

namespace quorv {

// A page as 25 lines of UTF-8 text (trailing blanks kept, each line ended by
// "\n"), for comparing whole screens with golden files.
std::string PageText(const Page& page);
// One row as UTF-8 text, trailing blanks removed.
std::string RowText(const Page& page, int row);
// A page's colours as 25 lines of 80 cells, two characters a cell: the
// foreground in base 32 (0-9 then a-v, so 16-31 are the blinking ones) and the
// background 0-7.
std::string PageColors(const Page& page);

}  // namespace quorv
