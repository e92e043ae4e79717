#include "fenworth/Fenworth.h"

#include <stdexcept>

#include "fenworth/Arithmetic.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {

Next Step(Fenworth& ctx, Next next) {
  switch (next) {
    case Next::StartUp:
      return StartUp(ctx);
    case Next::ReturnToMainMenu:
      return ReturnToMainMenu(ctx);
    case Next::MenuLoop:
      return MenuLoop(ctx);
    case Next::StartScreen:
      return StartScreen(ctx);
    case Next::AmountField:
      return AmountField(ctx);
    case Next::CompoundingPrompt:
      return CompoundingPrompt(ctx);
    case Next::CompoundingChoice:
      return CompoundingChoice(ctx);
    case Next::Compute:
      return Compute(ctx);
    case Next::EndOfScreenLoop:
      return EndOfScreenLoop(ctx);
    case Next::Help:
      return Help(ctx);
    case Next::Quit:
      return Quit(ctx);
    case Next::Exit:
      break;
  }
  return Next::Exit;
}

int Run(Fenworth& ctx, Next first) {
  for (Next next = first; next != Next::Exit;) {
    try {
      next = Step(ctx, next);
    } catch (const ArithmeticFailure&) {
      // The one error handler: abandon what was going on, no message.
      next = Next::ReturnToMainMenu;
    } catch (const std::logic_error&) {
      // A slip of the program's own is handled the same way in the program.
      // Failures of the terminal itself end the program.
      if (!ctx.slipsAreErrors) throw;
      next = Next::ReturnToMainMenu;
    }
  }
  return 0;
}

int Run(Console& console) {
  Fenworth ctx(console);
  ctx.slipsAreErrors = true;
  return Run(ctx);
}

}  // namespace quorv::fenworth
