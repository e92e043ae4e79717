#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <new>

#include "companions/zr/ZrListing.h"
#include "platform/InputEvent.h"
#include "platform/command/OutputSink.h"
#include "tests/zentrel/StepRunner.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/shell/ErrorReport.h"

namespace quorv::zentrel::testing {
namespace {

TEST(ErrorReport, EveryMessageFitsInsideTheBox) {
  const int numbers[] = {7, 14, 24, 25, 27, 52, 53, 57, 58, 61, 64, 68, 70, 71, 72, 74, 75, 76, 81};
  for (int n : numbers) {
    const std::string_view text = ErrorMessage(n);
    ASSERT_FALSE(text.empty()) << n;
    // The interior runs from column 24 to 56.
    EXPECT_GE(ErrorMessageColumn(n), 24) << n;
    EXPECT_LE(ErrorMessageColumn(n) + static_cast<int>(text.size()) - 1, 56) << n;
  }
  EXPECT_EQ(ErrorMessage(62), "");
  EXPECT_EQ(ErrorMessage(5), "");
}

// Starts in C:\GONE\SUB; all of C:\GONE disappears before the panes are
// listed, so the probe of the right pane finds no path (a vanished last part
// alone would only match nothing and show an empty pane).
struct VanishedStartDirectory : ZentrelHarness {
  VanishedStartDirectory() {
    drives.Dir("GONE/SUB");
    dos.ChangeDirectory("C:\\GONE\\SUB");
    std::filesystem::remove_all(drives.c() / "GONE");
  }
};

TEST(ErrorReport, AVanishedDirectoryOnlyEmptiesItsPane) {
  ZentrelHarness h;
  h.drives.Dir("GONE");
  h.dos.ChangeDirectory("C:\\GONE");
  std::filesystem::remove(h.drives.c() / "GONE");
  h.backend.Idle(6);
  h.Run();
  EXPECT_EQ(h.TextAt(23, 42, 9), "0 File(s)");
  EXPECT_EQ(h.TextAt(3, 42, 7), "C:\\GONE");
  EXPECT_EQ(h.Row(12).find("ERROR"), std::string::npos);
}

// An empty pane's header is its path cut to the pane's 39 columns: in either
// pane, nothing of it runs on into the frame or the other pane.
TEST(ErrorReport, TheLongPathOfAnEmptyPaneStaysInItsPane) {
  const std::string gone = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\GONE1234";  // 47
  for (const int pane : {1, 2}) {
    ZentrelHarness h;
    h.drives.Dir("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD");
    const std::string frame = [] {
      ZentrelHarness plain;
      plain.backend.Idle(6);
      plain.Run();
      return plain.TextAt(3, 40, 2);
    }();
    // From the third listing on (F10 lists both panes again), the pane shows
    // a directory that is gone, below one that is there.
    int listings = 0;
    h.runner.SetStandIn("ZR.EXE", [&](const ProgramLaunch& launch, OutputSink& out, OutputSink&) {
      out.Write(zr::Listing(h.dos, launch.arguments.empty() ? "*.*" : launch.arguments[0]));
      if (++listings == 2) (pane == 1 ? h.z.s.LeftPath : h.z.s.RightPath) = gone;
      return 0;
    });
    h.backend.Idle(6).Key(178).Idle(1);  // F10
    h.Run();
    const int column = pane == 1 ? 1 : 42;
    EXPECT_EQ(h.TextAt(23, column, 9), "0 File(s)") << pane;
    EXPECT_EQ(h.TextAt(3, column, 39), gone.substr(0, 39)) << pane;
    EXPECT_EQ(h.TextAt(3, 40, 2), frame) << pane << "\n" << h.ScreenText();
    EXPECT_EQ(h.TextAt(4, pane == 1 ? 42 : 1, 5), "◄DIR►") << pane << "\n" << h.ScreenText();
  }
}

TEST(ErrorReport, AMissingPaneDirectoryShowsTheBoxThenItsDefault) {
  VanishedStartDirectory h;
  h.backend.Idle(6).Idle(1);  // the script ends while the box is up
  h.Run();
  EXPECT_EQ(h.TextAt(12, 38, 5), "ERROR");
  EXPECT_EQ(h.TextAt(14, 33, 16), " Path not found ");
  EXPECT_EQ(h.At(12, 38).fg, 14);
  EXPECT_EQ(h.At(12, 38).bg, 4);
  ExpectGolden("error-box.txt", h.ScreenText());
}

TEST(ErrorReport, AfterTheBoxTheFailedPaneFallsBackToItsDefault) {
  VanishedStartDirectory h;
  h.backend.Idle(6).Idle(6);
  h.Run();
  EXPECT_EQ(h.z.s.RightPath, "C:\\QUORV");
  EXPECT_EQ(h.Row(3).substr(h.Row(3).find("C:\\QUORV"), 8), "C:\\QUORV");
  EXPECT_EQ(h.Row(12).find("ERROR"), std::string::npos);
}

TEST(ErrorReport, KeysTypedWhileTheBoxIsUpAreLost) {
  VanishedStartDirectory h;
  h.backend.Idle(6).Idle(1).Extended(scan::Down).Extended(scan::Down).Extended(scan::Down);
  h.Run();
  EXPECT_EQ(h.z.s.CurIndex, 1);
  EXPECT_LT(h.backend.Monotonic(), 10.5);  // the first key ended the five seconds early
}

TEST(ErrorReport, AListerThatWritesNothingLeavesAnEmptyPaneWithoutABox) {
  ZentrelHarness h;
  h.runner.SetStandIn("ZR.EXE", [](const ProgramLaunch&, OutputSink&, OutputSink&) { return 0; });
  h.backend.Idle(6);
  h.Run();
  EXPECT_EQ(h.Row(23).substr(0, 9), "0 File(s)");
  EXPECT_EQ(h.Row(12).find("ERROR"), std::string::npos);
}

TEST(ErrorReport, UnusualListingFiles) {
  const struct {
    const char* what;
    std::string listing;
    int count;
    std::string summary;
  } cases[] = {
      {"one line: the summary alone", "Total 0\r\n", 0, "Total 0"},
      {"blank lines before the first entry", "   \r\n\r\nA.TXT\r\nB.TXT\r\nTotal 2\r\n", 2,
       "Total 2"},
      {"short lines that outnumber the slots",
       std::string(200, 'x').substr(0, 0) +
           [] {
             std::string text;
             for (int i = 0; i < 300; ++i) text += "F\r\n";
             return text + "T\r\n";
           }(),
       300, "T"},
      {"overlong lines are cut to the record", std::string(300, 'L') + "\r\nTotal 1\r\n", 1,
       "Total 1"},
      {"a last line without its end", "A.TXT\r\nTotal 1", 1, "Total 1"},
      // Lines end at CR, LF or CR LF, whatever the others use; a line of 300
      // characters ends where its end is, however far.
      {"line feeds alone", "A.TXT\nB.TXT\nC.TXT\nTotal 3\n", 3, "Total 3"},
      {"carriage returns alone", "A.TXT\rB.TXT\rTotal 2\r", 2, "Total 2"},
      {"mixed ends, LF CR making two", "A.TXT\n\rB.TXT\r\nC.TXT\rTotal 4\n", 4, "Total 4"},
      {"long lines with line feeds alone",
       std::string(300, 'L') + "\n" + std::string(300, 'M') + "\nTotal 2", 2, "Total 2"},
  };
  for (const auto& c : cases) {
    ZentrelHarness h;
    const std::string listing = c.listing;
    h.runner.SetStandIn("ZR.EXE", [listing](const ProgramLaunch&, OutputSink& out, OutputSink&) {
      out.Write(listing);
      return 0;
    });
    h.backend.Idle(6);
    h.Run();
    EXPECT_EQ(h.z.s.LeftCount, c.count) << c.what;
    EXPECT_EQ(h.z.s.LeftSummary.substr(0, c.summary.size()), c.summary) << c.what;
    EXPECT_EQ(h.Row(12).find("ERROR"), std::string::npos) << c.what;
  }
}

TEST(ErrorReport, AListingTooLargeToHoldIsReportedNotAllocated) {
  ZentrelHarness h;
  // A listing file of ten gigabytes (sparse): far more records than a pane holds.
  const std::filesystem::path listing = h.drives.install() / "DIRFILE.DAT";
  h.runner.SetStandIn("ZR.EXE", [listing](const ProgramLaunch&, OutputSink&, OutputSink&) {
    std::filesystem::resize_file(listing, 10L << 30);
    return 0;
  });
  h.backend.Idle(6).Idle(1);
  h.Run();
  EXPECT_EQ(h.TextAt(14, 29, 23), " Directories too large ");
}

// Memory that runs out inside a step (here the first screen update after a
// key) is reported as error 7 and the program
// goes on, in the tests' step runner as in the program itself.
TEST(ErrorReport, OutOfMemoryInAStepShowsItsBoxAndGoesOn) {
  ZentrelHarness h;
  h.drives.File("A.TXT");
  h.backend.Idle(6).Extended(scan::Down).Idle(6).Idle(1);
  StepRunner run(h, "");
  ASSERT_TRUE(run.RunUntilStep(Next::NextEntry));
  bool thrown = false;
  bool boxShown = false;
  h.backend.SetPresentWatcher([&](const Page& page) {
    if (!thrown) {
      thrown = true;
      throw std::bad_alloc();
    }
    if (RowText(page, 14).find(" Out of memory ") != std::string::npos) boxShown = true;
  });
  ASSERT_TRUE(run.RunUntilStep(Next::ErrorRecovery));
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(boxShown);
  EXPECT_TRUE(run.RunUntilStep(Next::MainLoop));
}

TEST(ErrorReport, RoutingOfExpectedFailures) {
  const struct {
    const char* what;
    bool probeActive;
    ErrorContext errorContext;
    int error;
    Next next;
  } cases[] = {
      {"nothing matches the pane's path", true, ErrorContext::None, 53, Next::ShowEmptyPane},
      {"nothing matches after a drive change", false, ErrorContext::PaneLoad, 53,
       Next::ShowEmptyPane},
      {"input past the end, whatever runs", false, ErrorContext::None, 62, Next::ShowEmptyPane},
      {"an empty copy destination", false, ErrorContext::CopyDestination, 53, Next::CopyAfterProbe},
      {"an empty move destination", false, ErrorContext::MoveDestination, 53, Next::MoveAfterProbe},
  };
  for (const auto& c : cases) {
    ZentrelHarness h;
    h.z.s.ProbeActive = c.probeActive;
    h.z.s.ErrorContext = c.errorContext;
    EXPECT_EQ(ReportError(h.z, c.error), c.next) << c.what;
  }
}

TEST(ErrorReport, AnUnknownNumberShowsOnlyTheWordError) {
  ZentrelHarness h;
  h.backend.Idle(1);
  EXPECT_THROW(ReportError(h.z, 5), ScriptEnded);
  h.console.Present();
  EXPECT_EQ(h.TextAt(12, 38, 5), "ERROR");
  EXPECT_EQ(h.TextAt(14, 24, 33), std::string(33, ' '));
}

TEST(ErrorReport, DiskFullWhileListingEndsTheProgramWithTheBoxShown) {
  ZentrelHarness h;
  h.z.s.ListingBusy = true;
  EXPECT_EQ(ReportError(h.z, 61), Next::Exit);
  h.console.Present();
  EXPECT_EQ(h.TextAt(14, 35, 11), " Disk full ");
}

TEST(ErrorReport, DiskNotReadyRelistsTheActivePaneFromItsDefault) {
  ZentrelHarness h;
  h.z.s.ActivePane = PaneSide::Right;
  h.z.s.RightPath = "A:\\";
  h.backend.Idle(6);
  EXPECT_EQ(ReportError(h.z, 71), Next::ErrorRecovery);
  EXPECT_TRUE(h.z.s.DiskNotReadySeen);
  EXPECT_EQ(ErrorRecovery(h.z), Next::ListPane);
  EXPECT_EQ(h.z.s.RightPath, "");
  EXPECT_EQ(h.z.s.LoadPane, PaneSide::Right);
  EXPECT_TRUE(h.z.s.LoadOnlyOne);
  // Until the next full refresh, any other error does the same.
  h.z.s.RightPath = "C:\\";
  h.backend.Idle(6);
  ReportError(h.z, 75);
  EXPECT_EQ(ErrorRecovery(h.z), Next::ListPane);
}

}  // namespace
}  // namespace quorv::zentrel::testing
