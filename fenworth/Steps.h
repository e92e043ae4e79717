#pragma once

#include "fenworth/Fenworth.h"

namespace quorv::fenworth {

// The steps of the continuation loop, one function each.
Next StartUp(Fenworth& ctx);
Next ReturnToMainMenu(Fenworth& ctx);
Next MenuLoop(Fenworth& ctx);
Next Quit(Fenworth& ctx);
Next StartScreen(Fenworth& ctx);
Next AmountField(Fenworth& ctx);
Next CompoundingPrompt(Fenworth& ctx);
Next CompoundingChoice(Fenworth& ctx);
Next Compute(Fenworth& ctx);
Next EndOfScreenLoop(Fenworth& ctx);
Next Help(Fenworth& ctx);

}  // namespace quorv::fenworth
