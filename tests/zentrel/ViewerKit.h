#pragma once

#include <functional>
#include <string>

#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/Program.h"

namespace quorv::zentrel::testing {

// Runs the file manager of a harness step by step. Right before `step` runs
// for the first time, `meanwhile` runs (a change of the disk, a look at the
// screen); then the program goes on until the script is used up. True when
// the step was reached.
inline bool RunWithPauseBefore(ZentrelHarness& h, Next step, const std::function<void()>& meanwhile,
                               const std::string& startDirectory = "") {
  if (!startDirectory.empty()) h.dos.ChangeDirectory(startDirectory);
  bool reached = false;
  try {
    for (Next next = Next::StartUp; next != Next::Exit;) {
      if (next == step && !reached) {
        reached = true;
        h.console.Present();
        meanwhile();
      }
      next = RunOne(h.z, next);
    }
  } catch (const ScriptEnded&) {
  }
  h.console.Present();
  return reached;
}

}  // namespace quorv::zentrel::testing
