/*
 * Gives file-manager tests temporary host directories for drive C:, other drive letters and the
 * install directory, and runs the real Zentrel objects against them. TempDrives creates and stamps
 * those directories, and Map turns them into the DriveMap that the harness's dos member is built
 * from. The harness constructor replaces ZR, QUELMA, MAVO and KORDALIS launches with in-process
 * calls that write to the launch's output sinks. Tests script keys on backend, call Run, then read
 * the presented screen through ScreenText, Row, At or TextAt, and can compare it with a golden
 * file through ExpectGolden.
 */
#include "tests/zentrel/ZentrelHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>

#include "companions/kordalis/Kordalis.h"
#include "companions/mavo/MachineFacts.h"
#include "companions/mavo/MavoReport.h"
#include "companions/vorn/Vorn.h"
#include "companions/zr/ZrListing.h"
#include "platform/Cp437.h"
#include "quelma/Quelma.h"
#include "zentrel/Program.h"

namespace quorv::zentrel {

void PrintTo(Next next, std::ostream* os) {
  *os << Name(next);
}

void PrintTo(Handler handler, std::ostream* os) {
  *os << Name(handler);
}

}  // namespace quorv::zentrel

namespace quorv::zentrel::testing {

namespace fs = std::filesystem;

TempDrives::TempDrives() {
  c_ = top_.path() / "c";
  install_ = top_.path() / "quorv";
  fs::create_directories(c_);
  fs::create_directories(install_);
  // Empty placeholder files. Only these two are made here, so a test that launches MAVO or
  // KORDALIS must add its .EXE itself.
  for (const char* program : {"ZR.EXE", "QUELMA.EXE"}) std::ofstream(install_ / program) << "";
}

void TempDrives::File(const std::string& relative, std::string_view contents) {
  const fs::path path = c_ / relative;
  fs::create_directories(path.parent_path());
  // Binary mode writes the contents byte for byte, with no newline translation.
  std::ofstream(path, std::ios::binary) << contents;
}

void TempDrives::Dir(const std::string& relative) {
  fs::create_directories(c_ / relative);
}

void TempDrives::FixTimes() {
  // 15 March 2024, 10:30 local time.
  std::tm when{};
  // tm_year counts from 1900 (124 is 2024) and tm_mon from 0 (2 is March); tm_isdst -1 lets mktime
  // choose daylight saving.
  when.tm_year = 124;
  when.tm_mon = 2;
  when.tm_mday = 15;
  when.tm_hour = 10;
  when.tm_min = 30;
  when.tm_isdst = -1;
  const auto stamp = fs::file_time_type::clock::from_sys(
      std::chrono::system_clock::from_time_t(std::mktime(&when)));
  // Walking from top_ also stamps the install directory and every other drive's directory, not
  // only C:.
  for (const auto& entry : fs::recursive_directory_iterator(top_.path()))
    fs::last_write_time(entry.path(), stamp);
}

dos::DriveMap TempDrives::Map(std::string_view otherDrives) const {
  dos::DriveMap map;
  map.Root('C') = c_;
  for (char letter : otherDrives) {
    // The directory is created here, so each named letter gets an empty disk; "AE" gives drive-A
    // and drive-E below top_.
    fs::create_directories(OtherDrive(letter));
    map.Root(letter) = OtherDrive(letter);
  }
  map.installDir = install_;
  return map;
}

fs::path TempDrives::OtherDrive(char letter) const {
  return top_.path() / (std::string("drive-") + letter);
}

ZentrelHarness::ZentrelHarness(const std::string& startDirectory, std::string_view otherDrives)
    : dos(drives.Map(otherDrives)), startDirectory_(startDirectory) {
  runner.SetStandIn("ZR.EXE", [this](const ProgramLaunch& launch, OutputSink& out, OutputSink&) {
    // With no argument the listing uses "*.*"; the exit status is always 0.
    out.Write(zr::Listing(dos, launch.arguments.empty() ? "*.*" : launch.arguments[0]));
    return 0;
  });
  // QUELMA, MAVO and KORDALIS run in-process too (their .EXE files must exist
  // in the install directory for the interpreter to find them).
  runner.SetStandIn("QUELMA.EXE", [this](const ProgramLaunch& launch, OutputSink& out,
                                         OutputSink& err) {
    // The string_views point into launch.arguments, which stays alive for the whole call.
    const std::vector<std::string_view> arguments(launch.arguments.begin(), launch.arguments.end());
    std::ostringstream report, errors;
    // Output is collected and then written in one piece to each sink, stdout first, so the order
    // in which stdout and stderr lines mix is lost.
    const int status = quelma::Run(arguments, dos, report, errors);
    out.Write(report.str());
    err.Write(errors.str());
    return status;
  });
  runner.SetStandIn("MAVO.EXE", [this](const ProgramLaunch&, OutputSink& out, OutputSink&) {
    out.Write(mavo::Report(dos, mavo::GatherMachineFacts()));
    return 0;
  });
  runner.SetStandIn("KORDALIS.EXE", [this](const ProgramLaunch& launch, OutputSink& out,
                                           OutputSink& err) {
    const std::vector<std::string_view> arguments(launch.arguments.begin(), launch.arguments.end());
    const kordalis::Outcome outcome = kordalis::Run(arguments, dos);
    out.Write(outcome.output);
    err.Write(outcome.errors);
    return outcome.status;
  });
}

void ZentrelHarness::RunVornInProcess() {
  runner.SetStandIn("VORN.EXE", [this](const ProgramLaunch& launch, OutputSink& out,
                                       OutputSink& err) {
    const std::vector<std::string_view> arguments(launch.arguments.begin(), launch.arguments.end());
    std::ostringstream printed, errors;
    const int status = vorn::Run(arguments, dos, printed, errors);
    out.Write(printed.str());
    err.Write(errors.str());
    return status;
  });
}

std::string ZentrelHarness::ScreenText() const {
  std::string text = PageText(backend.presented());
  // "QUORV    03-15-2024 10:30" becomes "QUORV    ##-##-#### ##:##": $1 keeps the name and its
  // spaces.
  static const std::regex kInstallDirDate("(QUORV +)\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d");
  return std::regex_replace(text, kInstallDirDate, "$1##-##-#### ##:##");
}

std::string ZentrelHarness::TextAt(int row, int column, int length) const {
  std::string text;
  // The loop stops at kColumns, so a run past the right edge is cut short instead of reading
  // outside the row.
  for (int c = column; c < column + length && c <= kColumns; ++c)
    AppendUtf8(text, Cp437ToUnicode(At(row, c).ch));
  return text;
}

bool ZentrelHarness::Run() {
  // An empty start directory leaves the drive map's default current directory unchanged.
  if (!startDirectory_.empty()) dos.ChangeDirectory(startDirectory_);
  try {
    quorv::zentrel::Run(z);
    return true;
  } catch (const ScriptEnded&) {
    // Presenting makes the backend hold the last drawing, so the screen reads that follow see it.
    console.Present();
    return false;
  } catch (const ProgramReplaced& replaced) {
    console.Present();
    replacedBy = replaced.dosPath;
    return true;
  }
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const fs::path file = fs::path(QUORV_SOURCE_DIR) / "tests/zentrel/golden" / name;
  // Only the first character is checked, so "1" and "10" both switch to writing, and nothing is
  // compared.
  if (const char* update = std::getenv("QUORV_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  // ASSERT_TRUE returns from this function at once, so no comparison runs without a golden file.
  ASSERT_TRUE(in) << "missing golden file " << file << " (set QUORV_UPDATE_GOLDEN=1 to write it)";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "screen differs from " << file;
}

}  // namespace quorv::zentrel::testing
