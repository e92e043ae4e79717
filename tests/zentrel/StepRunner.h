#pragma once

#include <functional>
#include <string>

#include "platform/dos/DosError.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/Program.h"

namespace quorv::zentrel::testing {

// Runs the file manager of a harness one step at a time, so that a test can
// stop between two steps, look at the screen or change the disk, and go on.
class StepRunner {
 public:
  // startDirectory as given to the harness.
  StepRunner(ZentrelHarness& h, const std::string& startDirectory) : h_(h) {
    if (!startDirectory.empty()) h.dos.ChangeDirectory(startDirectory);
  }

  // Runs steps until stop(next) holds for the step about to run (which is not
  // run) or the script is used up. True when stopped by stop.
  bool RunUntil(const std::function<bool(Next)>& stop) {
    try {
      while (next_ != Next::Exit) {
        if (stop(next_)) {
          h_.console.Present();
          return true;
        }
        try {
          next_ = Step(h_.z, next_);
        } catch (const DosError& e) {
          next_ = HandleError(h_.z, e.number);
        }
      }
    } catch (const ScriptEnded&) {
    }
    h_.console.Present();
    return false;
  }
  // Runs until the step named is about to run for the nth time.
  bool RunUntilStep(Next step, int nth = 1) {
    int seen = 0;
    return RunUntil([&](Next n) { return n == step && ++seen == nth; });
  }
  bool RunToEnd() {
    return RunUntil([](Next) { return false; });
  }
  Next next() const { return next_; }

 private:
  ZentrelHarness& h_;
  Next next_ = Next::StartUp;
};

}  // namespace quorv::zentrel::testing
