#pragma once

#include "fenworth/Fenworth.h"

namespace quorv::fenworth {

// The steps of the continuation loop, one function each.
Next StartUp(Context& ctx);
Next ReturnToMainMenu(Context& ctx);
Next MenuLoop(Context& ctx);
Next Quit(Context& ctx);
Next StartScreen(Context& ctx);
Next AmountField(Context& ctx);
Next CompoundingPrompt(Context& ctx);
Next CompoundingChoice(Context& ctx);
Next Compute(Context& ctx);
Next EndOfScreenLoop(Context& ctx);
Next Help(Context& ctx);

}  // namespace quorv::fenworth
