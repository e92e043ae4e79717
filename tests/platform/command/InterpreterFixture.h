#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/script/PageText.h"
#include "platform/script/ScriptBackend.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::testing {

// An interpreter over temporary drives on the script backend; programs are
// recorded, not run, unless a test passes a runner of its own.
struct InterpreterFixture : ::testing::Test {
  TempDrives drives;
  dos::Dos dos{drives.map};
  Screen screen;
  ScriptBackend backend;
  Console console{screen, backend};
  RecordingProcessRunner runner;
  CommandInterpreter shell{console, dos, runner};

  // The rows of page 0 from the top down to the last one holding text.
  std::vector<std::string> ScreenLines() const {
    std::vector<std::string> lines;
    for (int row = 1; row <= kRows; ++row) lines.push_back(RowText(screen.page(0), row));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // Runs a line on a cleared page and returns what it wrote there.
  std::vector<std::string> Run(const std::string& line) {
    screen.ClearScreen(true);
    shell.RunShell(line);
    return ScreenLines();
  }
};

}  // namespace quorv::testing
