/*
 * Tests PREVA, which copies companion programs into an install directory under their DOS names.
 * The first test calls Install twice on one directory. The first call copies what exists and lists
 * the rest as missing. The second call overwrites an upgraded binary and adds a new one, leaving
 * the data files untouched. The second test runs the built binary through HostProcessRunner with
 * QUORV_HOME set, checking the options, the exit codes and the refusal of a relative install
 * directory.
 */
#include "companions/preva/Install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/command/OutputSink.h"
#include "platform/command/ProcessRunner.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::preva {
namespace {

using testing::TempDrives;

TEST(Preva, InstallsUnderDosNamesAndUpgradesInPlace) {
  TempDrives dirs;
  const auto from = dirs.base / "bin";
  TempDrives::Write(from / "zr", "zr v1");
  // zr has its host name, QUELMA.EXE already has its DOS name, and "unrelated" matches no
  // companion, so it is not copied.
  TempDrives::Write(from / "QUELMA.EXE", "quelma v1");  // already under its DOS name
  TempDrives::Write(from / "unrelated", "x");
  // Only zr is made executable, and its copy must keep the owner's execute bit.
  std::filesystem::permissions(from / "zr", std::filesystem::perms::owner_all);
  const auto install = dirs.base / "data" / "quorv";

  InstallReport report = Install(from, install);
  EXPECT_EQ(report.installed, (std::vector<std::string>{"ZR.EXE", "QUELMA.EXE"}));
  // Two companions were found, so every other entry in kCompanions is reported missing.
  EXPECT_EQ(report.missing.size(), kCompanions.size() - 2);
  EXPECT_EQ(TempDrives::Read(install / "ZR.EXE"), "zr v1");
  struct stat info {};
  ASSERT_EQ(stat((install / "ZR.EXE").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);

  // Data files in the install directory, one with odd spacing, must survive a reinstall byte for
  // byte.
  TempDrives::Write(install / "COLOROPT.DAT", "1\r\n");
  TempDrives::Write(install / "SORTOPT.DAT", " 0 \r\n");
  TempDrives::Write(from / "zr", "zr v2");
  TempDrives::Write(from / "mavo", "mavo v1");
  report = Install(from, install);
  EXPECT_EQ(report.installed, (std::vector<std::string>{"ZR.EXE", "QUELMA.EXE", "MAVO.EXE"}));
  EXPECT_EQ(TempDrives::Read(install / "ZR.EXE"), "zr v2");
  // The directory holds exactly the three programs and the two data files; nothing named
  // "unrelated" was copied.
  EXPECT_EQ(TempDrives::Tree(install), (std::set<std::string>{"ZR.EXE", "QUELMA.EXE", "MAVO.EXE",
                                                              "COLOROPT.DAT", "SORTOPT.DAT"}));
  EXPECT_EQ(TempDrives::Read(install / "COLOROPT.DAT"), "1\r\n");
  EXPECT_EQ(TempDrives::Read(install / "SORTOPT.DAT"), " 0 \r\n");
}

// Collects what a program writes.
struct TextSink : OutputSink {
  std::string text;
  // Text is appended, so when one sink serves as both output and errors, both land in the same
  // string.
  void Write(std::string_view bytes) override { text += bytes; }
};

TEST(Preva, CommandLine) {
  TempDrives dirs;
  HostProcessRunner runner;
  // QUORV_HOME is the test's home unless given.
  auto run = [&](std::vector<std::string> arguments, std::string& out, std::string home = {}) {
    TextSink sink;
    // The empty default home falls back to the test's own home directory.
    if (home.empty()) home = dirs.Home().string();
    ProgramLaunch launch{"PREVA",
                         QUORV_PREVA_BINARY,
                         std::move(arguments),
                         dirs.base,
                         {{"QUORV_HOME", std::move(home)}}};
    // One sink takes both standard output and errors, so `out` holds whatever the program printed.
    const int status = runner.Run(launch, sink, sink, -1);
    out = sink.text;
    return status;
  };
  std::string out;
  EXPECT_EQ(run({"--help"}, out), 0);
  EXPECT_TRUE(out.starts_with("Usage: preva [--from DIR]")) << out;
  EXPECT_EQ(run({"--version"}, out), 0);
  EXPECT_EQ(out, std::string("preva ") + QUORV_VERSION + "\n");
  // An unknown option exits with status 2; a source directory with no companions exits with 1.
  EXPECT_EQ(run({"--bogus"}, out), 2);
  EXPECT_EQ(run({"--from", (dirs.base / "empty").string()}, out), 1);

  TempDrives::Write(dirs.base / "bin" / "zr", "zr");
  EXPECT_EQ(run({"--from", (dirs.base / "bin").string()}, out), 0);
  // PREVA installs into QUORV_HOME and names what it installed.
  EXPECT_TRUE(out.starts_with("Installed in " + dirs.Home().string() + ": ZR.EXE\n")) << out;
  EXPECT_EQ(TempDrives::Read(dirs.Home() / "ZR.EXE"), "zr");

  // A relative install directory is none at all: said plainly, nothing written.
  EXPECT_EQ(run({"--from", (dirs.base / "bin").string()}, out, "relative/quorv"), 1);
  EXPECT_NE(out.find("set QUORV_HOME to an absolute path"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dirs.base / "relative"));
}

}  // namespace
}  // namespace quorv::preva
