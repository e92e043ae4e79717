// MAVO: twelve lines about this machine and its current drive, as the file
// manager's system information box reads them.
#include <cstdio>
#include <string>

#include "companions/mavo/MachineFacts.h"
#include "companions/mavo/MavoReport.h"
#include "platform/dos/StartingDos.h"

int main() {
  quorv::dos::Dos dos = quorv::dos::StartingDos();
  const std::string report = quorv::mavo::Report(dos, quorv::mavo::GatherMachineFacts());
  if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "MAVO: cannot write the report\n");
    return 1;
  }
  return 0;
}
