#include "platform/printer/Printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sys/resource.h>

#include <csignal>
#include <optional>

#include "platform/dos/DosError.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv {
namespace {

using testing::TempDrives;

// Sets or removes environment variables for one test.
class EnvOverride {
 public:
  EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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

TEST(PrinterSetting, EnvironmentThenConfigFileThenDefault) {
  TempDrives dirs;
  const EnvOverride config("XDG_CONFIG_HOME", dirs.base.string());
  {
    const EnvOverride unset("QUORV_PRINTER", std::nullopt);
    EXPECT_EQ(PrinterSettingInForce(dirs.Home()), FileSetting(dirs.Home() / "PRINTER.TXT"));
    TempDrives::Write(dirs.base / "quorv" / "printer.conf",
                      "# where PRN goes\n\n  command:lpr -P x\nnone\n");
    EXPECT_EQ(PrinterSettingInForce(dirs.Home()), CommandSetting({"lpr", "-P", "x"}));
  }
  const EnvOverride env("QUORV_PRINTER", "none");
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

}  // namespace
}  // namespace quorv
