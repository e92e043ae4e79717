#pragma once

#include <optional>

#include "fenworth/Fenworth.h"

namespace quorv::fenworth {

// The pop-up four-function calculator, drawn on the calculator page over a copy
// of the active screen. Esc closes it and it returns nothing, with no key
// pending, so the key loop that opened it goes on where it was; End leaves for
// the main menu, returned as the continuation. The number shown, the
// accumulator and the calculator's place are kept in the state between uses.
std::optional<Next> Calculator(Fenworth& ctx);

}  // namespace quorv::fenworth
