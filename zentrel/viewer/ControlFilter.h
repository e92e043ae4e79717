#pragma once

#include <string>
#include <string_view>

namespace quorv::zentrel {

enum class ViewKind { Binary = 0, Text = 1 };

// The characters that would move the cursor, clear the screen or sound the
// bell (7, 9-12, 28-31; in the binary view 13 as well) become blanks. The
// length does not change.
std::string ControlFilter(std::string_view text, ViewKind kind);

}  // namespace quorv::zentrel
