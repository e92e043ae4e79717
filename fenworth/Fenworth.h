#pragma once

#include <optional>

#include "fenworth/State.h"
#include "platform/Console.h"
#include "platform/printer/PrinterSetting.h"

namespace quorv::fenworth {

// The program's steps. Each step runs until it knows where the program goes on,
// so the loop in Run never nests.
enum class Next {
  StartUp,
  ReturnToMainMenu,
  MenuLoop,
  StartScreen,        // the active screen of FenworthState::CurrentScreen, from its beginning
  AmountField,        // the item at FenworthState::FieldRow
  CompoundingPrompt,  // savings: the instructions for the compounding choice
  CompoundingChoice,
  Compute,
  EndOfScreenLoop,
  Help,  // the four help pages
  Quit,
  Exit
};

struct Fenworth {
  explicit Fenworth(Console& c) : console(c), screen(c.screen()) {}
  Console& console;
  Screen& screen;
  FenworthState state;
  // Where printouts go. Unset: the printer setting in force (QUORV_PRINTER,
  // printer.conf, else PRINTER.TXT in the install directory), read at each print run.
  std::optional<PrinterSetting> printerSetting;
  // A slip of the program's own (a std::logic_error: a place off the screen,
  // say) is one more error to the error handlers in force: back to the main
  // menu, or the printer message during a print run. The program sets this;
  // tests leave it off, so that such a slip fails them instead of hiding.
  bool slipsAreErrors = false;
};

// Runs one step and names the next.
Next Step(Fenworth& ctx, Next next);

// Runs the program from the given step until QUIT; returns the exit code.
// An arithmetic failure in any step abandons it and goes back to the main
// menu (a slip too, with slipsAreErrors); ScriptEnded and failures of the
// terminal pass through.
int Run(Fenworth& ctx, Next first = Next::StartUp);
// The program: Run with slipsAreErrors set.
int Run(Console& console);

}  // namespace quorv::fenworth
