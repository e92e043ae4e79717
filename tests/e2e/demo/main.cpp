// quorv-demo: the terminal backend, screen and console wired together, for the
// end-to-end tests and for trying a terminal by hand. Shows a double-line box,
// the DOS code of each key read and the mouse cell and buttons. Esc twice or q quits.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/Console.h"
#include "platform/Screen.h"
#include "platform/terminal/TerminalBackend.h"

namespace {

// The box spans rows 3 to 12 and columns 10 to 70; text inside starts three columns in.
constexpr int kTop = 3, kBottom = 12, kLeft = 10, kRight = 70;
constexpr int kBoxColour = 14, kTextColour = 15, kBackground = 1;

void WriteAt(quorv::Screen& screen, int row, int column, const std::string& text) {
  screen.Locate(row, column);
  std::string padded = text;
  // Text at column 13 is padded or cut to 57 characters, ending at column 69 just inside the
  // border, so a shorter line fully covers a longer earlier one.
  padded.resize(static_cast<std::size_t>(kRight - column), ' ');  // clears what was longer
  screen.Write(padded);
}

void DrawBox(quorv::Screen& screen) {
  screen.SetColor(7, 0, 0);
  screen.ClearScreen();
  screen.SetColor(kBoxColour, kBackground);
  for (int row = kTop; row <= kBottom; ++row) {
    const bool edge = row == kTop || row == kBottom;
    // Each row is one left character, 59 fill characters and one right character, filling columns
    // 10 through 70; the top and bottom rows fill with the edge character, the others with spaces.
    std::string line(1, static_cast<char>(row == kTop ? 201 : row == kBottom ? 200 : 186));
    line += std::string(kRight - kLeft - 1, static_cast<char>(edge ? 205 : ' '));
    line += static_cast<char>(row == kTop ? 187 : row == kBottom ? 188 : 186);
    screen.Locate(row, kLeft);
    screen.Write(line);
  }
  screen.SetColor(kTextColour, kBackground);
  WriteAt(screen, kTop + 1, kLeft + 3, "quorv terminal demo");
  WriteAt(screen, kBottom - 1, kLeft + 3, "Esc twice or q quits");
}

std::string KeyText(const std::string& key) {
  // A two-byte key starting with NUL shows as "0," plus its second byte, e.g. "Key: 0,59"; any
  // other key shows only its first byte, so "q" gives "Key: 113".
  if (key.size() == 2 && key[0] == '\0') {
    return "Key: 0," + std::to_string(static_cast<unsigned char>(key[1]));
  }
  return "Key: " + std::to_string(static_cast<unsigned char>(key[0]));
}

std::string MouseText(const char* label, const quorv::MouseStatus& mouse) {
  return std::string(label) + std::to_string(quorv::MouseCellOf(mouse.x)) + "," +
         std::to_string(quorv::MouseCellOf(mouse.y)) + " buttons " + std::to_string(mouse.buttons);
}

int Run() {
  quorv::TerminalBackend backend;
  quorv::Screen screen;
  quorv::Console console(screen, backend);
  DrawBox(screen);
  WriteAt(screen, kTop + 3, kLeft + 3, "Key: none");
  // A return of -1 from MouseReset is taken to mean a mouse is present.
  const bool mouse = console.MouseReset() == -1;
  WriteAt(screen, kTop + 4, kLeft + 3, mouse ? "Mouse: none" : "Mouse: not available");
  if (mouse) console.MouseShow();

  int escapes = 0;
  for (;;) {
    // Pending keys are handled first; the mouse lines are refreshed only when no key is waiting,
    // and then WaitForInput waits for more input.
    const std::string key = console.ReadKey();
    if (!key.empty()) {
      WriteAt(screen, kTop + 3, kLeft + 3, KeyText(key));
      if (key == "q") return 0;
      // Any other key resets the count, so only two Esc presses in a row quit.
      escapes = key == "\x1b" ? escapes + 1 : 0;
      if (escapes == 2) return 0;
      continue;
    }
    if (mouse) {
      const quorv::MouseStatus status = console.MouseState();
      WriteAt(screen, kTop + 4, kLeft + 3, MouseText("Mouse: ", status));
      // The Click line is rewritten only while a button is down, so it keeps showing the last
      // click after release.
      if (status.buttons != 0) WriteAt(screen, kTop + 5, kLeft + 3, MouseText("Click: ", status));
    }
    console.WaitForInput();
  }
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorv-demo: %s\n", error.what());
    return 1;
  }
}
