// A long run of random keys and mouse events against the file manager over
// temporary drives: it never crashes or gets stuck, its stack stays flat
// (commands continue in the program's loop, they do not nest), its heap does
// not grow, and nothing outside its drives is touched. 5,000 events by
// default; QUORV_SOAK_EVENTS=100000 for the long run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "companions/kordalis/Kordalis.h"
#include "companions/mavo/MachineFacts.h"
#include "companions/mavo/MavoReport.h"
#include "companions/zr/ZrListing.h"
#include "platform/command/OutputSink.h"
#include "quelma/Quelma.h"
#include "tests/EnvGuard.h"
#include "tests/soak/SoakProbe.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/Program.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
using quorv::testing::EnvGuard;

// Runs the suite's programs in-process (ZR, QUELMA, MAVO, KORDALIS) and
// checks that every program and shell starts inside the drives; keeps no
// record, so that a long run does not grow it.
class SoakRunner : public ProcessRunner {
 public:
  SoakRunner(dos::Dos& dos, std::vector<fs::path> allowed) : dos_(dos), allowed_(allowed) {}

  int Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors, int) override {
    Check(program.hostPath);
    Check(program.workingDirectory);
    ++programs;
    const std::string name = program.dosPath.substr(program.dosPath.find_last_of("\\:") + 1);
    const std::vector<std::string_view> arguments(program.arguments.begin(),
                                                  program.arguments.end());
    if (name == "ZR.EXE") {
      output.Write(zr::Listing(dos_, arguments.empty() ? "*.*" : arguments[0]));
    } else if (name == "QUELMA.EXE") {
      std::ostringstream report, problems;
      const int status = quelma::Run(arguments, dos_, report, problems);
      output.Write(report.str());
      errors.Write(problems.str());
      return status;
    } else if (name == "MAVO.EXE") {
      output.Write(mavo::Report(dos_, facts_));
    } else if (name == "KORDALIS.EXE") {
      const kordalis::Outcome outcome = kordalis::Run(arguments, dos_);
      output.Write(outcome.output);
      errors.Write(outcome.errors);
      return outcome.status;
    }
    return 0;
  }
  std::vector<std::string> RunInteractiveShell(
      const fs::path& directory, const std::vector<std::pair<std::string, std::string>>&) override {
    Check(directory);
    ++shells;
    return {};
  }
  int Replace(const ProgramLaunch& program) override {
    Check(program.hostPath);
    ++replacements;
    throw ProgramReplaced{program.dosPath};
  }

  long programs = 0;
  long shells = 0;
  long replacements = 0;
  std::vector<std::string> escapes;  // paths outside the drives, if any

 private:
  void Check(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    for (const fs::path& root : allowed_) {
      const fs::path relative = normal.lexically_relative(root);
      if (!relative.empty() && *relative.begin() != "..") return;
    }
    escapes.push_back(path.string());
  }

  dos::Dos& dos_;
  std::vector<fs::path> allowed_;
  const mavo::MachineFacts facts_ = mavo::GatherMachineFacts();
};

// Every entry below a directory, links not followed, with its size.
std::map<std::string, std::uintmax_t> Snapshot(const fs::path& dir) {
  std::map<std::string, std::uintmax_t> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    entries[name] = entry.is_regular_file() && !entry.is_symlink() ? entry.file_size() : 0;
  }
  return entries;
}

// The file manager over temporary drives C:, A: and E:, with a directory
// beside them that links in drive C: lead to.
struct SoakWorld {
  SoakWorld() {
    drives.File("WORK/NOTES.TXT", "These are the notes.\r\nA second line.\r\n");
    drives.File("WORK/SUB/DEEP.TXT", std::string(5000, 'd'));
    drives.File("RUN.EXE", "");
    drives.File("GO.BAT", "VER\r\n");
    drives.File("DATA.BIN", std::string("\x01\x02\x00\xff binary", 12));
    drives.Dir("EMPTY");
    fs::create_directories(outside / "inner");
    std::ofstream(outside / "SECRET.TXT") << "outside the drives";
    std::ofstream(outside / "inner" / "KEEP.TXT") << "keep";
    fs::create_directory_symlink(outside, drives.c() / "OUTDIR");
    fs::create_symlink(outside / "SECRET.TXT", drives.c() / "OUT.TXT");
    Reinstall();
    outsideBefore = Snapshot(outside);
  }

