#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/InputEvent.h"
#include "tests/PrinterScript.h"
#include "tests/TempDir.h"
#include "tests/zentrel/ViewerKit.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/viewer/PrintFile.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
using quorv::testing::PrinterScripts;

// The printer setting of one test, QUORV_PRINTER, put back afterwards.
class PrinterSettingForTest {
 public:
  // Keeps any earlier value for the destructor, then overwrites the variable.
  explicit PrinterSettingForTest(const std::string& setting) {
    if (const char* old = std::getenv("QUORV_PRINTER")) old_ = old;
    setenv("QUORV_PRINTER", setting.c_str(), 1);
  }
  // A variable that was unset before is removed again rather than left empty.
  ~PrinterSettingForTest() {
    if (old_) {
      setenv("QUORV_PRINTER", old_->c_str(), 1);
    } else {
      unsetenv("QUORV_PRINTER");
    }
  }

 private:
  std::optional<std::string> old_;
};

// Reads in binary so CR LF pairs stay; a file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// C:\ holds QUORV (entry 1) and LIST.TXT (entry 2), on which the bar stands;
// the printer writes to a file of the test.
struct PrintHarness : ZentrelHarness {
  // printed is declared before printer, so it is built first and can feed the default setting. An
  // empty setting means a file printer writing PRINTED.TXT in the install directory.
  explicit PrintHarness(const std::string& contents, const std::string& setting = "")
      : printed(drives.install() / "PRINTED.TXT"),
        printer(setting.empty() ? "file:" + printed.string() : setting) {
    drives.File("LIST.TXT", contents);
    // Down puts the bar on LIST.TXT, then Alt+F1 and T bring it into the viewer.
    backend.Idle(6).Extended(scan::Down).Extended(scan::AltF1).Key('T');
  }
  fs::path printed;
  PrinterSettingForTest printer;
};

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(PrintFile, PrintsTheWholeFileWithTabsAsBlanksThenLeavesTheViewer) {
  // The literal is split after \x07 so that the b and e of "bell" are not read as more hex digits
  // of the escape. The tab and this code each print as one blank.
  PrintHarness h(
      "first\tsecond\r\n\ttab\x07"
      "bell\r\n" +
      Lines(3, 40));
  // The two spaces move through the viewer before F1, yet the whole file is printed.
  h.backend.Key(' ').Key(' ').Extended(scan::F1).Idle(3);
  // While printing, the status row says so and the viewed text stays.
  ASSERT_TRUE(RunWithPauseBefore(h, Next::LeaveViewer, [&] {
    EXPECT_EQ(h.TextAt(25, 1, 56), "Printing" + std::string(48, ' '));
    EXPECT_EQ(h.At(25, 1).fg, 14);
    EXPECT_EQ(h.TextAt(1, 1, 12), "first second");
    EXPECT_EQ(Read(h.printed), "first second\r\n tab bell\r\n" + Lines(3, 40));
  }));
  EXPECT_EQ(h.z.s.ViewerActive, 0);
  EXPECT_EQ(h.TextAt(4, 1, 5), "\u25c4DIR\u25ba");  // the panes are back
}

TEST(PrintFile, F1AtTheEndPrintsFromTheFirstLineAgain) {
  PrintHarness h(Lines(1, 3));
  h.backend.Idle(1).Extended(scan::F1).Idle(3);
  h.Run();
  EXPECT_EQ(Read(h.printed), Lines(1, 3));
  EXPECT_EQ(h.z.s.ViewerActive, 0);
}

TEST(PrintFile, AnEmptyFilePrintsNothingAndEscStopsBeforeTheFirstLine) {
  PrintHarness empty("");
  empty.backend.Idle(1).Extended(scan::F1).Idle(3);
  empty.Run();
  EXPECT_EQ(Read(empty.printed), "");
  EXPECT_EQ(empty.z.s.ViewerActive, 0);

  PrintHarness stopped(Lines(1, 30));
  // Esc waiting when printing starts: the first look at the keys finds it.
  const double at = stopped.backend.LastTime() + 1;
  stopped.backend.At(at, KeyEvent{0, scan::F1}).At(at, KeyEvent{27, 0}).Idle(3);
  stopped.Run();
  EXPECT_EQ(Read(stopped.printed), "");
  EXPECT_EQ(stopped.TextAt(4, 1, 5), "\u25c4DIR\u25ba");
}

TEST(PrintFile, PrinterFailureLineForEveryErrorNumber) {
  struct Case {
    int number;
    std::string text;
  };
  // 53 and 61 get the bare "Error " with no reason text.
  const Case cases[] = {
      {27, "Error > Out of paper "},
      {68, "Error > Device unavailable "},
      {24, "Error > Device timeout "},
      {57, "Error > Device I/O error "},
      {25, "Error > Device fault "},
      {71, "Error > Disk not ready "},
      {53, "Error "},
      {61, "Error "},
  };
  for (const Case& c : cases) {
    ZentrelHarness h;
    // PrinterError runs here without the viewer being opened, so the flag is set by hand to see it
    // cleared.
    h.z.s.ViewerActive = true;
    h.backend.Idle(10);  // lets the 4-second wait pass
    EXPECT_EQ(PrinterError(h.z, c.number), Next::LeaveViewer) << c.number;
    const Page& page = h.screen.page(0);
    std::string row;
    for (int column = 1; column <= 56; ++column) {
      row += static_cast<char>(page.at(25, column).ch);
      EXPECT_EQ(page.at(25, column).fg, 4) << c.number;
      EXPECT_EQ(page.at(25, column).bg, 0) << c.number;
    }
    EXPECT_EQ(row, c.text + std::string(56 - c.text.size(), ' ')) << c.number;
    EXPECT_EQ(h.z.s.ViewerActive, 0);
    // Of the ten idle seconds, exactly four pass in the error wait.
    EXPECT_EQ(h.backend.Monotonic(), 4.0) << c.number;
  }
}

