// Fenworth gives the terminal back when a signal or a crash ends it while the
// user types into an amount field.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "tests/e2e/TmuxSession.h"

namespace quorv::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the program (no core file from the crash), then records its exit
// status and the terminal modes before and after it, and stays so that the
// terminal can be looked at.
const char* const kRecordingShell = R"(ulimit -c 0
stty -g > "$2/before"
"$1"
echo $? > "$2/status"
stty -g > "$2/after"
echo DONE
sleep 10)";

TEST(FenworthTerminalSafety, SignalsAndACrashInAFieldGiveTheTerminalBack) {
  const struct {
    int number;
    const char* name;
  } signals[] = {
      {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGSEGV, "SIGSEGV"}};
  for (const auto& signal : signals) {
    TempDir state("fenworth-safety");
    TmuxSession::Options options;
    options.command = {"/bin/sh", "-c",           kRecordingShell,
                       "sh",      QUORV_FENWORTH, state.path().string()};
    options.environment = {{"LC_ALL", "C.UTF-8"}};
    TmuxSession session(options);
    ASSERT_TRUE(session.WaitForText("FENWORTH Ver. 1.1")) << session.Capture();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("PURCHASE AMOUNT")) << session.Capture();
    session.SendText("1234");  // half an amount
    ASSERT_TRUE(session.WaitForText("1234")) << session.Capture();

    const std::vector<int> program = ChildrenOf(session.PanePid());
    ASSERT_EQ(program.size(), 1u) << signal.name;
    ASSERT_EQ(kill(program[0], signal.number), 0);
    ASSERT_TRUE(session.WaitForText("DONE")) << signal.name << "\n" << session.Capture();
    EXPECT_EQ(state.Read("status"), std::to_string(128 + signal.number)) << signal.name;
    EXPECT_FALSE(state.Read("before").empty()) << signal.name;
    EXPECT_EQ(state.Read("after"), state.Read("before")) << signal.name << ": terminal modes";
    EXPECT_EQ(session.Format("#{alternate_on}"), "0") << signal.name;
    EXPECT_EQ(session.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}"
                             "#{mouse_standard_flag}#{mouse_sgr_flag}"),
              "00000")
        << signal.name;
    EXPECT_EQ(session.Format("#{cursor_flag}"), "1") << signal.name;
  }
}

}  // namespace
}  // namespace quorv::e2e
