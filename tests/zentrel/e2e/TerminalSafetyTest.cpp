// The file manager gives the terminal back on every way out: signals that end
// it on the main screen or in the viewer, a crash, a child program that dies
// in a mess, and a terminal made too small for a while.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/EnvGuard.h"
#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {

using quorv::testing::EnvGuard;
namespace {

struct Signal {
  int number;
  const char* name;
};
const std::vector<Signal> kEndingSignals = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGSEGV, "SIGSEGV"}};

// The one child of the recording shell: the program itself.
int ProgramPid(TmuxSession& session) {
  const std::vector<int> children = ChildrenOf(session.PanePid());
  return children.size() == 1 ? children[0] : -1;
}

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The name a process runs under, from /proc.
std::string CommandName(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

// The main screen, past the title, with the bar drawn (keys typed before
// that are thrown away).
void ToMainScreen(TmuxSession& session) {
  ASSERT_TRUE(session.WaitForText("Trevalline Plus Ver. 2.5")) << session.Capture();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("F10Sort ON")) << session.Capture();
  ASSERT_TRUE(session.WaitForText("NOTES.TXT")) << session.Capture();
  Pause(0.5);
}

// The program has ended and the shell found the terminal as it had left it.
void ExpectTerminalGivenBack(const ZentrelWorld& world, TmuxSession& session,
                             const std::string& what) {
  ASSERT_TRUE(session.WaitForText("DONE")) << what << "\n" << session.Capture();
  EXPECT_FALSE(world.Read("before").empty()) << what;
  EXPECT_EQ(world.Read("after"), world.Read("before")) << what << ": terminal modes";
  EXPECT_EQ(session.Format("#{alternate_on}"), "0") << what;
  EXPECT_EQ(session.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}"
                           "#{mouse_standard_flag}#{mouse_sgr_flag}"),
            "00000")
      << what;
  EXPECT_EQ(session.Format("#{cursor_flag}"), "1") << what;
}

// Starts the program in C:\DOCS, which holds NOTES.TXT only, on its main screen.
std::unique_ptr<TmuxSession> StartOnMainScreen(ZentrelWorld& world) {
  world.File("DOCS/NOTES.TXT", "These are the notes.\r\nA second line.\r\n");
  auto session = world.Start("DOCS");
  ToMainScreen(*session);
  return session;
}

TEST(TerminalSafety, SignalsAndACrashOnTheMainScreenGiveTheTerminalBack) {
  for (const Signal& signal : kEndingSignals) {
    ZentrelWorld world;
    auto session = StartOnMainScreen(world);
    const int pid = ProgramPid(*session);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal.number), 0);
    ExpectTerminalGivenBack(world, *session, signal.name);
    EXPECT_EQ(world.Read("status"), std::to_string(128 + signal.number)) << signal.name;
  }
}

TEST(TerminalSafety, SignalsAndACrashInTheViewerGiveTheTerminalBack) {
  for (const Signal& signal : kEndingSignals) {
    ZentrelWorld world;
    auto session = StartOnMainScreen(world);
    // To the right pane (C:\DOCS), down from the parent entry to NOTES.TXT, view.
    for (const char* key : {"Right", "Down"}) {
      Pause(0.4);  // keys typed before the bar is drawn are thrown away
      session->SendKeys({key});
    }
    Pause(0.4);
    session->SendKeys({"Escape", "v"});  // Alt+F1, typed the second way
    ASSERT_TRUE(session->WaitForText("Text - ASCII characters")) << session->Capture();
    session->SendKeys({"t"});
    ASSERT_TRUE(session->WaitForText("These are the notes.")) << session->Capture();
    const int pid = ProgramPid(*session);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal.number), 0);
    ExpectTerminalGivenBack(world, *session, std::string("viewer, ") + signal.name);
  }
}

// A child program on the terminal (the DOS shell's program) sets its own
// terminal modes and is then killed: the file manager takes the terminal back,
// goes on working, and leaves the modes as it found them at its start.
TEST(TerminalSafety, AChildProgramKilledInAMessLeavesTheProgramWorking) {
  const EnvGuard shell("SHELL", "/bin/sh");
  const EnvGuard prompt("PS1", "CHILD> ");
  for (const Signal& signal : kEndingSignals) {
    ZentrelWorld world;
    auto session = StartOnMainScreen(world);
    session->SendKeys({"F9"});
    ASSERT_TRUE(session->WaitForText("CHILD>")) << session->Capture();
    session->SendText("stty raw -echo -isig; exec sleep 60");
    session->SendKeys({"Enter"});
    const int pid = ProgramPid(*session);
    ASSERT_GT(pid, 0);
    // The shell has changed the modes once it has become the sleep.
    int child = -1;
    ASSERT_TRUE(session->WaitUntil([&] {
      const std::vector<int> children = ChildrenOf(pid);
      child = children.size() == 1 ? children[0] : -1;
      return child > 0 && CommandName(child) == "sleep";
    })) << signal.name
        << "\n"
        << session->Capture();
    ASSERT_EQ(kill(child, signal.number), 0);
    ASSERT_TRUE(session->WaitForText("NOTES.TXT")) << signal.name << "\n" << session->Capture();
    Pause(0.5);
    session->SendKeys({"F10"});  // keys work again
    ASSERT_TRUE(session->WaitForText("F10SortOFF")) << signal.name << "\n" << session->Capture();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ExpectTerminalGivenBack(world, *session, std::string("child, ") + signal.name);
  }
}

TEST(TerminalSafety, ATerminalMadeTooSmallAndBackKeepsWorking) {
  ZentrelWorld world;
  auto session = StartOnMainScreen(world);
  session->Resize(70, 20);
  ASSERT_TRUE(session->WaitForText("Please make this terminal at least 80 x 25"))
      << session->Capture();
  EXPECT_TRUE(session->WaitForText("(now 70 x 20)")) << session->Capture();
  session->Resize(80, 25);
  ASSERT_TRUE(session->WaitForText("F10Sort ON")) << session->Capture();
  ASSERT_TRUE(session->WaitForText("NOTES.TXT")) << session->Capture();
  EXPECT_EQ(session->Capture().find("Please make"), std::string::npos);
  Pause(0.5);
  session->SendKeys({"F10"});
  ASSERT_TRUE(session->WaitForText("F10SortOFF")) << session->Capture();
  session->Resize(40, 10);
  ASSERT_TRUE(session->WaitForText("(now 40 x 10)")) << session->Capture();
  session->Resize(100, 30);  // larger than needed is fine too
  ASSERT_TRUE(session->WaitForText("F10SortOFF")) << session->Capture();
  session->SendKeys({"C-c"});
  ExpectTerminalGivenBack(world, *session, "after resizing");
}

}  // namespace
}  // namespace quorv::e2e
