#include "platform/printer/Printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/Console.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DriveMap.h"
#include "platform/script/ScriptBackend.h"
#include "tests/EnvGuard.h"
#include "tests/PrinterScript.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv {
namespace {

using testing::EnvGuard;
using testing::PrinterScripts;
using testing::TempDrives;

PrinterSetting FileSetting(const std::filesystem::path& path) {
  PrinterSetting setting;
  setting.kind = PrinterSetting::Kind::File;
  setting.file = path;
  return setting;
}

PrinterSetting CommandSetting(std::vector<std::string> command) {
  PrinterSetting setting;
  setting.kind = PrinterSetting::Kind::Command;
  setting.command = std::move(command);
  return setting;
}

TEST(PrinterSetting, ParsesTheThreeForms) {
  EXPECT_EQ(ParsePrinterSetting("file:/var/tmp/out.prn"), FileSetting("/var/tmp/out.prn"));
  EXPECT_EQ(ParsePrinterSetting("  command:lp  -d office \n"),
            CommandSetting({"lp", "-d", "office"}));
  EXPECT_EQ(ParsePrinterSetting("command:lp;rm x"), CommandSetting({"lp;rm", "x"}));
  EXPECT_EQ(ParsePrinterSetting("none").kind, PrinterSetting::Kind::None);
  for (const char* bad : {"", "lp", "file:", "command:  ", "FILE:/x", "nothing"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParsePrinterSetting(bad), std::invalid_argument);
  }
}

TEST(PrinterSetting, FilePathsExpandTheHomeDirectoryAsTheDriveSettingsDo) {
  const EnvGuard home("HOME", "/home/tester");
  const struct {
    const char* setting;
    const char* file;
  } cases[] = {
      {"file:~/out.prn", "/home/tester/out.prn"},
      {"file:$HOME/print/out.prn", "/home/tester/print/out.prn"},
      {"file:${HOME}/out.prn", "/home/tester/out.prn"},
      {"file: ~//out.prn ", "/home/tester/out.prn"},
      {"file:~", "/home/tester"},
      {"file:~other/out.prn", "~other/out.prn"},      // someone else's home: as written
      {"file:$HOMEDIR/out.prn", "$HOMEDIR/out.prn"},  // another variable: as written
      {"file:/spool/~/out.prn", "/spool/~/out.prn"},
      {"file:out.prn", "out.prn"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParsePrinterSetting(c.setting), FileSetting(c.file)) << c.setting;
    // The drive settings read the same text the same way.
    std::string_view path = std::string_view(c.setting).substr(5);
    path = path.substr(path.find_first_not_of(' '));
    path = path.substr(0, path.find_last_not_of(' ') + 1);
    EXPECT_EQ(dos::ExpandHome(path, "/home/tester"), c.file) << c.setting;
  }
  // Without a home directory the setting cannot be used: no printer (68).
  const EnvGuard noHome("HOME", std::nullopt);
  EXPECT_THROW(ParsePrinterSetting("file:~/out.prn"), std::invalid_argument);
  EXPECT_EQ(ParsePrinterSetting("file:/spool/out.prn"), FileSetting("/spool/out.prn"));
}

TEST(PrinterSetting, EnvironmentThenConfigFileThenDefault) {
  TempDrives dirs;
  const EnvGuard config("XDG_CONFIG_HOME", dirs.base.string());
  {
    const EnvGuard unset("QUORV_PRINTER", std::nullopt);
    EXPECT_EQ(PrinterSettingInForce(dirs.Home()), FileSetting(dirs.Home() / "PRINTER.TXT"));
    TempDrives::Write(dirs.base / "quorv" / "printer.conf",
                      "# where PRN goes\n\n  command:lpr -P x\nnone\n");
    EXPECT_EQ(PrinterSettingInForce(dirs.Home()), CommandSetting({"lpr", "-P", "x"}));
    const EnvGuard home("HOME", dirs.base.string());
    TempDrives::Write(dirs.base / "quorv" / "printer.conf", "file:~/printed.txt\n");
    EXPECT_EQ(PrinterSettingInForce(dirs.Home()), FileSetting(dirs.base / "printed.txt"));
  }
  const EnvGuard env("QUORV_PRINTER", "none");
  EXPECT_EQ(PrinterSettingInForce(dirs.Home()).kind, PrinterSetting::Kind::None);
}

TEST(Printer, FileTargetGetsLinesFormFeedsAndWideLinesWrapped) {
  TempDrives dirs;
  const auto file = dirs.base / "PRINTER.TXT";
  TempDrives::Write(file, "earlier job\r\n");
  {
    Printer printer(FileSetting(file));
    printer.PrinterWriteLine("LOAN");
    printer.PrinterWrite("a\xC4\xC4z");  // code 196 is a box line
    printer.PrinterWriteLine("");
    printer.PrinterWriteLine(std::string(85, '#'));
    printer.PrinterWrite("\x0c");
    printer.PrinterWriteLine("");
    printer.EndJob();
  }
  EXPECT_EQ(TempDrives::Read(file), "earlier job\r\nLOAN\r\na\u2500\u2500z\r\n" +
                                        std::string(80, '#') + "\r\n#####\r\n\x0c\r\n");
}

TEST(Printer, CommandTargetGetsTheJobOnItsInput) {
  TempDrives dirs;
  const auto out = dirs.base / "job.txt";
  Printer printer(CommandSetting({"tee", out.string()}));
  printer.PrinterWriteLine("line 1");
  printer.PrinterWriteLine("line 2");
  printer.EndJob();
  EXPECT_EQ(TempDrives::Read(out), "line 1\r\nline 2\r\n");
}

TEST(Printer, FailingTargetsReportDeviceErrors) {
  TempDrives dirs;
  struct Case {
    const char* what;
    PrinterSetting setting;
    int error;
  };
  const Case cases[] = {
      {"no printer", ParsePrinterSetting("none"), dos::kDeviceUnavailable},
      {"missing directory", FileSetting(dirs.base / "nope" / "PRN.TXT"), dos::kDeviceUnavailable},
      {"full disk", FileSetting("/dev/full"), dos::kOutOfPaper},
      {"no such command", CommandSetting({"quorv-no-such-printer"}), dos::kDeviceUnavailable},
      {"command fails", CommandSetting({"false"}), dos::kDeviceFault},
      {"command takes no input", CommandSetting({"sleep", "5"}), dos::kDeviceTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Printer printer(c.setting);
    printer.SetTimeout(0.2);
    try {
      // Enough to fill a pipe that nobody reads.
      for (int i = 0; i < 2000; ++i) printer.PrinterWriteLine(std::string(79, 'x'));
      printer.EndJob();
      ADD_FAILURE() << "no error";
    } catch (const DosError& error) {
      EXPECT_EQ(error.number, c.error);
    }
  }
}

TEST(Printer, LinesSentBeforeAFailureStaySent) {
  TempDrives dirs;
  const auto file = dirs.base / "PRINTER.TXT";
  Printer printer(FileSetting(file));
  printer.PrinterWriteLine("line 1");
  // The file size limit fails later writes as a full disk does.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  int error = 0;
  try {
    for (int i = 0; i < 100; ++i) printer.PrinterWriteLine(std::string(79, 'x'));
  } catch (const DosError& failure) {
    error = failure.number;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, dos::kOutOfPaper);
  const std::string printed = TempDrives::Read(file);
  EXPECT_TRUE(printed.starts_with("line 1\r\n" + std::string(79, 'x') + "\r\n"));
  EXPECT_EQ(printed.size(), 4096u);
  // The next write starts a new job on the same file.
  printer.PrinterWriteLine("again");
  printer.EndJob();
  const std::string after = TempDrives::Read(file);
  EXPECT_TRUE(after.ends_with("again\r\n")) << after.substr(4000);
}

// Printer commands that keep the program waiting. Each scenario runs a real
// command; the clock that decides is the program's, a virtual one here, so a
// 30-second deadline costs a fraction of that in real time.

// A virtual clock that moves only when the printer waits; a stop is asked for
// once it reaches `stopAt`.
class VirtualWatch final : public PrintWatch {
 public:
  double Now() override { return now; }
  void Wait(double seconds) override { now += seconds; }
  bool StopRequested() override { return now >= stopAt; }
  double now = 0;
  double stopAt = 1e9;
};

double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The error number a job ends with, 0 for none.
template <typename Job>
int ErrorOf(Job job) {
  try {
    job();
  } catch (const DosError& error) {
    return error.number;
  }
  return 0;
}

void WriteLines(Printer& printer, int count) {
  for (int i = 0; i < count; ++i) printer.PrinterWriteLine(std::string(79, 'x'));
}

TEST(PrinterCommand, OneThatTakesNoInputIsEndedAtTheDeadlineFromItsFirstByte) {
  const struct {
    const char* what;
    int lines;       // 1 fits in the pipe, 2000 fill it
    double idle;     // the program's own time between the first byte and the end of the job
    double failsAt;  // on the program's clock
  } cases[] = {
      {"a short job waits at its end", 1, 0, 10},
      {"a long job waits for room", 2000, 0, 10},
      // The clock runs from the first byte, not from the first wait: a job
      // that goes on after the program spent the time elsewhere fails at once.
      {"the time passed elsewhere", 1, 11, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PrinterScripts scripts;
    VirtualWatch watch;
    Printer printer(CommandSetting({scripts.Make("stuck", PrinterScripts::kStuck)}), watch);
    printer.SetTimeout(10);
    const double start = RealSeconds();
    std::vector<pid_t> pids;
    const int error = ErrorOf([&] {
      WriteLines(printer, c.lines);
      pids = scripts.Pids();
      watch.now += c.idle;
      printer.PrinterWriteLine("more");
      printer.EndJob();
    });
    EXPECT_EQ(error, dos::kDeviceTimeout);
    EXPECT_GE(watch.now, c.failsAt);
    EXPECT_LT(watch.now, c.failsAt + 0.2);
    EXPECT_LT(RealSeconds() - start, 5);      // the program's clock decided, not the real one
    if (pids.empty()) pids = scripts.Pids();  // the long job failed while still writing
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(scripts.AllEnded());
  }
}

TEST(PrinterCommand, EndingOneEndsItsWholeProcessGroupEvenWhenItIgnoresTerm) {
  const PrinterScripts scripts;
  VirtualWatch watch;
  const auto stubborn = scripts.Make("stubborn", "trap '' TERM\nsleep 60 &\necho $! >> '" +
                                                     scripts.PidFile().string() + "'\nwait\n");
  Printer printer(CommandSetting({stubborn}), watch);
  printer.SetTimeout(1);
  printer.PrinterWriteLine("x");
  const std::vector<pid_t> pids = scripts.Pids(2);  // the script and its background sleep
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_EQ(ErrorOf([&] { printer.EndJob(); }), dos::kDeviceTimeout);
  for (const pid_t pid : pids) EXPECT_TRUE(PrinterScripts::Ended(pid)) << pid;
}

TEST(PrinterCommand, EscStopsAWaitingJobAtOnceAndLeavesOtherKeysQueued) {
  const struct {
    const char* what;
    int lines;
    double escAt;  // virtual seconds
  } cases[] = {
      {"waiting at the end of a short job", 1, 2},
      {"waiting for room in a long job", 2000, 2},
      {"Esc typed before the wait", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PrinterScripts scripts;
    Screen screen;
    ScriptBackend backend;
    Console console(screen, backend);
    backend.At(0, KeyEvent{'y', 0}).At(c.escAt, KeyEvent{27, 0}).Idle(60);
    console.Pause(0);  // the keys due now are typed ahead
    ConsolePrintWatch watch(console);
    Printer printer(CommandSetting({scripts.Make("stuck", PrinterScripts::kStuck)}), watch);
    bool stopped = false;
    try {
      WriteLines(printer, c.lines);
      printer.EndJob();
    } catch (const PrintStopped&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_GE(backend.Monotonic(), c.escAt);
    EXPECT_LT(backend.Monotonic(), c.escAt + 0.2);
    EXPECT_EQ(console.ReadKey(), "y");  // only the Esc was taken
    EXPECT_EQ(console.ReadKey(), "");
    EXPECT_TRUE(scripts.AllEnded());
  }
}

TEST(PrinterCommand, CommandsThatReadFinishTheJobThoseThatQuitEarlyFail) {
  TempDrives dirs;
  const auto out = dirs.base / "slow.txt";
  const struct {
    const char* what;
    std::vector<std::string> command;
    int lines;
    int error;
  } cases[] = {
      {"reads it all at once", {"cat"}, 20000, 0},
      // Never more than a tenth of a second without taking input, though the
      // job takes ten times the timeout: it is not stalled.
      {"reads slowly but steadily",
       {"sh", "-c",
        "while IFS= read -r line; do echo \"$line\"; sleep 0.05; done > " + out.string()},
       20,
       0},
      {"exits at once without reading", {"true"}, 1, dos::kDeviceFault},
      {"exits at once with a long job waiting", {"true"}, 2000, dos::kDeviceFault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Printer printer(CommandSetting(c.command));  // the real clock
    printer.SetTimeout(0.4);
    const double start = RealSeconds();
    EXPECT_EQ(ErrorOf([&] {
                WriteLines(printer, c.lines);
                printer.EndJob();
              }),
              c.error);
    if (c.command.front() == "sh") {
      EXPECT_GT(RealSeconds() - start, 0.8);
      std::ifstream in(out);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str().size(), 20u * 81);  // 79 x, CR, LF
    }
  }
}

TEST(PrinterCommand, ACancelledJobGivesTheCommandAMomentForWhatItWasSent) {
  TempDrives dirs;
  const auto out = dirs.base / "out.txt";
  {
    Printer printer(CommandSetting({"tee", out.string()}));
    printer.PrinterWriteLine("sent before Esc");
    printer.CancelJob();
  }
  EXPECT_EQ(TempDrives::Read(out), "sent before Esc\r\n");

  // One that does not finish is ended within about a second, and so is one
  // still running when its printer goes away.
  for (const bool viaDestructor : {false, true}) {
    const PrinterScripts scripts;
    double start = 0;
    {
      Printer printer(CommandSetting({scripts.Make("stuck", PrinterScripts::kStuck)}));
      printer.PrinterWriteLine("x");
      ASSERT_EQ(scripts.Pids().size(), 1u);
      start = RealSeconds();
      if (!viaDestructor) printer.CancelJob();
    }
    EXPECT_LT(RealSeconds() - start, 1.5) << viaDestructor;
    EXPECT_TRUE(scripts.AllEnded()) << viaDestructor;
  }
}

}  // namespace
}  // namespace quorv
