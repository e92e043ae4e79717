/*
 * Checks the large-file copy started with Ctrl+F2. LargeFileCopyCommand turns a source and a
 * destination into a VORN LCOPY command line. LcopyHarness drives the panels through the
 * confirmation dialog to see what each answer runs: it builds the drive, puts an empty VORN.EXE in
 * the install directory, runs VORN in-process and queues the keys up to Ctrl+F2. Each test then
 * adds its own input and calls Run, and compares the recorded commands, the screen and the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/InputEvent.h"
#include "platform/command/OutputSink.h"
#include "tests/zentrel/ViewerKit.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/fileops/LargeFileCopy.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

// The marker before the source follows the direction: onto A: or B: it is '{', from A: or B: it is
// '}'. A last name without a dot gets one, so BIG becomes BIG., while C:\V1.0\BIG is left as it
// is. An F: source gives an empty string.
TEST(LargeFileCopy, CommandLines) {
  struct Case {
    const char* source;
    const char* destination;
    const char* command;
  };
  const Case cases[] = {
      {"C:\\DATA\\BIG.DBF", "A:\\", "VORN LCOPY {C:\\DATA\\BIG.DBF A:\\"},
      {"D:\\BIG.DBF", "B:\\", "VORN LCOPY {D:\\BIG.DBF B:\\"},
      {"E:\\BIG.DBF", "A:\\", "VORN LCOPY {E:\\BIG.DBF A:\\"},
      {"A:\\BIG.DBF", "C:\\DATA", "VORN LCOPY }A:\\BIG.DBF C:\\DATA"},
      {"B:\\BIG.DBF", "C:\\", "VORN LCOPY }B:\\BIG.DBF C:\\"},
      {"C:\\DATA\\BIG", "A:\\", "VORN LCOPY {C:\\DATA\\BIG. A:\\"},
      {"C:\\V1.0\\BIG", "A:\\", "VORN LCOPY {C:\\V1.0\\BIG A:\\"},  // a dot in a directory counts
      {"F:\\BIG.DBF", "A:\\", ""},
  };
  // Streaming the source names the failing case.
  for (const Case& c : cases)
    EXPECT_EQ(LargeFileCopyCommand(c.source, c.destination), c.command) << c.source;
}

// C:\ holds DST, QUORV and BIG.DBF (entry 3), on which the bar stands;
// the right pane lists C:\DST. VORN runs in-process.
struct LcopyHarness : ZentrelHarness {
  // size is the length of BIG.DBF in bytes. down is the number of Down presses: 2 puts the bar on
  // BIG.DBF, and 0 leaves it on entry 1, the directory DST.
  explicit LcopyHarness(std::size_t size = 3'000'000, int down = 2) : ZentrelHarness("C:\\DST") {
    drives.Dir("DST");
    drives.File("BIG.DBF", std::string(size, 'b'));
    // The recorded command shows this file as C:\QUORV\VORN.EXE.
    std::ofstream(drives.install() / "VORN.EXE") << "";
    RunVornInProcess();
    drives.FixTimes();
    backend.Idle(6);
    for (int i = 0; i < down; ++i) backend.Extended(scan::Down);
    backend.Extended(scan::CtrlF2);
  }
  // Counts every recorded command whose text contains VORN, wherever it appears.
  int VornRuns() const {
    int runs = 0;
    for (const auto& record : runner.records())
      if (record.CommandText().find("VORN") != std::string::npos) ++runs;
    return runs;
  }
};

TEST(LargeFileCopy, TheDialog) {
  LcopyHarness h;
  h.Run();
  EXPECT_EQ(h.TextAt(11, 28, 11), "LCOPY file?");
  EXPECT_EQ(h.TextAt(11, 45, 9), "Yes or No");
  EXPECT_EQ(h.At(11, 45).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(11, 46).fg, h.z.s.PromptColor);
  EXPECT_EQ(h.At(11, 52).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.TextAt(13, 36, 10), "C:\\BIG.DBF");  // length 10: column 36
  EXPECT_EQ(h.TextAt(15, 36, 9), "To C:\\DST");    // length 9: column 36.5, halves to even
}

TEST(LargeFileCopy, YesHandsTheFileToVornAndListsThePanesAgain) {
  LcopyHarness h;
  h.backend.Key('y').Idle(1);
  h.Run();  // the script ends during the two seconds VORN's messages stay
  EXPECT_EQ(h.runner.records().back().CommandText(),
            "C:\\QUORV\\VORN.EXE LCOPY {C:\\BIG.DBF C:\\DST");
  EXPECT_NE(h.ScreenText().find("BIG.DBF copied to 3 volumes in C:\\DST"), std::string::npos);
  // The first volume takes 1,457,664 bytes. Two full volumes hold 2,915,328 of the 3,000,000
  // bytes, which leaves 84,672 for the third.
  EXPECT_EQ(fs::file_size(h.drives.c() / "DST" / "BIG.001"), 1'457'664u);
  EXPECT_TRUE(fs::exists(h.drives.c() / "DST" / "BIG.VRN"));

  LcopyHarness after;
  // Column 46 is the e of "Yes", which starts at column 45; a press and a release answer the
  // dialog.
  after.backend.Mouse(46, 11, kLeftButton).Mouse(46, 11, 0).Idle(3);
  after.Run();
  EXPECT_EQ(after.VornRuns(), 1);
  // Both panes listed again: the right one shows the volumes.
  EXPECT_NE(after.ScreenText().find("BIG.VRN"), std::string::npos);
  EXPECT_EQ(after.z.s.CurIndex, 1);
}

TEST(LargeFileCopy, NoEscADirectoryOrAVanishedFileRunNothing) {
  for (const std::uint8_t key : {std::uint8_t{'n'}, std::uint8_t{'N'}, std::uint8_t{27}}) {
    LcopyHarness h;
    h.backend.Key(key).Idle(1);
    h.Run();
    EXPECT_EQ(h.VornRuns(), 0) << key;
    EXPECT_EQ(h.Row(11).find("LCOPY file?"), std::string::npos) << key;
  }
  // With size 10 and no Down, Ctrl+F2 lands on a directory.
  LcopyHarness directory(10, 0);
  directory.Run();
  EXPECT_EQ(directory.Row(11).find("LCOPY file?"), std::string::npos);

  LcopyHarness gone;
  gone.backend.Idle(1);
  ASSERT_TRUE(RunWithPauseBefore(
      gone, Next::LargeFileCopy, [&] { fs::remove(gone.drives.c() / "BIG.DBF"); }, "C:\\DST"));
  EXPECT_EQ(gone.TextAt(14, 33, 16), " File not found ");
  EXPECT_EQ(gone.VornRuns(), 0);
}

}  // namespace
}  // namespace quorv::zentrel::testing
