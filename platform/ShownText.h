#pragma once

#include <string>
#include <string_view>

namespace quorv {

// Text from the host (a path, a file name, a TERM value) made safe to write to
// a terminal: control characters cannot act on it. C0 controls and DEL, the
// C1 controls U+0080-U+009F, and bytes that are not part of valid UTF-8 (a lone
// 0x9B is a control sequence introducer to an 8-bit terminal) are shown as
// \xNN, one per byte; every other character passes unchanged.
std::string ShownText(std::string_view text);

}  // namespace quorv
