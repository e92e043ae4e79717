/*
 * Checks how a selected file is run from the file manager. ExecFileLines turns a listing record
 * and a directory into batch lines: a drive line, a CHDIR, and the full path ending in \x1a. The
 * UtilHarness tests then press Enter on a file in C:\UTIL and check three outcomes. A program with
 * SALVORN.EXE installed gets those lines written to EXECFILE.BAT and hands the process over to
 * SALVORN.EXE; without SALVORN.EXE the run ends with a message; a file that is not a program does
 * not run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/InputEvent.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/shell/HandOver.h"
#include "zentrel/shell/RunSelected.h"

namespace quorv::zentrel::testing {
namespace {

// Binary mode keeps the \r\n pairs and the \x1a byte exactly as written.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size after a record's name is dropped, and spaces and a trailing backslash on the directory
// are trimmed; a root gives "CHDIR \" rather than the full root path; the two F: cases expect no
// drive line.
TEST(ZentrelRunSelected, ExecFileLines) {
  const struct Case {
    const char* record;
    const char* directory;
    std::vector<std::string> lines;
  } cases[] = {
      {"RUN.BAT          12", "C:\\UTIL", {"C:", "CHDIR C:\\UTIL", "C:\\UTIL\\RUN.BAT\x1a"}},
      {"RUN.BAT", " C:\\UTIL\\ ", {"C:", "CHDIR C:\\UTIL", "C:\\UTIL\\RUN.BAT\x1a"}},
      {"GO.EXE", "C:\\", {"C:", "CHDIR \\", "C:\\GO.EXE\x1a"}},
      {"TOOLCOM", "E:\\A\\B", {"E:", "CHDIR E:\\A\\B", "E:\\A\\B\\TOOLCOM\x1a"}},
      {"X.COM", "F:\\UTIL", {"CHDIR F:\\UTIL", "F:\\UTIL\\X.COM\x1a"}},
      {"X.COM", "F:\\", {"CHDIR \\", "F:\\X.COM\x1a"}},
      {"A&B$(1).BAT", "C:\\", {"C:", "CHDIR \\", "C:\\A&B$(1).BAT\x1a"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExecFileLines(c.record, c.directory), c.lines) << c.record << " in " << c.directory;
}

// C:\UTIL listed in the right pane: the parent entry, then the program.
struct UtilHarness : ZentrelHarness {
  // Idle(6) waits out the title, Right makes the right pane active, Down moves past the parent
  // entry onto the program, and Enter runs it.
  explicit UtilHarness(const std::string& program) : ZentrelHarness("C:\\UTIL") {
    drives.File("UTIL/" + program, "@ECHO OFF\r\n");
    drives.FixTimes();
    backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Key('\r');
  }
};

TEST(ZentrelRunSelected, WritesTheBatchFileAndHandsOverToTheBatchRunner) {
  // The second name shows that &, $ and parentheses are copied into the batch line unchanged.
  for (const std::string program : {"RUN.BAT", "A&B$(1).BAT"}) {
    UtilHarness h(program);
    // An empty file is enough, since only its presence is needed here.
    std::ofstream(h.drives.install() / "SALVORN.EXE") << "";
    EXPECT_TRUE(h.Run()) << program;
    EXPECT_EQ(h.replacedBy, "C:\\QUORV\\SALVORN.EXE");
    // Each line ends in \r\n, including the last one, which carries the \x1a before its \r\n.
    EXPECT_EQ(ReadFile(h.drives.install() / "EXECFILE.BAT"),
              "C:\r\nCHDIR C:\\UTIL\r\nC:\\UTIL\\" + program + "\x1a\r\n");
    const auto& last = h.runner.records().back();
    EXPECT_EQ(last.kind, RecordingProcessRunner::Record::Kind::Replace);
    EXPECT_EQ(last.program.hostPath, h.drives.install() / "SALVORN.EXE");
    EXPECT_TRUE(last.program.arguments.empty());
    // The screen is cleared before the hand-over.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), "") << row;
    EXPECT_NE(std::getenv(kZentrelVariable), nullptr);  // the way back
  }
}

TEST(ZentrelRunSelected, WithoutTheBatchRunnerTheProgramEndsWithAMessage) {
  UtilHarness h("RUN.BAT");
  // Idle(11) gives the message time to be shown and the program time to end.
  h.backend.Idle(11);
  EXPECT_TRUE(h.Run());
  EXPECT_EQ(h.replacedBy, "");
  EXPECT_EQ(h.z.exitCode, 1);
  EXPECT_EQ(h.Row(1), "SALVORN.EXE must be copied to the \\QUORV directory.");
  EXPECT_EQ(h.z.leavingMessage, h.Row(1));  // left on the terminal as the program ends
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(h.Row(row), "") << row;
  // No Replace record means no hand-over was attempted.
  for (const auto& record : h.runner.records())
    EXPECT_NE(record.kind, RecordingProcessRunner::Record::Kind::Replace);
}

TEST(ZentrelRunSelected, OnlyProgramFilesRun) {
  for (const std::string file : {"NOTES.TXT", "BATCH.TXT"}) {
    UtilHarness h(file);
    std::ofstream(h.drives.install() / "SALVORN.EXE") << "";
    // Run is false here, unlike the program cases, and no batch file is written.
    EXPECT_FALSE(h.Run()) << file;
    EXPECT_FALSE(std::filesystem::exists(h.drives.install() / "EXECFILE.BAT")) << file;
  }
}

}  // namespace
}  // namespace quorv::zentrel::testing
