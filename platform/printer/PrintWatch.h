#pragma once

namespace quorv {

class Console;

// What a print job asks of the program while a printer command is slow to take
// its input or to finish: the program's clock, a wait that a key press ends
// early, and whether the user asked to stop (Esc). The program stays in charge:
// it never hangs on a printer, and its own clock (a virtual one in tests)
// decides when the printer has taken too long.
class PrintWatch {
 public:
  virtual ~PrintWatch() = default;
  // Seconds on a clock that never goes back.
  virtual double Now() = 0;
  // Lets up to `seconds` pass; a key pressed meanwhile may end the wait early.
  virtual void Wait(double seconds) = 0;
  // Whether the user asked to stop printing; asking does not wait.
  virtual bool StopRequested() = 0;
};

// For printing with no user at hand: the steady clock, a plain sleep, never stopped.
PrintWatch& UnattendedPrinting();

// An interactive program's console: its clock, its Sleep, and Esc as the stop
// key. Esc is taken from the type-ahead buffer wherever it stands there; the
// other keys stay queued for the program.
class ConsolePrintWatch final : public PrintWatch {
 public:
  explicit ConsolePrintWatch(Console& console) : console_(console) {}
  double Now() override;
  void Wait(double seconds) override;
  bool StopRequested() override;

 private:
  Console& console_;
};

}  // namespace quorv
