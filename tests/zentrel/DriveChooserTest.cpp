#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/InputEvent.h"
#include "tests/zentrel/DirectoryTestKit.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kF6 = 174;

// The right pane lists C:\WORK and is active; drive D: holds one file.
struct ChooserHarness : ZentrelHarness {
  ChooserHarness() : ZentrelHarness("C:\\WORK", "DE") {
    drives.File("WORK/NOTES.TXT");
    std::ofstream(drives.OtherDrive('D') / "DATA.TXT") << "d";
    drives.FixTimes();
    backend.Idle(6).Extended(scan::Right);
  }
};

TEST(ZentrelDriveChooser, TheBox) {
  ChooserHarness h;
  h.backend.Key(kF6);
  h.Run();
  EXPECT_EQ(Cells(h, 10, 24, 57), "\xC9" + std::string(32, '\xCD') + "\xBB");
  EXPECT_EQ(Cells(h, 12, 24, 57), "\xBA         Chose new drive        \xBA");
  EXPECT_EQ(Cells(h, 14, 24, 57), "\xBA          A  B  C  D  E         \xBA");
  EXPECT_EQ(Cells(h, 16, 24, 57), "\xC8" + std::string(32, '\xCD') + "\xBC");
  EXPECT_EQ(h.At(10, 24).fg, 4);
  EXPECT_EQ(h.At(14, 35).fg, 2);
  EXPECT_EQ(h.At(14, 35).bg, 0);
}

TEST(ZentrelDriveChooser, Choices) {
  const struct Case {
    const char* what;
    std::vector<InputEvent> events;
    const char* rightPath;
    const char* shown;  // text on the right pane's first entry row
  } cases[] = {
      {"c chooses C:",
       {KeyEvent{'c', 0}},
       "C:\\",
       "\x11"
       "DIR\x10     QUORV"},
      {"a click on C does the same",
       {MouseEvent{41, 14, kLeftButton}, MouseEvent{41, 14, 0}},
       "C:\\",
       "\x11"
       "DIR\x10     QUORV"},
      {"D lists drive D:",
       {KeyEvent{'D', 0}},
       "D:\\",
       "\x11"
       "DIR\x10     QUORV"},
      {"Esc changes nothing",
       {KeyEvent{27, 0}},
       "C:\\WORK",
       "\x11"
       "DIR\x10     \x18"},
      {"a click between A and B does nothing",
       {MouseEvent{36, 14, kLeftButton}, MouseEvent{36, 14, 0}, KeyEvent{27, 0}},
       "C:\\WORK",
       "\x11"
       "DIR\x10     \x18"},
      {"a click on row 9 closes the box",
       {MouseEvent{40, 9, kRightButton}, MouseEvent{40, 9, 0}},
       "C:\\WORK",
       "\x11"
       "DIR\x10     \x18"},
  };
  for (const Case& c : cases) {
    ChooserHarness h;
    h.backend.Key(kF6).Idle(0.5);  // keys typed before the box is up are lost
    for (const InputEvent& e : c.events) h.backend.At(h.backend.LastTime() + 0.05, e);
    h.backend.Idle(1);
    h.Run();
    EXPECT_EQ(h.z.s.RightPath, c.rightPath) << c.what;
    EXPECT_EQ(Cells(h, 4, 42, 41 + static_cast<int>(std::string(c.shown).size())), c.shown)
        << c.what;
    EXPECT_EQ(h.Row(12).find("Chose"), std::string::npos) << c.what;  // the box is gone
    EXPECT_EQ(h.z.s.CurIndex, 1) << c.what;
  }
}

TEST(ZentrelDriveChooser, EscBringsBackTheScreenExactly) {
  ChooserHarness before, after;
  after.backend.Key(kF6).Idle(0.5).Key(27).Idle(1);
  before.Run();
  after.Run();
  EXPECT_EQ(after.ScreenText(), before.ScreenText());
  EXPECT_EQ(after.Colors(), before.Colors());
}

TEST(ZentrelDriveChooser, KeysTypedBeforeTheBoxAreLost) {
  ChooserHarness h;
  // "d" arrives while the box is being opened (before its 0.3 s pause ends).
  const double f6 = h.backend.LastTime() + 0.05;
  h.backend.At(f6, KeyEvent{kF6, 0}).At(f6 + 0.1, KeyEvent{'d', 0}).Idle(1);
  h.Run();
  EXPECT_NE(h.Row(12).find("Chose new drive"), std::string::npos);  // still waiting
  EXPECT_EQ(h.z.s.RightPath, "C:\\WORK");
}

TEST(ZentrelDriveChooser, ADriveWithoutADisk) {
  ChooserHarness box;
  box.backend.Key(kF6).Idle(0.5).Key('b');
  box.Run();
  EXPECT_NE(box.Row(14).find(" Disk not ready "), std::string::npos) << box.Row(14);
  EXPECT_EQ(box.z.s.RightPath, "C:\\WORK");  // not changed before the report

  ChooserHarness after;
  after.backend.Key(kF6).Idle(0.5).Key('b').Idle(6);
  after.Run();
  // The pane falls back to its default directory.
  EXPECT_EQ(after.z.s.RightPath, "C:\\QUORV");
  EXPECT_EQ(after.Row(3).substr(after.Row(3).rfind("C:")), "C:\\QUORV");
  EXPECT_EQ(after.Row(14).find("Disk not ready"), std::string::npos);
}

TEST(ZentrelDriveChooser, AnEmptyDriveShowsAnEmptyPaneWithoutAMessage) {
  // Every drive shows \QUORV while the install directory exists; with it gone
  // drive E: holds nothing at all.
  ChooserHarness h;
  h.backend.Key(kF6).Idle(0.5).Key('e').Idle(6);
  StepRunner run(h, "C:\\WORK");
  ASSERT_TRUE(run.RunUntilStep(Next::ChooseDrive));
  fs::rename(h.drives.install(), h.drives.install().string() + "-away");
  run.RunToEnd();
  fs::rename(h.drives.install().string() + "-away", h.drives.install());
  EXPECT_EQ(h.z.s.RightPath, "E:\\");
  EXPECT_EQ(Cells(h, 23, 42, 50), "0 File(s)");
  EXPECT_EQ(Cells(h, 3, 42, 44), "E:\\");
  EXPECT_EQ(h.backend.sounds().size(), 0u);  // no error box
}

}  // namespace
}  // namespace quorv::zentrel::testing
