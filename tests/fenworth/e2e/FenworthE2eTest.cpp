// Fenworth end to end: the built program in a real pseudo-terminal (tmux).
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/TempDir.h"
#include "tests/e2e/TmuxSession.h"

namespace quorv::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kFenworth = QUORV_FENWORTH;

// Fenworth started from a plain shell that records its exit status and the
// terminal modes before and after it, then stays a while so that the terminal
// can be looked at as the user finds it.
const char* const kRecordingShell = R"(stty -g > "$2/before"
"$1"
echo $? > "$2/status"
stty -g > "$2/after"
echo DONE
sleep 10)";

TmuxSession::Options FenworthOptions(const TempDir& state) {
  TmuxSession::Options options;
  options.command = {"/bin/sh", "-c", kRecordingShell, "sh", kFenworth, state.path().string()};
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  return options;
}

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Every amount field throws away keys typed before it starts, so an item is
// typed only once the field before it is done.
void TypeItem(TmuxSession& session, const std::string& text) {
  Pause(0.4);
  if (!text.empty()) session.SendText(text);
  session.SendKeys({"Enter"});
}

// CPU time of the program, the one child of the recording shell.
long TicksWhileIdle(TmuxSession& session, double seconds) {
  const std::vector<int> children = ChildrenOf(session.PanePid());
  if (children.size() != 1) {
    ADD_FAILURE() << "the program is not running";
    return -1;
  }
  const int pid = children[0];
  const long before = CpuTicks(pid);
  Pause(seconds);
  return CpuTicks(pid) - before;
}

TEST(FenworthE2e, AnswersHelpAndVersionWithoutATerminal) {
  const ProcessResult version = RunProcess({kFenworth, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "fenworth 0.1.0\n");
  const ProcessResult help = RunProcess({kFenworth, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: fenworth"), std::string::npos) << help.output;
}

TEST(FenworthE2e, ComputesALoanAndQuitsLeavingACleanTerminal) {
  TempDir state("fenworth-e2e");
  TmuxSession session(FenworthOptions(state));
  ASSERT_TRUE(session.WaitForText("FENWORTH Ver. 1.1")) << session.Capture();

  const long menuTicks = TicksWhileIdle(session, 2);
  EXPECT_LE(menuTicks, 1) << "clock ticks of CPU in 2 s on the main menu";

  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("PURCHASE AMOUNT")) << session.Capture();
  const long fieldTicks = TicksWhileIdle(session, 3);
  EXPECT_LE(fieldTicks, 5) << "clock ticks of CPU in 3 s in a blinking field";
  std::printf("[   INFO   ] CPU: menu %ld ticks in 2 s, field %ld ticks in 3 s (%ld a second)\n",
              menuTicks, fieldTicks, sysconf(_SC_CLK_TCK));

  for (const char* item : {"10000", "", "36", "10"}) TypeItem(session, item);
  ASSERT_TRUE(session.WaitForText("$ 11616.18")) << session.Capture();
  const std::string screen = session.Capture();
  EXPECT_NE(screen.find(" 36  PAYMENTS OF $ 322.67"), std::string::npos) << screen;
  EXPECT_NE(screen.find("TOTAL INTEREST  $ 1616.18"), std::string::npos) << screen;

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("\u2550\u25ba \u2551 LOAN")) << session.Capture();
  Pause(0.6);  // past the window in which Esc and a key make one key
  session.SendKeys({"Up"});
  ASSERT_TRUE(session.WaitForText("\u2550\u25ba \u2551 QUIT")) << session.Capture();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("DONE")) << session.Capture();
  EXPECT_EQ(state.Read("status"), "0");
  EXPECT_FALSE(state.Read("before").empty());
  EXPECT_EQ(state.Read("after"), state.Read("before"));  // the terminal modes are back
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_EQ(session.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}"
                           "#{mouse_standard_flag}#{mouse_sgr_flag}"),
            "00000");
  EXPECT_EQ(session.Format("#{cursor_flag}"), "1");
}

TEST(FenworthE2e, PrintsALoanWithItsBalanceListAndUsesTheCalculator) {
  TempDir state("fenworth-e2e");
  const fs::path printed = state.path() / "printer.txt";
  TmuxSession::Options options = FenworthOptions(state);
  options.environment.emplace_back("QUORV_PRINTER", "file:" + printed.string());
  options.environment.emplace_back("QUORV_HOME", state.path().string());
  TmuxSession session(options);
  ASSERT_TRUE(session.WaitForText("FENWORTH Ver. 1.1")) << session.Capture();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("PURCHASE AMOUNT")) << session.Capture();
  for (const char* item : {"10000", "", "36", "10"}) TypeItem(session, item);
  ASSERT_TRUE(session.WaitForText("$ 11616.18")) << session.Capture();

  // F1: the calculator over the screen; it opens with a flush, so type once it shows.
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("ESC=exit")) << session.Capture();
  const long calculatorTicks = TicksWhileIdle(session, 2);
  EXPECT_LE(calculatorTicks, 4) << "clock ticks of CPU in 2 s in the calculator";
  std::printf("[   INFO   ] CPU: calculator %ld ticks in 2 s\n", calculatorTicks);
  session.SendText("5*20=");
  ASSERT_TRUE(session.WaitForText("\u2502          100 \u2502")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitUntil([&] {
    return session.Capture().find("ESC=exit") == std::string::npos;
  })) << session.Capture();

  // F2: the printout, then the question for the balance list.
  Pause(0.6);  // past the window in which Esc and a key make one key
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitForText("Yes or No")) << session.Capture();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("Input the loan amounts")) << session.Capture();
  const auto readPrinted = [&] {
    std::ifstream file(printed, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  ASSERT_TRUE(session.WaitUntil([&] { return readPrinted().ends_with("\f\r\n"); }));
  std::ifstream golden(std::string(FENWORTH_GOLDEN_DIR) + "/loan_print.txt", std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)),
                             std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(readPrinted(), expected);
  EXPECT_NE(session.Capture().find("$ 322.67"), std::string::npos);  // the screen is as it was
}

}  // namespace
}  // namespace quorv::e2e
