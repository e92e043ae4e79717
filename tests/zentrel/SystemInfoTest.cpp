/*
 * Checks the Ctrl+F1 information box. InfoHarness installs an empty MAVO.EXE and registers a
 * function that the recording runner calls for it, writing the given lines joined with \r\n. The
 * file manager runs it and lays the parsed report out in a box. The tests check the box's text and
 * colours, the mouse row and how Esc closes the box, how VersionText rewrites version strings,
 * what stays when a report is short or damaged, the case where MAVO.EXE is missing, and that the
 * real report fits inside the border.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/InputEvent.h"
#include "platform/command/OutputSink.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/info/SystemInfo.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

// The first four lines give the disk figures, and the box derives its numbers from them. The free
// share is 2500 * 100 / 10000 = 25 %, and the disk bytes are 10000 clusters * 4 sectors * 512
// bytes = 20,480,000.
const std::vector<std::string> kMavoLines = {
    "Total clusters      10000",
    "Available clusters  2500",
    "Sectors per cluster 4",
    "Bytes per sector    512",
    "Memory (MB)  16384",
    "Host workstation",
    "Processor   Intel Xeon E5-2680 v4 @",
    "Processors  8",
    "Memory free 3072 MB",
    "System      Linux 6.1.0-18-amd64",
    "Machine     x86_64",
    "Terminal    xterm-256color",
};

// Ctrl+F1 with MAVO.EXE installed, answering with the given lines.
struct InfoHarness : ZentrelHarness {
  explicit InfoHarness(std::vector<std::string> lines = kMavoLines, bool mouse = true) {
    std::ofstream(drives.install() / "MAVO.EXE") << "";
    std::string report;
    for (const std::string& line : lines) report += line + "\r\n";
    runner.SetStandIn("MAVO.EXE", [report](const ProgramLaunch&, OutputSink& out, OutputSink&) {
      out.Write(report);
      return 0;
    });
    // Sets whether the backend reports a mouse, which decides YES or NO on row 16.
    backend.SetHasMouse(mouse);
    drives.FixTimes();
    backend.Idle(6).Extended(scan::CtrlF1);
  }
};

TEST(SystemInfo, TheBoxAsItLooks) {
  InfoHarness h;
  h.Run();
  EXPECT_EQ(h.TextAt(4, 36, 11), "Information");
  EXPECT_EQ(h.TextAt(6, 29, 22), "Quorv DOS Version 6.22");
  EXPECT_EQ(h.TextAt(7, 29, 18), "Memory (MB) 16384 ");
  EXPECT_EQ(h.TextAt(8, 29, 9), "Drive C: ");
  EXPECT_EQ(h.TextAt(9, 28, 21), " 25 % free disk space");
  EXPECT_EQ(h.TextAt(10, 29, 26), "Disk bytes      20,480,000");
  EXPECT_EQ(h.TextAt(15, 29, 26), "Bytes per sector       512");
  EXPECT_EQ(h.TextAt(16, 29, 23), "Mouse available     YES");
  for (int row = 17; row <= 22; ++row)
    EXPECT_EQ(h.TextAt(row, 29, 36),
              kMavoLines[row - 11] + std::string(36 - kMavoLines[row - 11].size(), ' '));
  EXPECT_EQ(h.TextAt(24, 30, 23), " Press ESC to continue ");
  EXPECT_EQ(h.At(24, 30).fg, h.z.s.PromptColor);
  EXPECT_EQ(h.At(4, 36).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.runner.records().back().CommandText(), "C:\\QUORV\\MAVO.EXE");
  EXPECT_FALSE(fs::exists(h.drives.install() / "INFOFILE.DAT"));
  // The tail of the install directory's changing date shows right of the box.
  static const std::regex kDateTail("\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d");
  ExpectGolden("system-info.txt", std::regex_replace(h.ScreenText(), kDateTail, "#-##-#### ##:##"));
}

TEST(SystemInfo, WithoutAMouseTheRowSaysNoAndOnlyEscCloses) {
  InfoHarness open(kMavoLines, false);
  // Without a mouse, 'x' leaves the box open, while Esc in the second run closes it and removes
  // the mouse row.
  open.backend.Idle(1).Key('x').Idle(1);
  open.Run();
  EXPECT_EQ(open.TextAt(16, 29, 23), "Mouse available     NO ");
  EXPECT_EQ(open.TextAt(24, 30, 23), " Press ESC to continue ");

  InfoHarness closed(kMavoLines, false);
  closed.backend.Idle(1).Key(27).Idle(1);
  closed.Run();
  EXPECT_EQ(closed.Row(16).find("Mouse available"), std::string::npos);
}

// A leading "Microsoft" and "(R)" marks are dropped, "Ver." becomes "Version", and trailing spaces
// go.
TEST(SystemInfo, VersionLines) {
  EXPECT_EQ(VersionText("MS-DOS Version 6.22"), "MS-DOS Version 6.22");
  EXPECT_EQ(VersionText("Quorv DOS Version 6.22"), "Quorv DOS Version 6.22");  // 22
  EXPECT_EQ(VersionText("MS-DOS Version 5.00 Revision A"), "MS-DOS Version on A");
  EXPECT_EQ(VersionText("Microsoft MS-DOS Ver. 5.00    "), "MS-DOS Version 5.00");
  EXPECT_EQ(VersionText("Microsoft(R) MS-DOS(R) Version 6.22"), "MS-DOS Version 6.22");
}

TEST(SystemInfo, ShortOrDamagedReportsKeepWhatWasWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    // A row counts as written when any of its 37 cells from column 28 is not blank.
    std::vector<int> rowsWritten;  // of rows 7 and 9 to 22
  };
  std::vector<std::string> zeroTotal = kMavoLines;
  zeroTotal[0] = "Total clusters      0";
  std::vector<std::string> shortItem = kMavoLines;
  shortItem[2] = "Sectors";
  const Case cases[] = {
      {"two lines", {kMavoLines[0], kMavoLines[1]}, {12, 13}},
      {"a short third line", shortItem, {12, 13}},
      {"a total of 0 clusters", zeroTotal, {7, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    InfoHarness h(c.lines);
    h.Run();
    EXPECT_EQ(h.TextAt(4, 36, 11), "Information") << c.what;
    EXPECT_EQ(h.TextAt(24, 30, 23), " Press ESC to continue ") << c.what;
    // Row 6 stays blank in every damaged case.
    EXPECT_EQ(h.TextAt(6, 20, 45), std::string(45, ' ')) << c.what;
    for (int row : {7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22}) {
      const bool written =
          std::find(c.rowsWritten.begin(), c.rowsWritten.end(), row) != c.rowsWritten.end();
      EXPECT_EQ(h.TextAt(row, 28, 37) != std::string(37, ' '), written) << c.what << " " << row;
    }
    EXPECT_FALSE(fs::exists(h.drives.install() / "INFOFILE.DAT")) << c.what;
  }
}

TEST(SystemInfo, AMissingCompanionLeavesTheTitleAndThePrompt) {
  InfoHarness h;
  fs::remove(h.drives.install() / "MAVO.EXE");
  h.Run();
  EXPECT_EQ(h.TextAt(4, 36, 11), "Information");
  EXPECT_EQ(h.TextAt(24, 30, 23), " Press ESC to continue ");
  EXPECT_EQ(h.Row(16).find("Mouse available"), std::string::npos);
  // Row 6 must not keep the not-found message once the box is drawn.
  EXPECT_EQ(h.Row(6).find("MAVO.EXE file not found!"), std::string::npos) << "cleared by row 6";
}

TEST(SystemInfo, TheRealCompanionsLinesFitTheBox) {
  ZentrelHarness h;
  std::ofstream(h.drives.install() / "MAVO.EXE") << "";
  h.backend.Idle(6).Extended(scan::CtrlF1);
  h.Run();
  EXPECT_EQ(h.TextAt(16, 29, 23), "Mouse available     YES");
  EXPECT_EQ(h.TextAt(17, 29, 9), "Processor");
  EXPECT_EQ(h.TextAt(22, 29, 8), "Terminal");
  EXPECT_EQ(h.TextAt(7, 29, 11), "Memory (MB)");
  // Column 65 holds the double border on rows 3 to 23, so no line from the real report runs past
  // the box.
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(h.TextAt(row, 65, 1), "\u2551") << row;
}

}  // namespace
}  // namespace quorv::zentrel::testing
