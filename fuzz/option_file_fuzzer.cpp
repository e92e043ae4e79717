// The option files (SORTOPT.DAT, COLOROPT.DAT) as the file manager reads them:
// item by item through its one work file, each item's value rounded to a
// 16-bit number. Any content must give numbers in range, overflow (6) or the
// end of the file (62), and reading lines must account for every byte.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/script/ScriptBackend.h"
#include "zentrel/shell/DosLink.h"

namespace {

using namespace quorv;

// Drive C: and an install directory below top.
dos::DriveMap MapBelow(const std::filesystem::path& top) {
  std::filesystem::create_directories(top / "c");
  std::filesystem::create_directories(top / "quorv");
  dos::DriveMap map;
  map.Root('C') = top / "c";
  map.installDir = top / "quorv";
  return map;
}

// The file manager's link to DOS over one temporary drive.
struct World {
  TempDir top{"option-file-fuzz"};
  dos::Dos dos{MapBelow(top.path())};
  ScriptBackend backend;
  Screen screen;
  Console console{screen, backend};
  RecordingProcessRunner runner;
  CommandInterpreter interpreter{console, dos, runner};
  zentrel::DosLink link{screen, dos, interpreter};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  zentrel::DosLink& link = world.link;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(world.top.path() / "quorv" / "SORTOPT.DAT", text);

  // Numbers, as start-up and the sort option read them (and on past the first).
  link.OpenInput("\\QUORV\\SORTOPT.DAT");
  for (int i = 0; i < 64; ++i) {
    try {
      const int n = link.ReadNumber();
      FUZZ_CHECK(n >= -32768 && n <= 32767);
    } catch (const DosError& e) {
      FUZZ_CHECK(e.number == 6 || e.number == dos::kInputPastEnd);
      if (e.number == dos::kInputPastEnd) break;
    }
  }
  link.Close();

  // Lines: every byte but the line ends comes back, in order.
  link.OpenInput("\\QUORV\\SORTOPT.DAT");
  std::string joined;
  while (!link.AtEnd()) {
    const std::string line = link.ReadLine();
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    joined += line;
  }
  link.Close();
  std::string expected(text);
  std::erase_if(expected, [](char c) { return c == '\r' || c == '\n'; });
  FUZZ_CHECK(joined == expected);

  // The value of any item is a number (infinite only for a huge exponent).
  FUZZ_CHECK(!std::isnan(dos::ItemValue(text)));
  return 0;
}
