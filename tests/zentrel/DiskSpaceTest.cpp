/*
 * Tests the disk-space figures and the box that shows them. PictureText fills a numeric picture,
 * ComputeDiskResults derives the share free and the byte counts from cluster counts, ReportCount
 * reads a number from a report line, and ItemReader splits a file into comma-cut items. The box
 * tests open it with T on a SpaceHarness, which can make QUELMA.EXE print a chosen report. They
 * then read screen cells, the launched command line and the install directory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/InputEvent.h"
#include "platform/command/OutputSink.h"
#include "platform/dos/DosError.h"
#include "tests/TestMounts.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/info/DiskFigures.h"
#include "zentrel/info/Picture.h"
#include "zentrel/shell/NumberItem.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

TEST(DiskFigures, Pictures) {
  struct Case {
    long long value;
    const char* picture;
    const char* text;
  };
  const Case cases[] = {
      {20480000, "#,###,###,###", "   20,480,000"},
      {5120000, "#,###,###,###", "    5,120,000"},
      {2147450880, "#,###,###,###", "2,147,450,880"},
      {10000, "#,###,###", "   10,000"},
      {2500, "###,###", "  2,500"},
      {4, "##,###", "     4"},
      {512, "###,###", "    512"},
      {0, "###,###", "      0"},
      {65535, "###,###", " 65,535"},
      {999999, "###,###", "999,999"},
      {1000000, "###,###", "%1,000,000"},
      {123456, "##,###", "%123,456"},
      {-5, "##,###", "    -5"},
      {-65536, "#,###,###,###", "      -65,536"},
      {-123456, "###,###", "%-123,456"},
      {-2147483648LL, "#,###,###,###", "%-2,147,483,648"},
      {1234, "####", "1234"},
  };
  // Numbers are right-aligned to the picture's width, with commas between groups of three. When
  // the digits and sign do not fit, the whole number is written after a %, so 1000000 in ###,###
  // gives %1,000,000.
  for (const Case& c : cases) EXPECT_EQ(PictureText(c.value, c.picture), c.text) << c.value;
  // NumberItem puts a space before a non-negative number, none before a minus sign, and one space
  // after, down to the smallest 64-bit value.
  EXPECT_EQ(NumberItem(42), " 42 ");
  EXPECT_EQ(NumberItem(-7), "-7 ");
  EXPECT_EQ(NumberItem(0), " 0 ");
  EXPECT_EQ(NumberItem(-9223372036854775807LL - 1), "-9223372036854775808 ");
}

TEST(DiskFigures, PercentageRoundsHalvesToEvenAndBytesKeepTheLow32Bits) {
  struct Case {
    std::int32_t total, free, sectors, bytes;
    std::int32_t percent, diskBytes, bytesFree;
  };
  // 10000 clusters of 4 sectors of 512 bytes make 20,480,000 bytes, and 2500 free is 25 %. In the
  // last row, 65535 × 128 × 512 = 4,294,901,760 exceeds 32 bits and wraps to -65,536, while its
  // one free cluster is 65,536 bytes.
  const Case cases[] = {
      {10000, 2500, 4, 512, 25, 20480000, 5120000},
      {3, 1, 1, 512, 33, 1536, 512},   // 33.33
      {8, 1, 1, 512, 12, 4096, 512},   // 12.5, half to even
      {8, 3, 1, 512, 38, 4096, 1536},  // 37.5, half to even
      {8, 5, 1, 512, 62, 4096, 2560},  // 62.5
      {65535, 65535, 64, 512, 100, 2147450880, 2147450880},
      {65535, 1, 128, 512, 0, -65536, 65536},  // 4,294,901,760 wraps
  };
  for (const Case& c : cases) {
    const DiskResults r = ComputeDiskResults({c.total, c.free, c.sectors, c.bytes});
    EXPECT_EQ(r.percentFree, c.percent) << c.total << " " << c.free;
    EXPECT_EQ(r.diskBytes, c.diskBytes) << c.total;
    EXPECT_EQ(r.bytesFree, c.bytesFree) << c.free;
  }
  // A total of zero clusters throws DosError instead of dividing by zero.
  EXPECT_THROW(ComputeDiskResults({0, 0, 4, 512}), DosError);
}

TEST(DiskFigures, ReportLinesFromTheTwentiethCharacter) {
  struct Case {
    const char* line;
    std::int32_t value;
  };
  // The count starts at the 20th character. Spaces inside it are skipped, a fraction rounds half
  // to even (2.5 to 2, 3.5 to 4), reading stops at the first other character, and no digits give
  // 0.
  const Case cases[] = {
      {"Total clusters      10000", 10000},
      {"Total clusters      ", 0},
      {"Total clusters     ", 0},  // exactly 19 characters
      {"Total clusters      1 000", 1000},
      {"Total clusters      2.5", 2},
      {"Total clusters      3.5", 4},
      {"Total clusters      -7", -7},
      {"Total clusters      12abc", 12},
      {"Total clusters      abc", 0},
      {"Total clusters      2147483647", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportCount(c.line), c.value) << c.line;
  // A line shorter than 19 characters, an empty line or a count beyond 32 bits throws DosError.
  for (const char* bad : {"Total clusters    ", "", "Total clusters      99999999999"})
    EXPECT_THROW(ReportCount(bad), DosError) << bad;
}

TEST(DiskFigures, ItemsAreLinesCutAtCommas) {
  ZentrelHarness h;
  h.drives.File("ITEMS.TXT", "  a,b\r\n\"q,r\" x,s\r\n\r\nlast line \r\n");
  h.link.OpenInput("C:\\ITEMS.TXT");
  ItemReader items(h.link);
  // Leading spaces are dropped, a quoted item keeps its comma, text after the closing quote up to
  // the next comma is dropped, a blank line gives one empty item and trailing spaces stay.
  for (const char* expected : {"a", "b", "q,r", "s", "", "last line "})
    EXPECT_EQ(items.Next(), expected);
  try {
    items.Next();
    ADD_FAILURE() << "read past the end";
  } catch (const DosError& e) {
    // Reading past the last item throws DosError rather than returning an empty item.
    EXPECT_EQ(e.number, 62);
  }
}

// C:\ shown in both panes' drive; "T" opens the box for the active pane's drive.
struct SpaceHarness : ZentrelHarness {
  SpaceHarness() {
    drives.FixTimes();
    backend.Idle(6);
  }
  // QUELMA answers with this report instead of the disk's figures.
  SpaceHarness& Report(std::string report) {
    // Every later launch of QUELMA.EXE writes the report to its first sink and returns 0; the
    // lambda holds its own copy of report, so the text outlives this call.
    runner.SetStandIn("QUELMA.EXE", [report](const ProgramLaunch&, OutputSink& out, OutputSink&) {
      out.Write(report);
      return 0;
    });
    return *this;
  }
  SpaceHarness& Keys(std::string_view keys) {
    backend.Type(keys);
    return *this;
  }
};

// Each label is padded to 20 characters, so every number starts at the 20th character, where
// ReportCount reads it.
std::string QuelmaReport(int total, int free, int sectors, int bytes) {
  return "Total clusters      " + std::to_string(total) + "\r\nAvailable clusters  " +
         std::to_string(free) + "\r\nSectors per cluster " + std::to_string(sectors) +
         "\r\nBytes per sector    " + std::to_string(bytes) + "\r\nDisk space free     0\r\n";
}

std::string MainScreen() {
  SpaceHarness h;
  h.Run();
  return h.ScreenText();
}

TEST(DiskSpace, TheBoxAsItLooks) {
  SpaceHarness h;
  h.Report(QuelmaReport(10000, 2500, 4, 512)).Keys("t");
  h.Run();
  // Each figure ends at column 54, the last of the 26 cells read from column 29; the box runs
  // QUELMA.EXE with the drive letter and leaves no INFOFILE.DAT behind.
  EXPECT_EQ(h.TextAt(7, 32, 21), "Disk space, drive C: ");
  EXPECT_EQ(h.TextAt(9, 28, 21), " 25 % free disk space");
  EXPECT_EQ(h.TextAt(10, 29, 26), "Disk bytes      20,480,000");
  EXPECT_EQ(h.TextAt(11, 29, 26), "Bytes free       5,120,000");
  EXPECT_EQ(h.TextAt(12, 29, 26), "Total clusters      10,000");
  EXPECT_EQ(h.TextAt(13, 29, 26), "Clusters free        2,500");
  EXPECT_EQ(h.TextAt(14, 29, 26), "Sectors per cluster      4");
  EXPECT_EQ(h.TextAt(15, 29, 26), "Bytes per sector       512");
  for (int row = 10; row <= 15; ++row) {
    EXPECT_NE(h.At(row, 54).ch, ' ') << "figures end in column 54, row " << row;
    EXPECT_EQ(h.At(row, 55).ch, ' ') << row;
  }
  EXPECT_EQ(h.TextAt(17, 30, 23), " Press ESC to continue ");
  EXPECT_EQ(h.At(17, 30).fg, h.z.s.PromptColor);
  EXPECT_EQ(h.At(12, 29).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(12, 29).bg, 1);
  EXPECT_EQ(h.runner.records().back().CommandText(), "C:\\QUORV\\QUELMA.EXE C");
  EXPECT_FALSE(fs::exists(h.drives.install() / "INFOFILE.DAT"));
  ExpectGolden("disk-space.txt", h.ScreenText());
}

TEST(DiskSpace, EscOrTheLeftButtonCloseTheBoxOverAnUnchangedScreen) {
  const std::string main = MainScreen();
  SpaceHarness esc;
  esc.Keys("T").backend.Idle(1).Key(27).Idle(1);
  esc.Run();
  EXPECT_EQ(esc.ScreenText(), main);

  SpaceHarness click;
  // A left press and release, here at column 70 on row 3, closes the box just as Esc does.
  click.Keys("T").backend.Idle(1).Mouse(70, 3, kLeftButton).Mouse(70, 3, 0).Idle(1);
  click.Run();
  EXPECT_EQ(click.ScreenText(), main);

  // Other keys and the right button leave it open.
  SpaceHarness other;
  other.Keys("T").backend.Idle(1).Key('x').Mouse(70, 3, kRightButton).Idle(1);
  other.Run();
  EXPECT_EQ(other.TextAt(17, 30, 23), " Press ESC to continue ");
}

TEST(DiskSpace, TheRealReportOfTheDrive) {
  SpaceHarness h;
  h.Keys("t");
  h.Run();
  const dos::DiskGeometry disk = h.dos.DiskFree('C');
  // With no report set, the installed QUELMA.EXE runs, so its figures are compared with DiskFree
  // for the same drive; 17 + 9 and 19 + 7 characters fill the 26 cells.
  EXPECT_EQ(h.TextAt(12, 29, 26),
            "Total clusters   " + PictureText(disk.totalClusters, "#,###,###"));
  EXPECT_EQ(h.TextAt(15, 29, 26),
            "Bytes per sector   " + PictureText(disk.bytesPerSector, "###,###"));
  EXPECT_NE(h.Row(9).find("% free disk space"), std::string::npos);
}

// Drive C: on a disk of 4 GiB with 1 GiB used, too large for the counts: both
// boxes that show disk figures tell its true share free, not 100 %.
TEST(DiskSpace, ALargeDiskShowsItsTrueShareFreeInBothBoxes) {
  for (const bool systemInfo : {false, true}) {
    SCOPED_TRACE(systemInfo ? "system information" : "disk space");
    SpaceHarness h;
    const TmpfsMount disk(h.drives.c(), "4g");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    // Reserving 1 GiB in the 4 GiB mount leaves 3 GiB free, so the expected figures are known;
    // Ctrl+F1 and T must both show them.
    const int fd = open((h.drives.c() / "USED.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_EQ(posix_fallocate(fd, 0, off_t{1} << 30), 0);
    close(fd);
    std::ofstream(h.drives.install() / "MAVO.EXE") << "";
    if (systemInfo) {
      h.backend.Extended(scan::CtrlF1);
    } else {
      h.Keys("t");
    }
    h.Run();
    // 98,304 of 131,072 clusters of 32 KiB free, scaled to 65,535 in all.
    EXPECT_EQ(h.TextAt(9, 28, 21), " 75 % free disk space");
    // With clusters of 32,768 bytes, 65,535 × 32,768 = 2,147,450,880 and 49,151 × 32,768 =
    // 1,610,579,968, and 49,151 of 65,535 is 75 %.
    EXPECT_EQ(h.TextAt(10, 29, 26), "Disk bytes   2,147,450,880");
    EXPECT_EQ(h.TextAt(11, 29, 26), "Bytes free   1,610,579,968");
    EXPECT_EQ(h.TextAt(12, 29, 26), "Total clusters      65,535");
    EXPECT_EQ(h.TextAt(13, 29, 26), "Clusters free       49,151");
  }
}

TEST(DiskSpace, ShortEmptyOrZeroReportsKeepWhatWasWritten) {
  struct Case {
    const char* what;
    std::string report;
    std::vector<int> rowsWritten;  // of rows 9 to 15
  };
  // The two-line report is cut at 48 characters, just before the final \n, so only rows 12 and 13
  // get figures. With 0 clusters the share free cannot be computed, so rows 9 to 11 stay blank. A
  // first line of exactly 19 characters counts as 0.
  const Case cases[] = {
      {"empty", "", {}},
      {"first line shorter than 19 characters", "Total clusters\r\n", {}},
      {"two lines", QuelmaReport(100, 50, 4, 512).substr(0, 48), {12, 13}},
      {"total of 0 clusters", QuelmaReport(0, 0, 4, 512), {12, 13, 14, 15}},
      {"first line of exactly 19 characters",
       "Total clusters     \r\nAvailable clusters  1\r\n",
       {12, 13}},
  };
  for (const Case& c : cases) {
    SpaceHarness h;
    h.Report(c.report).Keys("t");
    h.Run();
    EXPECT_EQ(h.TextAt(7, 32, 21), "Disk space, drive C: ") << c.what;
    EXPECT_EQ(h.TextAt(17, 30, 23), " Press ESC to continue ") << c.what;
    for (int row = 9; row <= 15; ++row) {
      const bool written =
          std::find(c.rowsWritten.begin(), c.rowsWritten.end(), row) != c.rowsWritten.end();
      // A row counts as written when any of its 30 cells from column 28 is not a space.
      EXPECT_EQ(h.TextAt(row, 28, 30) != std::string(30, ' '), written) << c.what << " row " << row;
    }
    if (c.what == std::string("first line of exactly 19 characters")) {
      EXPECT_EQ(h.TextAt(12, 29, 26), "Total clusters           0");
    }
    EXPECT_FALSE(fs::exists(h.drives.install() / "INFOFILE.DAT")) << c.what;
  }
}

TEST(DiskSpace, AMissingReporterIsNamedForSixSecondsAndAKeyThenIsNotAnAnswer) {
  SpaceHarness h;
  // Without QUELMA.EXE the box names the file and shows a wait message, and three idle steps are
  // too few to outlast it.
  fs::remove(h.drives.install() / "QUELMA.EXE");
  h.Keys("T").backend.Idle(3);
  h.Run();  // the script ends while the message is up
  EXPECT_EQ(h.TextAt(6, 29, 27), "QUELMA.EXE file not found! ");
  EXPECT_EQ(h.TextAt(7, 32, 22), "One moment please ... ");

  SpaceHarness later;
  fs::remove(later.drives.install() / "QUELMA.EXE");
  // Esc during the six seconds only ends the wait; the box stays open.
  later.Keys("T").backend.Idle(1).Key(27).Idle(1);
  later.Run();
  EXPECT_EQ(later.TextAt(6, 29, 27), "QUELMA.EXE file not found! ");
  EXPECT_EQ(later.TextAt(7, 32, 21), "Disk space, drive C: ");
  EXPECT_EQ(later.TextAt(17, 30, 23), " Press ESC to continue ");
  // After the wait the box opens with its frame and prompt but no figures, since no report was
  // read.
  EXPECT_EQ(later.TextAt(12, 29, 20), std::string(20, ' '));
  EXPECT_LT(later.backend.Monotonic(), 6 + 3.5);  // the key ended the wait early
}

}  // namespace
}  // namespace quorv::zentrel::testing
