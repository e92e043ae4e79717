/*
 * Drives the attribute screen of the file manager with scripted keys and mouse events, then checks
 * its text, its colours and the calls it makes to KORDALIS.EXE. AttribHarness sets up drive C:,
 * moves the bar and presses "a" before any test input, so each test queues its own events after
 * that and then calls Run once. ToolRuns and ReadOnlyOnDisk read back what the runner recorded and
 * what the host file holds. MainScreen builds the screen of a session that never opened the
 * attribute screen, so a test can prove that closing it left nothing behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/InputEvent.h"
#include "platform/command/OutputSink.h"
#include "tests/zentrel/ViewerKit.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/info/FileAttributes.h"
#include "zentrel/shell/Navigation.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

// Row 1 while the screen offers toggling; the directory case checks that it is not drawn.
const std::string kInstructions1 =
    "  To toggle attributes press the A, H, R or S key or ESC to exit. With a mouse  ";
const std::string kLegend =
    "      A = Archive        H = Hidden        R = Read only        S = System      ";

// C:\ holds QUORV (entry 1) and EDIT.COM (entry 2); KORDALIS.EXE is installed
// unless told otherwise. `down`: how far the bar moves before "a".
struct AttribHarness : ZentrelHarness {
  // The tool and EDIT.COM are created and their times fixed before the idle time, so the first
  // listing already shows them. The Down presses then move the bar `down` entries from QUORV (0
  // stays on the directory, 1 reaches EDIT.COM) before "a" opens the screen.
  explicit AttribHarness(int down = 1, bool tool = true) {
    if (tool) std::ofstream(drives.install() / "KORDALIS.EXE") << "";
    drives.File("EDIT.COM", "x");
    drives.FixTimes();
    backend.Idle(6);
    for (int i = 0; i < down; ++i) backend.Extended(scan::Down);
    backend.Key('a');
  }
  // Returns the harness so backend events can be chained after the typed keys.
  AttribHarness& Keys(std::string_view keys) {
    backend.Type(keys);
    return *this;
  }
  // Counts every recorded command whose text contains KORDALIS, whatever its arguments, so a run
  // that never called the tool gives 0.
  int ToolRuns() const {
    int runs = 0;
    for (const auto& record : runner.records())
      if (record.CommandText().find("KORDALIS") != std::string::npos) ++runs;
    return runs;
  }
  // Read-only here means only that the owner write bit of the host file is cleared; other
  // permission bits are ignored.
  bool ReadOnlyOnDisk() const {
    return (fs::status(drives.c() / "EDIT.COM").permissions() & fs::perms::owner_write) ==
           fs::perms::none;
  }
};

// Same drive and same bar movement as AttribHarness, but "a" is never pressed.
std::string MainScreen() {
  ZentrelHarness h;
  std::ofstream(h.drives.install() / "KORDALIS.EXE") << "";
  h.drives.File("EDIT.COM", "x");
  h.drives.FixTimes();
  h.backend.Idle(6).Extended(scan::Down);
  h.Run();
  return h.ScreenText();
}

// The accepted cases are four characters made of upper-case letters in their A, H, R, S places,
// dashes and x. The refused cases include tool messages, lower case, an empty string and a single
// letter.
TEST(FileAttributes, AnswersThatPassTheCheck) {
  for (const char* yes : {"A-R-", "-H--", "AHRS", "----", "xxRx", "x-xx"})
    EXPECT_TRUE(AttributeAnswerAccepted(yes)) << yes;
  for (const char* no : {"Bad ", "Erro", "Usag", "xhrx", "", "A"})
    EXPECT_FALSE(AttributeAnswerAccepted(no)) << no;
}

// With down = 1 the bar is on EDIT.COM, whose attribute line shows only A. Row 25 also carries the
// directory legend, and rows 1, 2 and 24 carry the instructions and the key legend.
TEST(FileAttributes, TheScreenOfAFile) {
  AttribHarness h;
  h.Run();
  EXPECT_EQ(h.TextAt(25, 1, 18), "Attributes = A--- ");
  EXPECT_EQ(h.At(25, 1).fg, 14);
  EXPECT_EQ(h.At(25, 1).bg, 4);
  EXPECT_EQ(h.At(25, 18).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(25, 18).bg, 1);
  EXPECT_EQ(h.TextAt(25, 19, 62),
            std::string(18, ' ') + "\u25c4DIR\u25ba = Subdirectory" + std::string(24, ' '));
  EXPECT_EQ(h.TextAt(1, 1, 80), kInstructions1);
  EXPECT_EQ(h.TextAt(2, 1, 80),
            "  press the right button to toggle the attributes and the left button to exit.  ");
  EXPECT_EQ(h.TextAt(24, 1, 80), kLegend);
}

// A lower-case r reaches the tool as an upper-case R after the file's full DOS path. The pane
// entry's attribute text, from offset 42, follows the disk.
TEST(FileAttributes, ReadOnlyRoundTripOnARealFile) {
  AttribHarness once;
  once.Keys("r");  // lower case runs the command with R
  once.Run();
  EXPECT_EQ(once.runner.records().back().CommandText(), "C:\\QUORV\\KORDALIS.EXE C:\\EDIT.COM R");
  EXPECT_TRUE(once.ReadOnlyOnDisk());
  EXPECT_EQ(EntryAt(once.z.s, PaneSide::Left, 2).substr(42), "A-R-");
  // The next pass starts from a freshly drawn screen.
  EXPECT_EQ(once.TextAt(25, 1, 17), "Attributes = A-R-");
  EXPECT_EQ(once.TextAt(1, 1, 80), kInstructions1);
  EXPECT_EQ(once.TextAt(3, 1, 7), "C:\\    ");  // the pane header is back under row 2

  // r then R toggles twice, so the tool runs twice and the file is writable again. Esc then closes
  // the screen, which must match MainScreen exactly.
  AttribHarness twice;
  twice.Keys("rR").backend.Idle(1).Key(27).Idle(1);
  twice.Run();
  EXPECT_EQ(twice.ToolRuns(), 2);
  EXPECT_FALSE(twice.ReadOnlyOnDisk());
  EXPECT_EQ(EntryAt(twice.z.s, PaneSide::Left, 2).substr(42), "A---");
  EXPECT_EQ(twice.ScreenText(), MainScreen());
}

// On a directory (down = 0), no key and no right click reaches the tool, and the toggle
// instructions are missing while the legend stays.
TEST(FileAttributes, NothingToToggleOnADirectoryOrWithoutTheTool) {
  AttribHarness directory(0);
  directory.Keys("rhas").backend.Mouse(50, 24, kRightButton).Mouse(50, 24, 0);
  directory.Run();
  EXPECT_EQ(directory.ToolRuns(), 0);
  EXPECT_EQ(directory.TextAt(25, 1, 18), "Attributes = ---- ");
  EXPECT_NE(directory.TextAt(1, 1, 80), kInstructions1);
  EXPECT_EQ(directory.TextAt(24, 1, 80), kLegend);

  // Without KORDALIS.EXE, r leaves the file writable and Esc brings back the main key bar.
  AttribHarness noTool(1, false);
  noTool.Keys("r").backend.Idle(1).Key(27).Idle(1);
  noTool.Run();
  EXPECT_EQ(noTool.ToolRuns(), 0);
  EXPECT_FALSE(noTool.ReadOnlyOnDisk());
  EXPECT_NE(noTool.Row(25).find("ESCExit"), std::string::npos) << "closed by Esc";
}

// Column 20 of row 24 lies between letter zones, so a right click there does nothing; column 50
// lies on R, so a right click toggles read-only. A left click, even on R, closes the screen
// without running the tool.
TEST(FileAttributes, MouseZonesOfTheLegend) {
  AttribHarness between;
  between.backend.Mouse(20, 24, kRightButton).Mouse(20, 24, 0);
  between.Run();
  EXPECT_EQ(between.ToolRuns(), 0);

  AttribHarness readOnly;
  readOnly.backend.Mouse(50, 24, kRightButton).Mouse(50, 24, 0);
  readOnly.Run();
  EXPECT_EQ(readOnly.ToolRuns(), 1);
  EXPECT_TRUE(readOnly.ReadOnlyOnDisk());

  AttribHarness left;
  left.backend.Mouse(50, 24, kLeftButton).Mouse(50, 24, 0).Idle(1);
  left.Run();
  EXPECT_EQ(left.ToolRuns(), 0);
  EXPECT_NE(left.Row(25).find("ESCExit"), std::string::npos);
}

// The tool is replaced by a program that prints a refusal and returns 1; its answer fails the
// check, so the attributes stay A--- and the main screen returns unchanged.
TEST(FileAttributes, AnAnswerThatFailsTheCheckClosesWithoutAChange) {
  AttribHarness complaint;
  complaint.runner.SetStandIn("KORDALIS.EXE",
                              [](const ProgramLaunch&, OutputSink& out, OutputSink&) {
                                out.Write("Bad command or file name\r\n");
                                return 1;
                              });
  complaint.Keys("h").backend.Idle(1);
  complaint.Run();
  EXPECT_EQ(EntryAt(complaint.z.s, PaneSide::Left, 2).substr(42), "A---");
  EXPECT_EQ(complaint.ScreenText(), MainScreen());

  // The real tool's own refusal: the file went away meanwhile.
  AttribHarness gone;
  gone.Keys("s").backend.Idle(1);
  // EDIT.COM is removed just before the FileAttributes step, so the real tool runs once and
  // refuses; the entry keeps A--- and the key bar returns.
  ASSERT_TRUE(RunWithPauseBefore(gone, Next::FileAttributes,
                                 [&] { fs::remove(gone.drives.c() / "EDIT.COM"); }));
  EXPECT_EQ(gone.ToolRuns(), 1);
  EXPECT_EQ(EntryAt(gone.z.s, PaneSide::Left, 2).substr(42), "A---");
  EXPECT_NE(gone.Row(25).find("ESCExit"), std::string::npos);
}

}  // namespace
}  // namespace quorv::zentrel::testing
