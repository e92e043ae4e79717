// Leaving the file manager end to end: the DOS shell, a program run through
// the batch runner and back, and the way out to DOS.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {
namespace {

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Keys(TmuxSession& session, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    session.SendKeys({key});
    Pause(0.3);
  }
}

// Past the title to the main screen.
void ToMainScreen(TmuxSession& session) {
  ASSERT_TRUE(session.WaitForText("Trevalline Plus Ver. 2.5"));
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("F10Sort ON"));
}

// Opens the exit menu with Esc and chooses the row `downs` below the first.
void ChooseFromExitMenu(TmuxSession& session, int downs) {
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Exit To"));
  Pause(0.3);
  for (int i = 0; i < downs; ++i) Keys(session, {"Down"});
  Keys(session, {"Enter"});
}

class ZentrelHandOverE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // The prompt the F9 shell shows: a plain one, whatever the user's is.
    setenv("SHELL", "/bin/sh", 1);
    setenv("PS1", "prompt> ", 1);
    unsetenv("QUORV_ZENTREL");
  }
};

TEST_F(ZentrelHandOverE2e, ShellToDosAndBackToARebuiltScreen) {
  ZentrelWorld world;
  world.File("WORK/NOTES.TXT", "notes");
  world.File("WORK/OLD/GONE.TXT", "gone");
  auto session = world.Start("WORK");
  ToMainScreen(*session);
  ASSERT_TRUE(session->WaitForText("OLD"));

  session->SendKeys({"F9"});
  ASSERT_TRUE(session->WaitForText("prompt>"));
  EXPECT_NE(session->Capture().find("The EXIT command will return to Zentrel.\nprompt>"),
            std::string::npos)
      << session->Capture();
  session->SendText("rm -r OLD; mkdir NEWDIR; echo at $(pwd)");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("at " + (world.c() / "WORK").string()));
  session->SendText("exit");
  session->SendKeys({"Enter"});
  // The command line typed at the prompt names NEWDIR too: wait for the panes.
  ASSERT_TRUE(session->WaitUntil([&] {
    const std::string screen = session->Capture();
    return screen.find("ESCExit") != std::string::npos &&
           screen.find("NEWDIR") != std::string::npos;
  })) << session->Capture();
  const std::string screen = session->Capture();
  EXPECT_NE(screen.find("F1Help"), std::string::npos);
  EXPECT_EQ(screen.find("OLD"), std::string::npos);
  EXPECT_EQ(session->Format("#{alternate_on}"), "1");  // full screen again
}

TEST_F(ZentrelHandOverE2e, RunsABatchFileAndComesBack) {
  ZentrelWorld world;
  world.File("WORK/NOTES.TXT", "notes");
  world.File("WORK/RUN.BAT", "ECHO made by run > MADE.TXT\r\n");
  auto session = world.Start("WORK");
  ToMainScreen(*session);
  Keys(*session, {"Right", "Down", "Down", "Enter"});  // the parent entry, NOTES.TXT, RUN.BAT

  ASSERT_TRUE(session->WaitForText("Press any key to return to Zentrel"));
  EXPECT_NE(session->Capture().find("C:\\WORK>ECHO made by run > MADE.TXT"), std::string::npos);
  EXPECT_EQ(world.Read("c/WORK/MADE.TXT"), "made by run\r");
  session->SendKeys({"x"});
  ToMainScreen(*session);
  ASSERT_TRUE(session->WaitForText("MADE.TXT"));
  EXPECT_NE(session->Capture().find("C:\\WORK"), std::string::npos);
}

TEST_F(ZentrelHandOverE2e, ANativeProgramGetsTheTerminal) {
  ZentrelWorld world;
  world.File("WORK/ASK.EXE",
             "#!/bin/sh\nprintf 'Your name? '\nread name\necho \"Hello, $name.\"\n");
  std::filesystem::permissions(world.c() / "WORK" / "ASK.EXE", std::filesystem::perms::owner_all);
  auto session = world.Start("WORK");
  ToMainScreen(*session);
  Keys(*session, {"Right", "Down", "Enter"});

  ASSERT_TRUE(session->WaitForText("Your name?"));
  EXPECT_EQ(session->Format("#{alternate_on}"), "0");  // the terminal as a prompt leaves it
  session->SendText("Ada");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Hello, Ada."));
  ASSERT_TRUE(session->WaitForText("Press any key to return to Zentrel"));
  session->SendKeys({"Enter"});
  ToMainScreen(*session);
  ASSERT_TRUE(session->WaitForText("ASK.EXE"));
}

