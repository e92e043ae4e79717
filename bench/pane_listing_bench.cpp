// Time to list a directory into a pane: the lister, reading the listing file,
// sorting and drawing, from the key that asks for it to the drawn pane.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "companions/zr/ZrListing.h"
#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/command/OutputSink.h"
#include "platform/command/ProcessRunner.h"
#include "platform/dos/Dos.h"
#include "platform/script/ScriptBackend.h"
#include "tests/TempDir.h"
#include "zentrel/Program.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/PaneListing.h"

namespace fs = std::filesystem;
using namespace quorv;

namespace {

// A drive C: whose directory BIG holds `files` files.
struct BigDirectory {
  // Declared before top, which is initialized from dir.path(), so this member order is needed.
  TempDir dir{"pane-bench"};
  fs::path top = dir.path();

  explicit BigDirectory(int files) {
    // c becomes the root of drive C and quorv the install directory, which gets an empty ZR.EXE.
    fs::create_directories(top / "c" / "BIG");
    fs::create_directories(top / "quorv");
    std::ofstream(top / "quorv" / "ZR.EXE") << "";
    // Files F0.TXT to F(files-1).TXT of one byte each, made before the timed loop.
    for (int i = 0; i < files; ++i)
      std::ofstream(top / "c" / "BIG" / ("F" + std::to_string(i) + ".TXT")) << "x";
  }
};

void ListPane(benchmark::State& state) {
  BigDirectory disk(static_cast<int>(state.range(0)));
  dos::DriveMap map;
  map.Root('C') = disk.top / "c";
  map.installDir = disk.top / "quorv";
  dos::Dos dos(map);
  ScriptBackend backend;
  Screen screen;
  Console console(screen, backend);
  RecordingProcessRunner runner;
  // ZR.EXE is not started: the runner calls this function, which writes zr::Listing of the first
  // argument to standard output and reports exit status 0.
  runner.SetStandIn("ZR.EXE", [&dos](const ProgramLaunch& launch, OutputSink& out, OutputSink&) {
    out.Write(zr::Listing(dos, launch.arguments.at(0)));
    return 0;
  });
  CommandInterpreter interpreter(console, dos, runner);
  zentrel::DosLink link(screen, dos, interpreter);
  zentrel::Zentrel z(console, screen, link);
  z.s.StartDrive = "C:";
  z.s.SortOn = 1;
  z.s.RightPath = "C:\\BIG";
  // Each round asks again for the right pane, steps from ListPane until AfterHighlight and
  // presents the console, so drawing is timed too.
  for (auto _ : state) {
    z.s.LoadPane = zentrel::PaneSide::Right;
    zentrel::Next next = zentrel::Next::ListPane;
    while (next != zentrel::Next::AfterHighlight) next = zentrel::Step(z, next);
    console.Present();
  }
  state.counters["entries"] = z.s.RightCount;
}
// Runs with 10000 and 100000 files, reported in milliseconds, each for at least 2 seconds.
BENCHMARK(ListPane)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
