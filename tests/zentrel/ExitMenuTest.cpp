/*
 * Tests the Exit To menu that Esc opens over the main screen: its five rows, moving the selection
 * with Up and Down or the mouse, closing back to an unchanged main screen, ending the program,
 * handing over to another installed program, and starting afresh when that program is missing.
 * Each test prepares the disk with MakeDisk and scripts keys or mouse events. Some stop at the
 * ExitMenu step with StepRunner, move the DOS current directory, then continue, which shows that
 * the start directory is used whatever moves came after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/InputEvent.h"
#include "tests/zentrel/StepRunner.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

// Expected row texts from row 11 down at column 24; choice n is kRows[n - 1], so DOS is choice 5.
const char* const kRows[] = {
    "Quorv           Batch file menu",
    "Trevalline      Batch file editor",
    "Vorn            Disk functions",
    "ESC             Return to Zentrel",
    "DOS             Exit",
};

// One subdirectory and one file under C:\WORK, with their times fixed so that separate harnesses
// draw the same listing.
void MakeDisk(TempDrives& d) {
  d.Dir("WORK/SUB");
  d.File("WORK/NOTES.TXT", "notes");
  d.FixTimes();
}

// The selected row of the menu on screen, 0 when none is drawn selected.
int SelectedRow(const ZentrelHarness& h) {
  // A row counts as selected when its first cell is black on the accent colour's background; a
  // background holds eight colours, so AccentColor % 8 is compared, for example accent 14 gives 6.
  // Rows 11 to 15 map to choices 1 to 5.
  int selected = 0;
  for (int row = 11; row <= 15; ++row) {
    const Cell cell = h.At(row, 24);
    if (cell.fg == 0 && cell.bg == h.z.s.AccentColor % 8) selected = row - 10;
  }
  return selected;
}

// An empty file in the install directory is enough for the menu to find the program there.
void InstallTarget(ZentrelHarness& h, const char* name) {
  std::ofstream(h.drives.install() / name) << "";
}

TEST(ZentrelExitMenu, OpensWithItsRowsAndWrapsAround) {
  const struct Case {
    const char* what;
    std::vector<std::uint8_t> keys;
    int choice;
  } cases[] = {
      {"opens on the first row", {}, 1},
      {"Down moves on", {scan::Down, scan::Down}, 3},
      {"Up on the first row selects the last", {scan::Up}, 5},
      {"Down on the last row selects the first", {scan::Up, scan::Down}, 1},
      {"Down four times reaches DOS", std::vector<std::uint8_t>(4, scan::Down), 5},
      {"other extended keys are ignored", {scan::PgDn, scan::Left, scan::F1}, 1},
  };
  // Up on row 1 wraps to row 5, and Up then Down wraps back to row 1; the trailing 'x' must change
  // nothing.
  for (const Case& c : cases) {
    ZentrelHarness h("C:\\WORK");
    MakeDisk(h.drives);
    h.backend.Idle(6).Key(27);
    for (std::uint8_t key : c.keys) h.backend.Extended(key);
    h.backend.Key('x');  // an ordinary key does nothing either
    EXPECT_FALSE(h.Run()) << c.what;
    EXPECT_EQ(h.z.s.ExitChoice, c.choice) << c.what;
    EXPECT_EQ(SelectedRow(h), c.choice) << c.what;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.TextAt(11 + i, 24, 33).find(kRows[i]), 0u) << c.what;
    EXPECT_EQ(h.TextAt(9, 36, 9), " Exit To ");
    EXPECT_EQ(h.At(9, 37).fg, h.z.s.AccentColor);
    // Picks a row that is not selected, row 12 when choice 1 is selected and row 11 otherwise, to
    // check the prompt colour on blue.
    const int other = c.choice == 1 ? 12 : 11;
    EXPECT_EQ(h.At(other, 24).fg, h.z.s.PromptColor);
    EXPECT_EQ(h.At(other, 24).bg, 1);  // background 9 shows blue
  }
}

// The reference harness makes the same moves without the menu; each case must match its screen,
// active pane and cursor index, so closing the menu restores everything it covered.
TEST(ZentrelExitMenu, EscapeAndReturnLeaveTheMainScreenAsItWas) {
  ZentrelHarness before("C:\\WORK");
  MakeDisk(before.drives);
  before.backend.Idle(6).Extended(scan::Right).Extended(scan::Down);
  before.Run();

  const struct {
    const char* what;
    std::vector<std::uint8_t> keys;  // after Esc; 0 stands for Enter
  } cases[] = {
      {"Esc closes the menu", {27}},
      {"Return to Zentrel", {scan::Down, scan::Down, scan::Down, 0}},
  };
  for (const auto& c : cases) {
    ZentrelHarness h("C:\\WORK");
    MakeDisk(h.drives);
    h.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Key(27);
    for (std::uint8_t key : c.keys) {
      // 27 is sent as a plain key, 0 as Enter, and any other value as an extended scan code.
      if (key == 27)
        h.backend.Key(27);
      else if (key == 0)
        h.backend.Key('\r');
      else
        h.backend.Extended(key);
    }
    h.backend.Idle(1);
    EXPECT_FALSE(h.Run()) << c.what;
    EXPECT_EQ(h.ScreenText(), before.ScreenText()) << c.what;
    EXPECT_EQ(h.z.s.ActivePane, PaneSide::Right) << c.what;
    EXPECT_EQ(h.z.s.CurIndex, 2) << c.what;
  }
}

TEST(ZentrelExitMenu, DosEndsTheProgramInTheStartDirectoryOnACleanScreen) {
  ZentrelHarness h;
  MakeDisk(h.drives);
  h.backend.Idle(6).Key(27);
  // Four Downs select DOS. The directory is then moved to SUB, and the test checks that it is back
  // at C:\WORK, the exit code is 0 and all 25 rows are blank.
  for (int i = 0; i < 4; ++i) h.backend.Extended(scan::Down);
  h.backend.Key('\r');
  StepRunner run(h, "C:\\WORK");
  ASSERT_TRUE(run.RunUntilStep(Next::ExitMenu));
  h.dos.ChangeDirectory("C:\\WORK\\SUB");  // as if a command had moved elsewhere
  EXPECT_FALSE(run.RunToEnd());            // the program ended by itself
  EXPECT_EQ(run.next(), Next::Exit);
  EXPECT_EQ(h.z.exitCode, 0);
  EXPECT_EQ(h.dos.CurrentDirectory(), "C:\\WORK");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), "") << row;
}

// Zero, one or two Downs select the Quorv, Trevalline or Vorn row. With the target installed, the
// run throws ProgramReplaced and the last record replaces the program with C:\QUORV\<name>,
// working in the start directory despite the move to SUB.
TEST(ZentrelExitMenu, AnotherProgramTakesOverFromTheStartDirectory) {
  const struct {
    int downs;
    const char* program;
  } cases[] = {{0, "QUORV.EXE"}, {1, "TREVALIN.EXE"}, {2, "VORN.EXE"}};
  for (const auto& c : cases) {
    ZentrelHarness h;
    MakeDisk(h.drives);
    InstallTarget(h, c.program);
    h.backend.Idle(6).Key(27);
    for (int i = 0; i < c.downs; ++i) h.backend.Extended(scan::Down);
    h.backend.Key('\r');
    StepRunner run(h, "C:\\WORK");
    ASSERT_TRUE(run.RunUntilStep(Next::ExitMenu));
    h.dos.ChangeDirectory("C:\\WORK\\SUB");
    EXPECT_THROW(run.RunToEnd(), ProgramReplaced) << c.program;
    ASSERT_FALSE(h.runner.records().empty());
    const auto& last = h.runner.records().back();
    EXPECT_EQ(last.kind, RecordingProcessRunner::Record::Kind::Replace);
    EXPECT_EQ(last.program.dosPath, std::string("C:\\QUORV\\") + c.program);
    EXPECT_EQ(last.program.workingDirectory, h.drives.c() / "WORK");  // the start directory
  }
}

TEST(ZentrelExitMenu, AMissingProgramStartsUpAgainFromTheAttributeCheck) {
  ZentrelHarness h;
  MakeDisk(h.drives);
  // Into C:\WORK\SUB on the left, then Esc and the first row (QUORV.EXE is not installed).
  h.backend.Idle(6).Extended(scan::Down).Key('\r').Extended(scan::Down).Key('\r');
  h.backend.Key(27).Key('\r').Idle(1);
  StepRunner run(h, "C:\\WORK");
  ASSERT_TRUE(run.RunUntilStep(Next::ExitMenu));
  ASSERT_EQ(h.z.s.LeftPath, "C:\\WORK\\SUB");
  h.dos.ChangeDirectory("C:\\WORK\\SUB");
  InstallTarget(h, "KORDALIS.EXE");  // found by the repeated attribute tool check
  EXPECT_FALSE(run.RunToEnd());
  EXPECT_EQ(h.z.s.AttribToolPresent, 1);
  EXPECT_EQ(h.z.s.LeftPath, "C:\\");
  EXPECT_EQ(h.z.s.RightPath, "C:\\WORK");
  EXPECT_EQ(h.z.s.ActivePane, PaneSide::Left);
  EXPECT_EQ(h.TextAt(3, 1, 4), "C:\\ ");
  EXPECT_EQ(h.TextAt(3, 42, 8), "C:\\WORK ");
  EXPECT_EQ(h.z.handler, Handler::ReportError);
}

// Column 54 on row 13 is ignored while column 62 on row 14 selects, so the clickable extent
// differs between rows. A right click runs only the row already selected; row 4 returns to
// Zentrel, which closes the menu.
TEST(ZentrelExitMenu, MouseSelectsWithTheLeftButtonAndRunsWithTheRight) {
  const struct Case {
    const char* what;
    std::vector<MouseEvent> clicks;
    int choice;
    bool closed;  // the menu is gone (back to the main screen)
  } cases[] = {
      {"left on a row selects it", {{30, 13, kLeftButton}, {30, 13, 0}}, 3, false},
      {"left beyond the row's zone does nothing", {{54, 13, kLeftButton}, {54, 13, 0}}, 1, false},
      {"left at the end of the zone", {{62, 14, kLeftButton}, {62, 14, 0}}, 4, false},
      {"left off the rows does nothing", {{30, 16, kLeftButton}, {30, 16, 0}}, 1, false},
      {"right on another row does nothing", {{30, 15, kRightButton}, {30, 15, 0}}, 1, false},
      {"right on the selected row runs it",
       {{30, 14, kLeftButton}, {30, 14, 0}, {30, 14, kRightButton}, {30, 14, 0}},
       4,
       true},
  };
  for (const Case& c : cases) {
    ZentrelHarness h("C:\\WORK");
    MakeDisk(h.drives);
    h.backend.Idle(6).Key(27);
    // Each click is a press followed by a release at the same cell with buttons 0.
    for (const MouseEvent& click : c.clicks)
      h.backend.Mouse(click.column, click.row, click.buttons);
    h.backend.Idle(1);
    EXPECT_FALSE(h.Run()) << c.what;
    EXPECT_EQ(h.z.s.ExitChoice, c.choice) << c.what;
    // The " Exit To " title on row 9 shows exactly while the menu is open.
    EXPECT_EQ(h.TextAt(9, 36, 9) == " Exit To ", !c.closed) << c.what;
  }
}

}  // namespace
}  // namespace quorv::zentrel::testing