TEST(PrintFile, RealPrinterFailuresEndPrintingAndTheViewer) {
  struct Case {
    std::string setting;
    std::string text;
  };
  // Writing to /dev/full fails for lack of space and reads as out of paper. A command exiting with
  // false's nonzero status is a fault. "none" and an unknown setting give an unavailable device.
  const Case cases[] = {
      {"none", "Error > Device unavailable "},
      {"file:/dev/full", "Error > Out of paper "},
      {"command:false", "Error > Device fault "},
      {"printer of the fourth kind", "Error > Device unavailable "},
  };
  for (const Case& c : cases) {
    PrintHarness h(Lines(1, 5), c.setting);
    h.backend.Idle(1).Extended(scan::F1).Idle(1);
    h.Run();  // the script ends during the 4-second wait
    EXPECT_EQ(h.TextAt(25, 1, 56), c.text + std::string(56 - c.text.size(), ' ')) << c.setting;
    EXPECT_EQ(h.At(25, 1).fg, 4) << c.setting;

    // A second run with five idle seconds gets past the four-second wait and back to the panes,
    // leaving ReportError as the handler.
    PrintHarness after(Lines(1, 5), c.setting);
    after.backend.Idle(1).Extended(scan::F1).Idle(5);
    after.Run();
    EXPECT_EQ(after.TextAt(4, 1, 5), "\u25c4DIR\u25ba") << c.setting;
    EXPECT_EQ(after.z.handler, Handler::ReportError) << c.setting;
  }
}

TEST(PrintFile, APrinterCommandThatTakesNoInputNeverHoldsTheProgram) {
  // Left alone: after the command's 30 seconds the failure shows as a printer
  // error, never as a finished print.
  {
    const PrinterScripts stuck;
    PrintHarness h(Lines(1, 5), "command:" + stuck.Make("stuck", PrinterScripts::kStuck).string());
    h.backend.Idle(1).Extended(scan::F1).Idle(40);
    // F1's time is the last queued moment less the forty idle seconds.
    const double f1 = h.backend.LastTime() - 40;
    ASSERT_TRUE(RunWithPauseBefore(h, Next::LeaveViewer, [&] {
      EXPECT_EQ(h.TextAt(25, 1, 56), "Error > Device timeout " + std::string(33, ' '));
      EXPECT_EQ(h.At(25, 1).fg, 4);
      // The error shows after the command's 30 seconds plus the 4-second wait, within 0.3 s; 1e-9
      // absorbs rounding in the sum.
      EXPECT_GE(h.backend.Monotonic(), f1 + 30 + 4 - 1e-9);
      EXPECT_LT(h.backend.Monotonic(), f1 + 30 + 4 + 0.3);
    }));
    EXPECT_TRUE(stuck.AllEnded());
    EXPECT_EQ(h.z.s.ViewerActive, 0);
  }
  // Esc at any moment of the wait: back to the panes at once, nothing reported.
  for (const double esc : {0.5, 5.0}) {
    const PrinterScripts stuck;
    PrintHarness h(Lines(1, 5), "command:" + stuck.Make("stuck", PrinterScripts::kStuck).string());
    h.backend.Idle(1).Extended(scan::F1).Idle(esc).Key(27).Idle(10);
    const double escAt = h.backend.LastTime() - 10;
    ASSERT_TRUE(RunWithPauseBefore(h, Next::LeaveViewer, [&] {
      EXPECT_GE(h.backend.Monotonic(), escAt - 1e-9) << esc;
      EXPECT_LT(h.backend.Monotonic(), escAt + 0.2) << esc;
      // No error replaced the status text, so the printing line is still up when the viewer is
      // left.
      EXPECT_EQ(h.TextAt(25, 1, 8), "Printing") << esc;
    }));
    EXPECT_TRUE(stuck.AllEnded()) << esc;
    EXPECT_EQ(h.z.s.ViewerActive, 0);
    EXPECT_EQ(h.TextAt(4, 1, 5), "\u25c4DIR\u25ba");
  }
}

TEST(PrintFile, APrinterCommandThatReadsGetsTheWholeFile) {
  TempDir dir{"zentrel-printer"};
  const fs::path out = dir.path() / "out.txt";
  // 500 lines come to 4,892 bytes (9 lines of 8 bytes, 90 of 9 and 401 of 10), and tee copies all
  // it reads into out.txt.
  PrintHarness h(Lines(1, 500), "command:tee " + out.string());
  h.backend.Idle(1).Extended(scan::F1).Idle(5);
  h.Run();
  EXPECT_EQ(Read(out), Lines(1, 500));
  EXPECT_EQ(h.TextAt(4, 1, 5), "\u25c4DIR\u25ba");
}

TEST(PrintFile, AFileGoneBeforeF1IsAFailureOnTheStatusRow) {
  PrintHarness h(Lines(1, 3));
  h.backend.Idle(1).Extended(scan::F1).Idle(1);
  ASSERT_TRUE(
      RunWithPauseBefore(h, Next::PrintFile, [&] { fs::remove(h.drives.c() / "LIST.TXT"); }));
  // The bare error text, padded with a blank, appears in red, and the printer's file was never
  // created.
  EXPECT_EQ(h.TextAt(25, 1, 7), "Error  ");
  EXPECT_EQ(h.At(25, 1).fg, 4);
  EXPECT_FALSE(fs::exists(h.printed));
}

}  // namespace
}  // namespace quorv::zentrel::testing
