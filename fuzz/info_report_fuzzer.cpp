// The reports the file manager's information boxes read back: MAVO's for the
// system information box (Ctrl+F1) and QUELMA's for the disk space box (T),
// each replaced by the fuzz input. Whatever they hold, the box is filled or
// closed without a crash or a hang, and nothing written into it reaches past
// its frame.
#include "fuzz/FuzzSupport.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/Program.h"

namespace {

using namespace quorv;
using namespace quorv::zentrel;

constexpr int kMostSteps = 200000;

// The frame of the box between rows top and bottom, columns 18 and 65, as
// the page shows it (the bottom edge carries the closing prompt).
bool FrameIntact(const Page& page, int top, int bottom) {
  for (int row = top + 1; row < bottom; ++row) {
    if (page.at(row, 18).ch != 0xBA || page.at(row, 65).ch != 0xBA) return false;
  }
  for (int column = 19; column <= 64; ++column) {
    if (page.at(top, column).ch != 205) return false;
  }
  return page.at(bottom, 18).ch == 0xC8 && page.at(bottom, 65).ch == 0xBC;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes input(data, size);
  const bool systemInfo = (input.Byte() & 1) != 0;
  const std::string report(input.Rest());

  testing::ZentrelHarness h;
  fuzz::WriteFile(h.drives.install() / "MAVO.EXE", "");
  const char* program = systemInfo ? "MAVO.EXE" : "QUELMA.EXE";
  h.runner.SetStandIn(program, [&report](const ProgramLaunch&, OutputSink& out, OutputSink&) {
    out.Write(report);
    return 0;
  });
  h.backend.Idle(6);  // the title screen
  if (systemInfo) {
    h.backend.Extended(scan::CtrlF1);
  } else {
    h.backend.Key('T');
  }

  try {
    int steps = 0;
    for (Next next = Next::StartUp; next != Next::Exit; ++steps) {
      FUZZ_CHECK(steps < kMostSteps);
      next = RunOne(h.z, next);
    }
  } catch (const ScriptEnded&) {
  }
  // The box waits for Esc, or the error report has closed it.
  h.console.Present();
  const Page& shown = h.backend.presented();
  const bool boxOpen = shown.at(systemInfo ? 2 : 5, 18).ch == 0xC9;
  if (boxOpen) FUZZ_CHECK(FrameIntact(shown, systemInfo ? 2 : 5, systemInfo ? 24 : 17));
  return 0;
}
