// The pane listing of the file manager fed with arbitrary listing files: the
// lister's stand-in writes the fuzz input as DIRFILE.DAT, then a few keys move
// around, enter entries (whose names come from the listing) and open the
// screens that work on them. Nothing may crash, hang or leave a pane whose
// records, count and highlight disagree.
#include <array>

#include "fuzz/FuzzSupport.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/Program.h"

namespace {

using namespace quorv;
using namespace quorv::zentrel;

// Keys a user might press on a pane, chosen by the low bits of an input byte.
constexpr std::array<KeyEvent, 16> kKeys = {{
    {0, scan::Down},
    {0, scan::Up},
    {0, scan::PgDn},
    {0, scan::PgUp},
    {0, scan::End},
    {0, scan::Home},
    {'\r', 0},
    {0, scan::Left},
    {0, scan::Right},
    {0, scan::AltF1},  // view
    {'A', 0},          // attributes
    {'T', 0},          // disk space
    {'\t', 0},         // directory tree
    {27, 0},           // exit menu
    {0, scan::F10},    // sort
    {' ', 0},
}};

// More steps than any short script can take: the loop is stuck.
constexpr int kMostSteps = 200000;

void CheckPane(ZentrelState& s, PaneSide side) {
  const PaneRef p = Pane(s, side);
  FUZZ_CHECK(p.Count >= 0);
  FUZZ_CHECK(static_cast<std::size_t>(p.Count) < p.Entries.size());
  for (const PaneEntry& entry : p.Entries) FUZZ_CHECK(entry.size() == kEntryWidth);
  FUZZ_CHECK(p.Summary.size() <= 21);
  if (!p.Path.empty()) {
    FUZZ_CHECK(p.Path.size() >= 3 && p.Path[1] == ':' && p.Path[2] == '\\');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes input(data, size);
  const std::size_t keyCount = input.Byte() % 16;
  const std::string_view keys = input.Take(keyCount);
  const std::string listing(input.Rest());

  testing::ZentrelHarness h;
  h.drives.Dir("WORK/SUB");
  h.drives.File("WORK/NOTES.TXT", "notes\r\n");
  h.drives.File("RUN.EXE", "");
  h.runner.SetStandIn("ZR.EXE", [&listing](const ProgramLaunch&, OutputSink& out, OutputSink&) {
    out.Write(listing);
    return 0;
  });
  h.backend.Idle(6);  // the title screen
  for (const char key : keys) h.backend.At(h.backend.LastTime() + 0.5, kKeys[key & 15]);

  int steps = 0;
  try {
    for (Next next = Next::StartUp; next != Next::Exit; ++steps) {
      FUZZ_CHECK(steps < kMostSteps);
      next = RunOne(h.z, next);
    }
  } catch (const ScriptEnded&) {
  } catch (const ProgramReplaced&) {
  }

  ZentrelState& s = h.z.s;
  CheckPane(s, PaneSide::Left);
  CheckPane(s, PaneSide::Right);
  FUZZ_CHECK(s.ActivePane == PaneSide::Left || s.ActivePane == PaneSide::Right);
  return 0;
}
