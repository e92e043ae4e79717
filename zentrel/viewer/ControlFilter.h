#pragma once

#include <string>
#include <string_view>

#include "zentrel/shell/ZentrelState.h"

namespace quorv::zentrel {

// The characters that would move the cursor, clear the screen or sound the
// bell (7, 9-12, 28-31; in the binary view 13 as well) become blanks. The
// length does not change.
std::string ControlFilter(std::string_view text, ViewKind kind);

}  // namespace quorv::zentrel
