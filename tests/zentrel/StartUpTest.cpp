/*
 * Checks start-up of the file manager over temporary drives: the panes' paths, the main screen and
 * its colours against golden files, and the colour and sort settings read from COLOROPT.DAT and
 * SORTOPT.DAT in the install directory. It also checks that a key rewrites the sort option, that a
 * missing ZR.EXE ends the run with a message, and that KORDALIS.EXE is noticed. Each test fills a
 * harness's drives, queues input on its backend, runs, and inspects the state and the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

void MakeSampleDisk(TempDrives& d) {
  d.File("AUTOEXEC.BAT", "@ECHO OFF\r\n");
  d.File("COMMAND.COM", std::string(1000, 'c'));
  d.File("readme.txt", "hello");
  d.Dir("WORK/SUB");
  d.File("WORK/NOTES.TXT", "notes");
  d.Dir("DOS");
  d.FixTimes();
}

// With only the title wait queued, Run returns false. The left pane shows the root and the right
// pane the start directory.
TEST(ZentrelStartUp, MainScreenAfterTheTitleWait) {
  ZentrelHarness h("C:\\WORK\\SUB");
  MakeSampleDisk(h.drives);
  h.backend.Idle(6);
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.z.s.LeftPath, "C:\\");
  EXPECT_EQ(h.z.s.RightPath, "C:\\WORK\\SUB");
  ExpectGolden("startup.txt", h.ScreenText());
}

}  // namespace
}  // namespace quorv::zentrel::testing

namespace quorv::zentrel::testing {
namespace {

// Binary mode writes the given \r\n unchanged.
void WriteInstallFile(ZentrelHarness& h, const char* name, std::string_view text) {
  std::ofstream(h.drives.install() / name, std::ios::binary) << text;
}

// Leading and trailing spaces are skipped, and "1,5" counts as 1. "2", "junk" and "99999" all fall
// back to the same colours as no file.
TEST(ZentrelStartUp, ColourSchemeFromTheOptionFile) {
  const struct {
    const char* contents;  // nullptr: no file
    int keyBarBack, accent, prompt;
  } cases[] = {
      {nullptr, 2, 7, 3},        {" 1 \r\n", 11, 15, 11}, {"2\r\n", 2, 7, 3},
      {"  1,5\r\n", 11, 15, 11}, {"junk\r\n", 2, 7, 3},   {"99999\r\n", 2, 7, 3},
  };
  for (const auto& c : cases) {
    ZentrelHarness h;
    if (c.contents) WriteInstallFile(h, "COLOROPT.DAT", c.contents);
    h.backend.Idle(6);
    h.Run();
    EXPECT_EQ(h.z.s.KeyBarBack, c.keyBarBack) << (c.contents ? c.contents : "none");
    EXPECT_EQ(h.z.s.AccentColor, c.accent);
    EXPECT_EQ(h.z.s.PromptColor, c.prompt);
    // Only the low three bits reach the background: 11 & 7 = 3 and 2 & 7 = 2.
    EXPECT_EQ(h.At(1, 2).bg, c.keyBarBack & 7);  // the legend (the pointer sits on 1,1)
  }
}

TEST(ZentrelStartUp, SortStateFromTheOptionFile) {
  // The lister writes names in order, directories among files; sorting puts
  // the directories (here \QUORV) first.
  const struct {
    const char* contents;
    // Three cells read back as characters.
    const char* shown;  // row 1, columns 78-80
    int sortOn;
    const char* firstEntry;
  } cases[] = {{nullptr, " ON", 1, "◄DIR►     QUORV"},
               {" 0 \r\n", "OFF", 0, "A.TXT"},
               {" 1 \r\n", " ON", 1, "◄DIR►     QUORV"},
               {"5\r\n", "   ", 5, "A.TXT"}};
  for (const auto& c : cases) {
    ZentrelHarness h;
    h.drives.File("Z.TXT");
    h.drives.File("A.TXT");
    if (c.contents) WriteInstallFile(h, "SORTOPT.DAT", c.contents);
    h.backend.Idle(6);
    h.Run();
    EXPECT_EQ(h.z.s.SortOn, c.sortOn);
    std::string legendEnd;
    for (int column = 78; column <= 80; ++column)
      legendEnd += static_cast<char>(h.At(1, column).ch);
    EXPECT_EQ(legendEnd, c.shown);
    EXPECT_EQ(h.Row(4).substr(0, std::string(c.firstEntry).size()), c.firstEntry);
  }
}

TEST(ZentrelStartUp, F10FlipsTheOptionAndAnOddValueStays) {
  // 1 and 0 swap, while 5 stays 5. In every case the file is rewritten as the digit between spaces
  // plus \r\n.
  for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
           {" 1 \r\n", " 0 \r\n"}, {" 0 \r\n", " 1 \r\n"}, {"5\r\n", " 5 \r\n"}}) {
    ZentrelHarness h;
    WriteInstallFile(h, "SORTOPT.DAT", before);
    // The key is sent right after the title wait.
    h.backend.Idle(6).Key(static_cast<std::uint8_t>(178));
    h.Run();
    std::ifstream in(h.drives.install() / "SORTOPT.DAT", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, after);
  }
}

TEST(ZentrelStartUp, WithoutTheListerItAsksForTheInstallation) {
  ZentrelHarness h;
  std::filesystem::remove(h.drives.install() / "ZR.EXE");
  // Idle(20) outlasts the 15 seconds the run takes, so the clock shows when the program ended.
  h.backend.Idle(20);
  EXPECT_TRUE(h.Run());
  EXPECT_EQ(h.Row(1), "Run PREVA.EXE to install Trevalline Plus.");
  EXPECT_NEAR(h.backend.Monotonic(), 15, 1e-9);  // the title wait, then ten seconds
  EXPECT_EQ(h.z.leavingMessage, "Run PREVA.EXE to install Trevalline Plus.");  // for the terminal
}

// An empty KORDALIS.EXE in the install directory is enough to set AttribToolPresent to 1.
TEST(ZentrelStartUp, TheAttributeToolIsNoticed) {
  ZentrelHarness without;
  without.backend.Idle(6);
  without.Run();
  EXPECT_EQ(without.z.s.AttribToolPresent, 0);
  ZentrelHarness with;
  WriteInstallFile(with, "KORDALIS.EXE", "");
  with.backend.Idle(6);
  with.Run();
  EXPECT_EQ(with.z.s.AttribToolPresent, 1);
}

TEST(ZentrelStartUp, StartedInARootBothPanesShowIt) {
  ZentrelHarness h("C:\\");
  h.backend.Idle(6);
  h.Run();
  // The root's start command is "CHDIR C:\" with the drive included.
  EXPECT_EQ(h.Row(3).substr(0, 3), "C:\\");
  EXPECT_EQ(h.z.s.RightPath, "C:\\");
  EXPECT_EQ(h.z.s.StartDirCommand, "CHDIR C:\\");
}

TEST(ZentrelStartUp, MainScreenColours) {
  ZentrelHarness h("C:\\WORK");
  h.drives.File("WORK/A.TXT");
  h.drives.FixTimes();
  h.backend.Idle(6);
  h.Run();
  ExpectGolden("startup-colours.txt", h.Colors());
}

}  // namespace
}  // namespace quorv::zentrel::testing