  // The suite's programs in the install directory, as after an installation
  // (the random keys may erase them).
  void Reinstall() {
    for (const char* program :
         {"ZR.EXE", "QUELMA.EXE", "MAVO.EXE", "KORDALIS.EXE", "VORN.EXE", "SALVORN.EXE"}) {
      if (!fs::exists(drives.install() / program)) std::ofstream(drives.install() / program);
    }
  }

  fs::path top() const { return drives.c().parent_path(); }

  TempDrives drives;
  fs::path outside = top() / "outside";
  std::map<std::string, std::uintmax_t> outsideBefore;
  soak::ProbingBackend backend;
  Screen screen;
  Console console{screen, backend};
  dos::Dos dos{drives.Map("AE")};
  SoakRunner runner{dos,
                    {drives.c(), drives.install(), drives.OtherDrive('A'), drives.OtherDrive('E')}};
  CommandInterpreter interpreter{console, dos, runner};
  DosLink link{screen, dos, interpreter};
  Zentrel z{console, screen, link};
};

// Random input, weighted toward what a user does most: moving about, Enter,
// answering boxes; every command key now and then; the mouse on every cell.
void ScriptRandomInput(ScriptBackend& backend, long count, unsigned seed) {
  using namespace scan;
  const std::vector<KeyEvent> keys = {
      {0, Down},  {0, Down},   {0, Up},     {0, PgDn}, {0, PgUp}, {0, Home},  {0, End},
      {0, Left},  {0, Right},  {0, Down},   {'\r', 0}, {'\r', 0}, {27, 0},    {'\t', 0},
      {' ', 0},   {8, 0},      {0, F1},     {0, F2},   {0, F3},   {0, F4},    {0, F5},
      {0, F6},    {0, F7},     {0, F8},     {0, F9},   {0, F10},  {0, AltF1}, {0, AltF2},
      {0, AltF5}, {0, CtrlF1}, {0, CtrlF2}, {'A', 0},  {'T', 0},  {'Y', 0},   {'N', 0},
      {'F', 0},   {'a', 0},    {'t', 0},    {'b', 0},  {'x', 0},  {'1', 0},   {'.', 0},
      {'Q', 0},   {'E', 0},    {'C', 0},    {'D', 0},  {0, Del},  {0, Ins},   {'~', 0}};
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pickKey(0, keys.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> column(1, kColumns);
  std::uniform_int_distribution<int> row(1, kRows);
  std::uniform_int_distribution<int> gap(1, 40);
  double time = 0;
  for (long i = 0; i < count; ++i) {
    const int p = percent(random);
    time += p < 3 ? 6 : gap(random) / 20.0;  // now and then long enough for any box to close
    if (p < 80) {
      backend.At(time, keys[pickKey(random)]);
    } else {
      const int buttons = p < 90 ? kLeftButton : p < 95 ? kRightButton : 0;
      const int c = column(random);
      const int r = row(random);
      backend.At(time, MouseEvent{c, r, buttons});
      backend.At(time + 0.1, MouseEvent{c, r, 0});  // and let go
      ++i;
    }
  }
}

void ExpectPanesConsistent(ZentrelState& s, long event) {
  for (const PaneSide side : {PaneSide::Left, PaneSide::Right}) {
    const PaneRef p = Pane(s, side);
    ASSERT_GE(p.Count, 0) << "event " << event;
    ASSERT_LT(static_cast<std::size_t>(p.Count), p.Entries.size()) << "event " << event;
  }
}

TEST(Soak, RandomKeysAndMouseAgainstTheFileManager) {
  const long events = soak::SoakEvents(5000);
  SoakWorld world;
  // Printing and settings stay beside the drives.
  const EnvGuard printer("QUORV_PRINTER", "file:" + (world.top() / "printer.txt").string());
  const EnvGuard config("XDG_CONFIG_HOME", (world.top() / "config").string());
  const fs::path workingDirectory = fs::current_path();
  const auto workingBefore = fs::last_write_time(workingDirectory);
  ScriptRandomInput(world.backend, events, soak::SoakSeed(20261212));

  const std::uintptr_t top = soak::FrameHere();
  const auto started = std::chrono::steady_clock::now();
  long runs = 0;
  long steps = 0;
  std::size_t heapAtWarm = 0;
  std::size_t deepestAtWarm = 0;
  int busyIn = -1;             // the step that polled without waiting
  std::map<int, long> visits;  // steps run, by kind
  const long warm = events / 5;
  // The program ends now and then (exit menu, a program that takes over);
  // it then starts again on the rest of the script, as a user would.
  while (!world.backend.Exhausted() && busyIn < 0) {
    ++runs;
    world.Reinstall();
    world.z.s = ZentrelState{};
    world.z.handler = Handler::ReportError;
    try {
      for (Next next = Next::StartUp; next != Next::Exit; ++steps) {
        busyIn = static_cast<int>(next);
        ++visits[static_cast<int>(next)];
        next = RunOne(world.z, next);
        if (heapAtWarm == 0 && world.backend.events() >= warm) {
          heapAtWarm = soak::HeapInUse();
          deepestAtWarm = top - world.backend.deepest();
        }
      }
      busyIn = -1;
    } catch (const ScriptEnded&) {
      busyIn = -1;
    } catch (const ProgramReplaced&) {
      busyIn = -1;
    } catch (const BusyPolling&) {
    }
    ExpectPanesConsistent(world.z.s, world.backend.events());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::size_t heapAtEnd = soak::HeapInUse();
  const std::size_t deepest = top - world.backend.deepest();

  std::printf(
      "[   INFO   ] file manager soak: %ld events (%ld consumed), %ld runs, %ld steps, %.1f s; "
      "programs %ld, shells %ld, hand-overs %ld\n",
      events, world.backend.events(), runs, steps, seconds, world.runner.programs,
      world.runner.shells, world.runner.replacements);
  std::printf("[   INFO   ] %zu kinds of step run:", visits.size());
  for (const auto& [kind, count] : visits) {
    const std::string_view name = Name(static_cast<Next>(kind));
    std::printf(" %.*s:%ld", static_cast<int>(name.size()), name.data(), count);
  }
  std::printf("\n");
  std::printf(
      "[   INFO   ] stack depth: %zu bytes after %ld events, %zu at the end; heap in use: %zu "
      "bytes after %ld events, %zu at the end; peak resident %ld KiB\n",
      deepestAtWarm, warm, deepest, heapAtWarm, warm, heapAtEnd, soak::PeakResidentKiB());

  EXPECT_EQ(busyIn, -1) << Name(static_cast<Next>(busyIn)) << " polled without waiting, at event "
                        << world.backend.events() << ":\n"
                        << PageText(world.backend.presented());
  EXPECT_TRUE(world.backend.Exhausted());
  // A command that nested instead of continuing would deepen the stack with
  // every use; allow for the odd deeper path seen only late.
  EXPECT_LE(deepest, deepestAtWarm + 128 * 1024);
  EXPECT_LE(heapAtEnd, heapAtWarm + 2 * 1024 * 1024);
  EXPECT_EQ(world.runner.escapes, std::vector<std::string>{});
  EXPECT_EQ(Snapshot(world.outside), world.outsideBefore);
  for (const auto& entry : fs::directory_iterator(world.top())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "c" || name == "quorv" || name == "drive-A" || name == "drive-E" ||
                name == "outside" || name == "printer.txt")
        << "created outside the drives: " << entry.path();
  }
  EXPECT_EQ(fs::last_write_time(workingDirectory), workingBefore);
}

}  // namespace
}  // namespace quorv::zentrel::testing
