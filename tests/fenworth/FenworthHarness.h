#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fenworth/Fenworth.h"
#include "platform/script/PageText.h"
#include "platform/script/ScriptBackend.h"

namespace quorv::fenworth::testing {

// Fenworth on the script backend. Keys are typed a quarter second apart (more
// than the tones and the flush at the start of a field take), starting after
// start-up; Run plays them and stops when the program waits for more.
class Harness {
 public:
  static constexpr double kGap = 0.25;

  // No printer is attached unless a test sets ctx.printerSetting, so that no test
  // prints to the user's printer.
  Harness() { ctx.printerSetting = PrinterSetting{}; }
  explicit Harness(LocalClock start) : backend(start) { ctx.printerSetting = PrinterSetting{}; }

  // Keys in a short notation: characters as typed, "\r" Enter, "\t" Tab, "\b"
  // Backspace, "\x1b" Esc; "^" then H, E, U, D, L, R, 1, 2, P, N for Home, End,
  // Up, Down, Left, Right, F1, F2, PgUp, PgDn.
  Harness& Keys(std::string_view keys);
  // A key at the same moment as the previous one (typed ahead).
  Harness& KeyNow(char ch);
  Harness& Idle(double seconds);

  // Chooses a main menu entry from a freshly started program (0 LOAN ... 5 QUIT).
  Harness& Choose(int entry);
  // Types each item and Enter.
  Harness& Items(const std::vector<std::string>& items);

  // Runs until the script is used up; false if the program ended by itself.
  bool Run(Next first = Next::StartUp);

  // Text of the cells of a row, raw code-page-437 bytes, from column to column + length - 1.
  std::string Cells(int page, int row, int column, int length) const;
  // The same with the blanks at both ends removed.
  std::string Trimmed(int page, int row, int column, int length) const;
  Cell CellAt(int page, int row, int column) const { return screen.page(page).at(row, column); }

  Screen screen;
  ScriptBackend backend;
  Console console{screen, backend};
  Fenworth ctx{console};
  double time = 0;
};

// Compares a text with a golden file of tests/fenworth/golden; with the
// environment variable QUORV_UPDATE_GOLDEN set, writes the file instead.
void ExpectGolden(const std::string& name, const std::string& actual);

}  // namespace quorv::fenworth::testing
