// DOS paths against a drive whose tree holds links that lead inside, outside,
// to "/", in a loop and nowhere, and a \QUORV install directory. Whatever the
// path, current directory or copy name, every host path the virtual DOS gives
// lies inside the drive's root or the install directory, both as written and
// once its links are resolved; the DOS path it reports is on one drive.
#include <unistd.h>

#include "fuzz/FuzzSupport.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosError.h"

namespace {

using namespace quorv;
namespace fs = std::filesystem;

struct World {
  World() {
    fs::create_directories(c / "WORK" / "SUB");
    fs::create_directories(c / "Long Directory Name");
    fs::create_directories(e);
    fs::create_directories(install / "DATA");
    fs::create_directories(outside / "DEEP");
    fuzz::WriteFile(c / "README.TXT", "x");
    fuzz::WriteFile(c / "readme.txt", "x");
    fuzz::WriteFile(c / "WORK" / "NOTES.TXT", "x");
    fuzz::WriteFile(c / "WORK" / "SUB" / "a file.text", "x");
    fuzz::WriteFile(install / "ZR.EXE", "x");
    fuzz::WriteFile(outside / "SECRET.TXT", "x");
    fs::create_directory_symlink("../outside", c / "OUT");
    fs::create_directory_symlink("../../outside/DEEP", c / "WORK" / "DEEPOUT");
    fs::create_directory_symlink("/", c / "SLASH");
    fs::create_directory_symlink("WORK", c / "INSIDE");
    fs::create_directory_symlink("../..", c / "WORK" / "UPUP");
    fs::create_directory_symlink("../quorv", c / "TOQUORV");
    fs::create_symlink("../outside/SECRET.TXT", c / "LEAK.TXT");
    fs::create_symlink("LOOP", c / "LOOP");
    fs::create_symlink("nowhere", c / "DANGLING");
    fs::create_directory_symlink("../outside", install / "ESCAPE");
    fs::create_directory_symlink("DATA", install / "INDATA");
    fs::create_directory_symlink("../c", install / "DRIVEC");
    realC = fs::canonical(c);
    realE = fs::canonical(e);
    realInstall = fs::canonical(install);
  }

  dos::DriveMap Map() const {
    dos::DriveMap map;
    map.Root('C') = c;
    map.Root('E') = e;
    map.Root('D') = top.path() / "missing";
    map.installDir = install;
    return map;
  }

  // Inside a drive root or the install directory, as written and as resolved.
  bool Inside(const fs::path& host) const {
    const bool written = fuzz::LexicallyWithin(host, c) || fuzz::LexicallyWithin(host, e) ||
                         fuzz::LexicallyWithin(host, install);
    // Resolve the longest part that exists: the rest is created as typed.
    fs::path existing = host.lexically_normal();
    while (!existing.empty() && access(existing.c_str(), F_OK) != 0 &&
           existing != existing.parent_path()) {
      existing = existing.parent_path();
    }
    std::error_code error;
    const fs::path real = fs::canonical(existing, error);
    if (error) return written;  // a link loop or a race: only the written form counts
    const bool resolved = fuzz::LexicallyWithin(real, realC) ||
                          fuzz::LexicallyWithin(real, realE) ||
                          fuzz::LexicallyWithin(real, realInstall);
    return written && resolved;
  }

  TempDir top{"path-fuzz"};
  fs::path c = top.path() / "c";
  fs::path e = top.path() / "e";
  fs::path install = top.path() / "quorv";
  fs::path outside = top.path() / "outside";
  fs::path realC, realE, realInstall;
};

void CheckResolved(const World& world, const dos::ResolvedPath& resolved) {
  FUZZ_CHECK(world.Inside(resolved.host));
  FUZZ_CHECK(resolved.dosPath.size() >= 3 && resolved.dosPath[0] == resolved.drive &&
             resolved.dosPath.substr(1, 2) == ":\\");
  FUZZ_CHECK(resolved.dosPath.find("\\..") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  fuzz::Bytes input(data, size);
  const std::uint8_t operation = input.Byte();
  const std::string first(input.Until('\0'));
  const std::string second(input.Until('\0'));

  dos::Dos dos(world.Map());
  try {
    // A current directory first, so that relative paths start somewhere odd.
    if (operation & 0x80) dos.ChangeDirectory(second);
    if (operation & 0x40) dos.SetCurrentDrive(second.empty() ? 'E' : second[0]);
  } catch (const DosError&) {
  }
  const std::string current = dos.CurrentDirectory();
  FUZZ_CHECK(current.size() >= 3 && current.substr(1, 2) == ":\\");
  CheckResolved(world, dos.Resolve(current));

  try {
    switch (operation & 7) {
      case 0:
        CheckResolved(world, dos.Resolve(first));
        break;
      case 1:
        FUZZ_CHECK(world.Inside(dos.HostPath(first)));
        break;
      case 2:
        FUZZ_CHECK(world.Inside(dos.TargetInDirectory(first, second)));
        break;
      case 3:
        for (const dos::FindEntry& entry : dos.Find(first, 0xFF)) {
          FUZZ_CHECK(entry.hostName.find('/') == std::string::npos);
          FUZZ_CHECK(entry.name.size() <= 12);
        }
        break;
      case 4:
        dos.ChangeDirectory(first);
        CheckResolved(world, dos.Resolve(dos.CurrentDirectory()));
        break;
      case 5:
        if (dos.Exists(first)) CheckResolved(world, dos.Resolve(first));
        break;
      case 6:
        (void)dos.Attributes(first);
        CheckResolved(world, dos.Resolve(first));
        break;
      case 7: {
        // A host path back to DOS and again to the host.
        const std::string back = dos.DosPathOfHost(world.c / first);
        CheckResolved(world, dos.Resolve(back));
        break;
      }
    }
  } catch (const DosError&) {
  }
  return 0;
}
