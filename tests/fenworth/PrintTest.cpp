/*
 * Checks what the program sends to its printer and how it reports a printer that fails. Printing
 * gives a Harness a file printer in a temporary directory; tests read that file back, split it on
 * CR LF with Lines, and compare it with golden files or expected item lines. Several targets must
 * show PRINTER NOT READY! on row 24 and then hand the end-of-screen loop back once a key or Esc
 * ends the wait: no setting, /dev/full, a file in a missing directory, a file size limit, and
 * commands that never read.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FenworthHarness.h"
#include "tests/PrinterScript.h"
#include "tests/TempDir.h"

namespace quorv::fenworth::testing {
namespace {

namespace fs = std::filesystem;
using quorv::testing::PrinterScripts;

constexpr int kMenuPage = 0;
constexpr int kScreenPage = 3;

// Only kind and file are set; the rest of the setting keeps its defaults.
PrinterSetting FilePrinter(const fs::path& file) {
  PrinterSetting setting;
  setting.kind = PrinterSetting::Kind::File;
  setting.file = file;
  return setting;
}

// Binary mode keeps CR LF pairs and form feeds byte for byte. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits on CR LF only, so a form feed stays at the end of its line. A remainder without CR LF
// becomes the last line, while text that ends in CR LF adds no empty line: "a\r\nb" and
// "a\r\nb\r\n" both give {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

// A harness printing to a file of its own.
struct Printing {
  // The printer setting is set in the body, after all members exist. file must stay declared after
  // dir, since it is built from dir.path().
  Printing() { h.ctx.printerSetting = FilePrinter(file); }
  std::string Printed() const { return ReadFile(file); }
  TempDir dir{"fenworth-print"};
  fs::path file = dir.path() / "printer.txt";
  Harness h;
};

// These are a blank line, the title, four item lines and a blank line. Entries print as typed,
// while each total is a number item and so ends in a blank.
const std::vector<std::string> kLoanItemLines = {
    "",
    "    LOAN",
    "    PURCHASE AMOUNT    $ 10000                       LOAN TOTALS",
    "    DOWN PAYMENT       $ 0                  36 PAYMENTS OF $ 322.67 ",
    "    MONTHS OF LOAN     # 36                 TOTAL INTEREST  $ 1616.18 ",
    "    INTEREST RATE      % 10                 TOTAL AMOUNT    $ 11616.18 ",
    "",
};

TEST(Printing, TheLoanPrintoutWithItsBalanceListIsByteExact) {
  Printing p;
  // ^2 here and P in other tests both start the print; y answers the balance question.
  p.h.Choose(0).Items({"10000", "", "36", "10"}).Keys("^2y");
  ASSERT_TRUE(p.h.Run());
  const std::string printed = p.Printed();
  ExpectGolden("loan_print.txt", printed);

  const std::vector<std::string> lines = Lines(printed);
  // The printout has 7 item lines, the list heading, and 36 balances four to a line in 9 lines.
  ASSERT_EQ(lines.size(), 7u + 1 + 9);
  for (std::size_t i = 0; i < kLoanItemLines.size(); ++i) EXPECT_EQ(lines[i], kLoanItemLines[i]);
  EXPECT_EQ(lines[7], "    Balance each month");
  // Nine lines of four 20-character entries; a form feed ends the list.
  for (std::size_t i = 8; i < 17; ++i) EXPECT_EQ(lines[i].size(), i < 16 ? 80u : 81u) << i;
  // Month 1 is 10000 plus 83.33 interest (10000 x 10% / 12) less 322.67, which gives 9760.66.
  EXPECT_EQ(lines[8].substr(0, 20), "   1    $9,760.66   ");
  EXPECT_EQ(lines[16].substr(60), "  36        $0.08   \f");
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  // The second list line starts at month 5, so the months run across each line, four per line.
  EXPECT_EQ(lines[9].substr(0, 4), "   5");
}

TEST(Printing, TheBalanceListStartsFromThePurchaseAmountLessTheDownPayment) {
  Printing p;
  p.h.Choose(0).Items({"12000", "2000", "48", "9.5"}).Keys("Py");
  ASSERT_TRUE(p.h.Run());
  const std::vector<std::string> lines = Lines(p.Printed());
  ASSERT_EQ(lines.size(), 8u + 12);                           // 48 entries, four to a line
  EXPECT_EQ(lines[8].substr(0, 20), "   1    $9,827.94   ");  // 10000 + 79.17 - 251.23
  const std::string last = lines.back();
  EXPECT_EQ(last.substr(60, 4), "  48");
  // The last balance, read after the last $, is only the rounding left after 48 payments, so it
  // lies between 0 and 1.
  const double lastBalance = std::stod(last.substr(last.rfind('$') + 1));
  EXPECT_GE(lastBalance, 0);
  EXPECT_LT(lastBalance, 1);
}

TEST(Printing, ItemLinesOfTheOtherScreens) {
  const struct {
    int entry;
    std::vector<std::string> items;
    const char* compounding;
    std::vector<std::string> lines;
  } cases[] = {
      {1,
       {"250", "2000", "48", "9.5"},
       "",
       {"", "    LOAN BY PAYMENT",
        "    MONTHLY PAYMENT    $ 250                         LOAN TOTALS",
        "    DOWN PAYMENT       $ 2000               LOAN AMOUNT     $ 11950.98 ",
        "    MONTHS OF LOAN     # 48                 TOTAL INTEREST  $ 2049.01 ",
        "    INTEREST RATE      % 9.5                TOTAL AMOUNT    $ 14000 ", ""}},
      {2,
       {"322.67", "36", "", "10"},
       "",
       {"", "    EARLY PAYOFF",
        "    MONTHLY PAYMENT    $ 322.67                      PAYOFF TOTALS",
        "    TOTAL # OF PAYMENTS  36                 TOTAL PAYOFF    $ 9999.94 ",
        "    # OF PAYMENTS MADE   0                  AMOUNT PAID     $ 0 ",
        "    INTEREST RATE      % 10                 INTEREST SAVED  $ 1616.17 ", ""}},
      // The compounding part goes past column 80 and continues on the next line.
      {3,
       {"1000", "100", "12", "5"},
       " ",
       {"", "    SAVINGS", "    AMOUNT IN ACCOUNT  $ 1000                        SAVINGS TOTALS",
        "    MONTHLY DEPOSIT    $ 100                TOTAL DEPOSITS  $ 2200 ",
        "    MONTHS OF ACCOUNT  # 12                 TOTAL INTEREST  $ 81.68 ",
        "    INTEREST RATE      % 5                  TOTAL AMOUNT    $ 2281.68     COMPOU",
        "NDED/YEAR = 365 ", ""}},
      // Entry texts print as typed.
      {0,
       {"10000.", "00", "36", "10.0"},
       "",
       {"", "    LOAN", "    PURCHASE AMOUNT    $ 10000.                      LOAN TOTALS",
        "    DOWN PAYMENT       $ 00                 36 PAYMENTS OF $ 322.67 ",
        "    MONTHS OF LOAN     # 36                 TOTAL INTEREST  $ 1616.18 ",
        "    INTEREST RATE      % 10.0               TOTAL AMOUNT    $ 11616.18 ", ""}},
  };
  for (const auto& c : cases) {
    Printing p;
    p.h.Choose(c.entry).Items(c.items);
    // Only the savings screen asks for compounding. One blank and Enter prints as 365 on the
    // wrapped line.
    if (c.entry == 3) p.h.Keys(std::string(c.compounding) + "\r");
    // The loan screen asks about the balance list, and n keeps the printout to the item lines.
    p.h.Keys(c.entry == 0 ? "Pn" : "P");
    ASSERT_TRUE(p.h.Run());
    EXPECT_EQ(Lines(p.Printed()), c.lines) << c.items[0];
    // Printing leaves the active screen in place.
    EXPECT_EQ(p.h.screen.VisiblePage(), kScreenPage);
  }
}

TEST(Printing, TheLoanQuestionTakesYNOrEscAndThenShowsTheInstructionsAgain) {
  Printing asking;
  asking.h.Choose(0).Items({"10000", "", "36", "10"}).Keys("P");
  ASSERT_TRUE(asking.h.Run());
  EXPECT_EQ(asking.h.Cells(kScreenPage, 19, 5, 33), " Print out a per month balance?  ");
  EXPECT_EQ(asking.h.Cells(kScreenPage, 20, 5, 29), std::string(29, ' '));
  EXPECT_EQ(asking.h.Cells(kScreenPage, 21, 5, 29), "            Yes or No        ");
  // Y and N stand out in colour 14 on 4, while the other letters of the line are 15 on 4.
  EXPECT_EQ(asking.h.CellAt(kScreenPage, 21, 17), (Cell{'Y', 14, 4}));
  EXPECT_EQ(asking.h.CellAt(kScreenPage, 21, 24), (Cell{'N', 14, 4}));
  EXPECT_EQ(asking.h.CellAt(kScreenPage, 21, 18), (Cell{'e', 15, 4}));
  EXPECT_EQ(Lines(asking.Printed()), kLoanItemLines);  // the items went out before the question

  const struct {
    const char* keys;
    bool list;
  } cases[] = {{"Y", true},     {"y", true},         {"N", false},   {"n", false},
               {"\x1b", false}, {"xC^E\r5n", false}, {"^1P y", true}};
  // Esc counts as No. In the longer cases the keys before the answer, ^E included, are ignored,
  // and the screen stays on page 3.
  for (const auto& c : cases) {
    Printing p;
    p.h.Choose(0).Items({"10000", "", "36", "10"}).Keys(std::string("P") + c.keys);
    ASSERT_TRUE(p.h.Run());
    EXPECT_EQ(p.Printed().find("Balance each month") != std::string::npos, c.list) << c.keys;
    // After any answer, the question box gives way to the instruction text again.
    EXPECT_EQ(p.h.Cells(kScreenPage, 19, 5, 33), "Input the loan amounts and then  ") << c.keys;
    EXPECT_EQ(p.h.Trimmed(kScreenPage, 20, 5, 33), "press enter. Make corrections") << c.keys;
    EXPECT_EQ(p.h.Trimmed(kScreenPage, 21, 5, 33), "with the back space key.") << c.keys;
    EXPECT_EQ(p.h.screen.VisiblePage(), kScreenPage) << c.keys;
  }
}

TEST(Printing, EachPrintRunAddsToThePrinterAndTheLoopGoesOn) {
  Printing p;
  // After two prints, ^H, Enter, 300, Enter set 300 as the first item and compute again.
  p.h.Choose(1).Items({"250", "2000", "48", "9.5"}).Keys("PP^H\r300\r");
  ASSERT_TRUE(p.h.Run());
  const std::vector<std::string> lines = Lines(p.Printed());
  // Each print appends its 7 lines, and the two runs are identical.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            std::vector<std::string>(lines.begin() + 7, lines.end()));
  // 13941.18 is the first result for a monthly payment of 300, so the screen took the change after
  // printing.
  EXPECT_EQ(p.h.Trimmed(kScreenPage, 8, 62, 17), "13941.18");  // the loop went on
}

// Where the printer handler shows its message, and in what colours.
Cell MessageCell(const Harness& h) {
  return h.CellAt(kScreenPage, 24, 51);
}

TEST(PrinterNotReady, EveryFailingPrinterFlashesTheMessageUntilAKey) {
  TempDir dir{"fenworth-print"};
  PrinterSetting none;
  // The targets are no printer at all, a device that fails every write, and a file whose directory
  // does not exist.
  const PrinterSetting targets[] = {none, FilePrinter("/dev/full"),
                                    FilePrinter(dir.path() / "missing" / "printer.txt")};
  for (const PrinterSetting& target : targets) {
    // The message shows for 5 seconds, then the box colour for 1, and again.
    const struct {
      double after;
      bool shown;
    } moments[] = {{1, true}, {4.8, true}, {5.5, false}, {6.5, true}, {11.5, false}};
    // In the 6-second cycle, 1 and 4.8 s fall in the first showing, 5.5 s in the first gap, 6.5 s
    // in the second showing and 11.5 s in the second gap.
    for (const auto& m : moments) {
      Harness h;
      h.ctx.printerSetting = target;
      h.Choose(1).Items({"250", "2000", "48", "9.5"}).Keys("P").Idle(m.after);
      ASSERT_TRUE(h.Run());
      if (m.shown) {
        EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), "PRINTER NOT READY!") << m.after;
        EXPECT_EQ(MessageCell(h), (Cell{'P', 0, 7})) << m.after;
      } else {
        EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), std::string(18, ' ')) << m.after;
        EXPECT_EQ(MessageCell(h), (Cell{' ', 5, 5})) << m.after;
      }
    }
    // A key ends it; that key is used up and the end-of-screen loop works as before.
    Harness h;
    h.ctx.printerSetting = target;
    // x ends the message and is used up, so ^H still starts the change that yields 13941.18.
    h.Choose(1).Items({"250", "2000", "48", "9.5"}).Keys("Px").Idle(7).Keys("^H\r300\r");
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), std::string(18, ' '));
    EXPECT_EQ(h.Trimmed(kScreenPage, 8, 62, 17), "13941.18");

    Harness leave;
    leave.ctx.printerSetting = target;
    // The first Esc only ends the message; the second leaves for the main menu.
    leave.Choose(1).Items({"250", "2000", "48", "9.5"}).Keys("P\x1b").Idle(7).Keys("\x1b");
    ASSERT_TRUE(leave.Run());
    EXPECT_EQ(leave.screen.VisiblePage(), kMenuPage);
  }
}

TEST(PrinterNotReady, KeysTypedBeforeTheFailureAreThrownAway) {
  Harness h;
  // x and y arrive before the failure. At 6.5 s the message is in its second showing, so neither
  // key ended it.
  h.Choose(1).Items({"250", "2000", "48", "9.5"}).Keys("P").KeyNow('x').KeyNow('y').Idle(6.5);
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), "PRINTER NOT READY!");  // still waiting for a key
}

TEST(Printing, KeysTypedDuringASuccessfulPrintAreKept) {
  Printing answered;
  // The y typed during the print answers the balance question once it is asked.
  answered.h.Choose(0).Items({"10000", "", "36", "10"}).Keys("P").KeyNow('y');
  ASSERT_TRUE(answered.h.Run());
  EXPECT_NE(answered.Printed().find("Balance each month"), std::string::npos);

  Printing left;
  left.h.Choose(2).Items({"322.67", "36", "12", "10"}).Keys("P").KeyNow('\x1b');
  ASSERT_TRUE(left.h.Run());
  EXPECT_EQ(left.h.screen.VisiblePage(), kMenuPage);
  // Esc leaves for the menu after the print, and 7 lines show there was no second run.
  EXPECT_EQ(Lines(left.Printed()).size(), 7u);
}

// The file size limit makes a file printer fail part way through a job.
class FileSizeLimit {
 public:
  // Lowers only the soft limit and keeps the hard one, so the destructor can raise it back without
  // privilege. SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of
  // ending the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit and the handler when the guard leaves scope. Copying is deleted so this
  // happens only once.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

TEST(PrinterNotReady, APrinterFailingMidJobKeepsWhatWasSent) {
  Printing full;
  full.h.Choose(0).Items({"10000", "", "36", "10"}).Keys("^2y");
  ASSERT_TRUE(full.h.Run());
  const std::string whole = full.Printed();

  constexpr std::size_t kLimit = 600;  // inside the balance list
  ASSERT_GT(whole.size(), kLimit);
  Printing p;
  p.h.Choose(0).Items({"10000", "", "36", "10"}).Keys("^2y").Idle(1);
  {
    // The limit covers only Run, so the test's own file reads and output are not cut short.
    const FileSizeLimit limit(kLimit);
    ASSERT_TRUE(p.h.Run());
  }
  // The file keeps exactly the first 600 bytes of the full printout.
  EXPECT_EQ(p.Printed(), whole.substr(0, kLimit));
  EXPECT_EQ(p.h.Cells(kScreenPage, 24, 51, 18), "PRINTER NOT READY!");
  // The question stays on the screen until it starts again.
  EXPECT_EQ(p.h.Cells(kScreenPage, 21, 5, 29), "            Yes or No        ");
}

PrinterSetting CommandPrinter(std::vector<std::string> command) {
  PrinterSetting setting;
  setting.kind = PrinterSetting::Kind::Command;
  setting.command = std::move(command);
  return setting;
}

TEST(Printing, APrinterCommandGetsTheSamePrintoutAsAFile) {
  Printing file;
  file.h.Choose(0).Items({"10000", "", "36", "10"}).Keys("Py");
  ASSERT_TRUE(file.h.Run());

  TempDir dir{"fenworth-print"};
  Harness h;
  // tee copies its input to out.txt, so that file holds the bytes the command received.
  h.ctx.printerSetting = CommandPrinter({"tee", (dir.path() / "out.txt").string()});
  h.Choose(0).Items({"10000", "", "36", "10"}).Keys("Py").Idle(1);
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(ReadFile(dir.path() / "out.txt"), file.Printed());
  // No failure message shows after a command that took every byte.
  EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), std::string(18, ' '));
}

TEST(PrinterNotReady, APrinterCommandThatTakesNoInputFailsWithinItsTimeAndEscStopsIt) {
  // Left alone: 30 seconds after its first byte the printer is not ready.
  {
    const PrinterScripts stuck;
    Harness h;
    h.ctx.printerSetting = CommandPrinter({stuck.Make("stuck", PrinterScripts::kStuck)});
    // 31 s of idle time passes the 30-second limit.
    h.Choose(1).Items({"250", "2000", "48", "9.5"}).Keys("P").Idle(31);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), "PRINTER NOT READY!");
    // The stuck command was ended once the print failed.
    EXPECT_TRUE(stuck.AllEnded());
  }
  // The balance question left unanswered past that time: the list fails at once.
  {
    const PrinterScripts stuck;
    Harness h;
    h.ctx.printerSetting = CommandPrinter({stuck.Make("stuck", PrinterScripts::kStuck)});
    h.Choose(0).Items({"10000", "", "36", "10"}).Keys("P").Idle(40).Keys("y").Idle(0.5);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), "PRINTER NOT READY!");
    // (No real time passed, so the script may have been ended before it could
    // note its process id; the first case shows the command ended.)
  }
  // Esc while it waits: back to the end-of-screen loop at once, nothing
  // reported; the loop goes on.
  const struct {
    int entry;
    std::vector<std::string> items;
    const char* print;
    const char* changed;  // the first result after CHANGE ITEM sets 300 as the first item
  } stops[] = {{0, {"10000", "", "36", "10"}, "Py", "9.68"},
               {0, {"10000", "", "36", "10"}, "P\x1b", "9.68"},  // Esc at the question is No
               {1, {"250", "2000", "48", "9.5"}, "P", "13941.18"}};
  for (const auto& c : stops) {
    const PrinterScripts stuck;
    Harness h;
    h.ctx.printerSetting = CommandPrinter({stuck.Make("stuck", PrinterScripts::kStuck)});
    // Esc 3 s into the wait stops the print before its 30 s run out.
    h.Choose(c.entry).Items(c.items).Keys(c.print).Idle(3).Keys("\x1b").Idle(0.2);
    ASSERT_TRUE(h.Run());
    EXPECT_TRUE(stuck.AllEnded()) << c.print;
    EXPECT_EQ(h.Cells(kScreenPage, 24, 51, 18), std::string(18, ' ')) << c.print;
    EXPECT_EQ(h.Trimmed(kScreenPage, 19, 5, 33), "Input the loan amounts and then") << c.print;
    EXPECT_EQ(h.screen.VisiblePage(), kScreenPage) << c.print;

    Harness later;
    // The same stuck command runs again, now followed by a CHANGE ITEM run that shows the loop
    // goes on.
    later.ctx.printerSetting = h.ctx.printerSetting;
    later.Choose(c.entry).Items(c.items).Keys(c.print).Idle(3).Keys("\x1b^H\r300\r");
    ASSERT_TRUE(later.Run());
    // The result is 9.68 for the loan and 13941.18 for the loan by payment, each with 300 as the
    // first item.
    EXPECT_EQ(later.Trimmed(kScreenPage, 8, 62, 17), c.changed) << c.print;
  }
}

}  // namespace
}  // namespace quorv::fenworth::testing
