// One command line through the command interpreter over a temporary drive whose
// root holds a link to a directory outside it. Whatever the line (built-ins,
// redirections, programs, batch files), nothing outside the drive and the
// install directory may change, no program may be started from outside them,
// and nothing from outside may be copied in.
#include <stdlib.h>

#include <map>

#include "fuzz/FuzzSupport.h"
#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/dos/DosError.h"
#include "platform/script/ScriptBackend.h"

namespace {

using namespace quorv;
namespace fs = std::filesystem;

constexpr std::string_view kSecret = "TOP-SECRET";

// Every entry below a directory (links not followed) with its contents.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    std::string contents;
    if (it->is_symlink()) {
      contents = "-> " + fs::read_symlink(it->path(), error).string();
    } else if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      contents = "<dir>";
    }
    entries[it->path().lexically_relative(dir).string()] = contents;
  }
  return entries;
}

struct World {
  World() {
    fs::create_directories(outside / "keep");
    fuzz::WriteFile(outside / "SECRET.TXT", kSecret);
    fuzz::WriteFile(outside / "keep" / "FILE.TXT", kSecret);
    fuzz::WriteFile(outside / "RUN.BAT", "VER\r\n");
    fuzz::WriteFile(outside / "TOOL.EXE", "");
    fs::create_directories(install);
    for (const char* program : {"ZR.EXE", "MAVO.EXE", "QUELMA.EXE"})
      fuzz::WriteFile(install / program, "");
    setenv("QUORV_PRINTER", ("file:" + printer.string()).c_str(), 1);
    outsideBefore = Snapshot(outside);
  }

  // Drive C: as each run starts: a few files, a subdirectory, a batch file and
  // links that lead out of the drive.
  void ResetDrive() {
    std::error_code ignored;
    fs::remove_all(c, ignored);
    fs::remove(printer, ignored);
    fs::create_directories(c / "WORK" / "SUB");
    fuzz::WriteFile(c / "README.TXT", "read me\r\n");
    fuzz::WriteFile(c / "WORK" / "NOTES.TXT", "notes\r\n");
    fuzz::WriteFile(c / "GO.BAT", "CD WORK\r\nVER > OUT.TXT\r\nCD ..\r\n");
    fs::create_directory_symlink("../outside", c / "OUT");
    fs::create_symlink("../outside/SECRET.TXT", c / "LEAK.TXT");
    fs::create_directory_symlink("/", c / "SLASH");
    fs::create_directory_symlink("WORK", c / "INSIDE");
  }

  dos::DriveMap Map() const {
    dos::DriveMap map;
    map.Root('C') = c;
    map.Root('E') = top.path() / "missing";
    map.installDir = install;
    return map;
  }

  TempDir top{"interpreter-fuzz"};
  fs::path c = top.path() / "c";
  fs::path install = top.path() / "quorv";
  fs::path outside = top.path() / "outside";
  fs::path printer = top.path() / "printer.txt";
  std::map<std::string, std::string> outsideBefore;
};

bool InsideDrives(const World& world, const fs::path& path) {
  return fuzz::LexicallyWithin(path, world.c) || fuzz::LexicallyWithin(path, world.install);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  fuzz::Bytes input(data, size);
  const std::string line(input.Until('\n').substr(0, 300));
  const std::string_view answers = input.Take(4);  // keys for a question it may ask

  world.ResetDrive();
  dos::Dos dos(world.Map());
  ScriptBackend backend;
  Screen screen;
  Console console(screen, backend);
  RecordingProcessRunner runner;
  CommandInterpreter interpreter(console, dos, runner);
  for (const char key : answers) backend.Key(static_cast<std::uint8_t>(key));
  try {
    interpreter.RunShell(line);
  } catch (const ScriptEnded&) {
  } catch (const DosError&) {
  } catch (const ProgramReplaced&) {
  }

  FUZZ_CHECK(Snapshot(world.outside) == world.outsideBefore);
  for (const auto& entry : fs::directory_iterator(world.top.path())) {
    const std::string name = entry.path().filename().string();
    FUZZ_CHECK(name == "c" || name == "quorv" || name == "outside" || name == "printer.txt");
  }
  for (const fs::path& dir : {world.c, world.install}) {
    for (const auto& [name, contents] : Snapshot(dir))
      FUZZ_CHECK(contents.find(kSecret) == std::string::npos);
  }
  std::ifstream printed(world.printer, std::ios::binary);
  const std::string printedText((std::istreambuf_iterator<char>(printed)),
                                std::istreambuf_iterator<char>());
  FUZZ_CHECK(printedText.find(kSecret) == std::string::npos);
  for (const auto& record : runner.records()) {
    if (record.kind == RecordingProcessRunner::Record::Kind::Shell) {
      FUZZ_CHECK(InsideDrives(world, record.shellDirectory));
    } else {
      FUZZ_CHECK(InsideDrives(world, record.program.hostPath));
      FUZZ_CHECK(InsideDrives(world, record.program.workingDirectory));
    }
  }
  return 0;
}
