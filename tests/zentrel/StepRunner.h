#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
        last_ = next_;
        next_ = RunOne(h_.z, next_);
      }
    } catch (const ScriptEnded&) {
    }
    h_.console.Present();
    return false;
  }
  // Runs until the step named is about to run for the nth time; a failure
  // names the step the run ended after.
  ::testing::AssertionResult RunUntilStep(Next step, int nth = 1) {
    int seen = 0;
    if (RunUntil([&](Next n) { return n == step && ++seen == nth; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(step) << " was reached " << seen << " of " << nth
                                         << " times; the run ended after " << Name(last_);
  }
  bool RunToEnd() {
    return RunUntil([](Next) { return false; });
  }
  Next next() const { return next_; }

 private:
  ZentrelHarness& h_;
  Next next_ = Next::StartUp;
  Next last_ = Next::StartUp;  // the step run last
};

}  // namespace quorv::zentrel::testing
