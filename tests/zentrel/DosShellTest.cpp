#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/InputEvent.h"
#include "tests/zentrel/StepRunner.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

using Kind = RecordingProcessRunner::Record::Kind;

TEST(ZentrelDosShell, HandsOverAPromptAndBuildsTheMainScreenAgain) {
  ZentrelHarness h;
  h.drives.Dir("WORK/GONE");
  h.drives.File("WORK/NOTES.TXT", "notes");
  h.drives.FixTimes();
  h.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Extended(scan::F9).Idle(1);
  StepRunner run(h, "C:\\WORK");
  ASSERT_TRUE(run.RunUntilStep(Next::DosShell));
  h.z.s.TreeBuilt = true;
  const int suspends = h.backend.suspends();

  // What the user does at the prompt: a directory removed, sorting switched off.
  std::filesystem::remove(h.drives.c() / "WORK" / "GONE");
  std::ofstream(h.drives.install() / "SORTOPT.DAT") << " 0 \r\n";
  EXPECT_FALSE(run.RunToEnd());

  const auto& records = h.runner.records();
  int shells = 0;
  for (const auto& record : records) {
    if (record.kind != Kind::Shell) continue;
    ++shells;
    EXPECT_EQ(record.shellDirectory, h.drives.c() / "WORK");
  }
  EXPECT_EQ(shells, 1);
  EXPECT_EQ(h.backend.suspends(), suspends + 1);
  EXPECT_EQ(h.backend.resumes(), h.backend.suspends());
  EXPECT_EQ(h.z.s.TreeBuilt, 0);
  EXPECT_EQ(h.z.s.SortOn, 0);
  EXPECT_EQ(h.TextAt(1, 78, 3), "OFF");
  EXPECT_EQ(h.z.s.ActivePane, PaneSide::Left);  // the whole main screen starts afresh
  EXPECT_EQ(h.z.s.CurIndex, 1);
  EXPECT_EQ(h.TextAt(3, 42, 8), "C:\\WORK ");
  EXPECT_EQ(h.ScreenText().find("GONE"), std::string::npos);
  EXPECT_NE(h.ScreenText().find("NOTES.TXT"), std::string::npos);
  EXPECT_EQ(h.screen.PrintWindowTop(), 1);
  EXPECT_EQ(h.screen.PrintWindowBottom(), 25);
}

// When no shell can be started, the page says so under the first line for
// ten seconds (a key ends them), then the main screen comes back.
TEST(ZentrelDosShell, NoShellAtAllIsSaidBeforeTheMainScreenComesBack) {
  for (const double wait : {9.0, 11.0}) {
    ZentrelHarness h;
    h.runner.shellFailure = {"/no/shell: No such file or directory", "/bin/sh: Permission denied"};
    h.backend.Idle(6).Extended(scan::F9).Idle(wait);
    h.Run();
    if (wait < 10) {
      EXPECT_EQ(h.Row(1), "The EXIT command will return to Zentrel.");
      EXPECT_EQ(h.Row(2), "Cannot start a shell:");
      EXPECT_EQ(h.Row(3), "  /no/shell: No such file or directory");
      EXPECT_EQ(h.Row(4), "  /bin/sh: Permission denied");
    } else {
      EXPECT_TRUE(h.Row(1).starts_with("F1Help")) << h.ScreenText();
    }
  }
}

}  // namespace
}  // namespace quorv::zentrel::testing