TEST_F(ZentrelHandOverE2e, ExitToDosLeavesACleanTerminalInTheStartDirectory) {
  ZentrelWorld world;
  world.File("WORK/NOTES.TXT", "notes");
  auto session = world.Start("WORK");
  ToMainScreen(*session);
  ChooseFromExitMenu(*session, 4);
  ASSERT_TRUE(session->WaitForText("DONE"));
  EXPECT_EQ(world.Read("status"), "0");
  EXPECT_EQ(world.Read("before"), world.Read("after"));
  EXPECT_EQ(world.Read("where"), (world.c() / "WORK").string());
  EXPECT_EQ(session->Format("#{alternate_on}"), "0");
  EXPECT_EQ(session->Format("#{mouse_any_flag}"), "0");
  EXPECT_EQ(session->Format("#{cursor_flag}"), "1");
}

// A message that explains why the program ends is left on the terminal's own
// screen (the full screen is gone by then), just above the shell's next line.
TEST_F(ZentrelHandOverE2e, MessagesThatExplainAnExitStayOnTheTerminal) {
  const struct {
    const char* what;
    const char* removed;  // from the install directory
    const char* zentrelSetting;
    const char* message;
  } cases[] = {
      {"no lister", "ZR.EXE", nullptr, "Run PREVA.EXE to install Trevalline Plus."},
      {"no batch runner", "SALVORN.EXE", nullptr,
       "SALVORN.EXE must be copied to the \\QUORV directory."},
      {"no way back", nullptr, "/nonexistent/zentrel",
       "salvorn: cannot find zentrel to return to; set QUORV_ZENTREL to its path."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZentrelWorld world;
    world.File("WORK/RUN.BAT", "ECHO ran\r\n");
    if (c.removed) std::filesystem::remove(world.install() / c.removed);
    std::vector<std::pair<std::string, std::string>> environment;
    if (c.zentrelSetting) {
      // Nor is there one on the search path: it holds only what the shell
      // around the program needs.
      const std::filesystem::path bin = world.top() / "bin";
      std::filesystem::create_directories(bin);
      for (const char* tool : {"stty", "sleep"})
        std::filesystem::create_symlink(std::filesystem::path("/usr/bin") / tool, bin / tool);
      environment = {{"QUORV_ZENTREL", c.zentrelSetting}, {"PATH", bin.string()}};
    }
    auto session = world.Start("WORK", environment);
    if (std::string_view(c.removed ? c.removed : "") == "ZR.EXE") {
      ASSERT_TRUE(session->WaitForText("Trevalline Plus Ver. 2.5"));
      session->SendKeys({"Space"});
      ASSERT_TRUE(session->WaitForText(c.message));
      session->SendKeys({"Space"});  // ends the wait of ten seconds
    } else {
      ToMainScreen(*session);
      Keys(*session, {"Right", "Down", "Down", "Enter"});  // the parent entry, RUN.BAT
      if (c.zentrelSetting) {
        ASSERT_TRUE(session->WaitForText("Press any key to return to Zentrel"));
        session->SendKeys({"x"});
      } else {
        ASSERT_TRUE(session->WaitForText(c.message));
        session->SendKeys({"Space"});
      }
    }
    ASSERT_TRUE(session->WaitForText("DONE", 15)) << session->Capture();
    const std::string screen = session->Capture();
    EXPECT_NE(screen.find(std::string(c.message) + "\nDONE"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("F1Help"), std::string::npos) << "no stale full screen\n" << screen;
    EXPECT_EQ(world.Read("status"), "1");
    EXPECT_EQ(world.Read("before"), world.Read("after"));
    EXPECT_EQ(session->Format("#{alternate_on}"), "0");
  }
}

// "Vorn" of the exit menu: what VORN does, on a cleared screen, until a key;
// then the file manager again.
TEST_F(ZentrelHandOverE2e, VornFromTheExitMenuTellsWhatItDoesAndComesBack) {
  ZentrelWorld world;
  world.File("WORK/NOTES.TXT", "notes");
  auto session = world.Start("WORK");
  ToMainScreen(*session);
  ChooseFromExitMenu(*session, 2);
  ASSERT_TRUE(session->WaitForText("Press any key to return to Zentrel")) << session->Capture();
  const std::string screen = session->Capture();
  EXPECT_TRUE(screen.starts_with("VORN - disk functions of the Quorv suite\n")) << screen;
  EXPECT_NE(screen.find("VORN LCOPY [{|}]file destination"), std::string::npos) << screen;
  EXPECT_NE(screen.find("VORN LJOIN volume [destination]"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("F1Help"), std::string::npos) << screen;
  session->SendKeys({"x"});
  ToMainScreen(*session);
  ASSERT_TRUE(session->WaitForText("NOTES.TXT"));
}

}  // namespace
}  // namespace quorv::e2e
