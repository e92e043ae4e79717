// VORN: disk functions of the suite; LCOPY copies a file too large for one
// disk across several, LJOIN joins the pieces back.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "companions/salvorn/BatchRunner.h"
#include "companions/salvorn/PlainKeyWait.h"
#include "companions/salvorn/ZentrelPath.h"
#include "companions/vorn/DiskKey.h"
#include "companions/vorn/Vorn.h"
#include "platform/LeavingMessage.h"
#include "platform/dos/StartingDos.h"

namespace {

// Started by the file manager (its exit menu) with nothing to do: what VORN
// does, on a cleared screen, until a key; then back to the file manager, as
// the batch runner goes back. Returns only when that fails.
int ShowWhatItDoes(const quorv::dos::Dos& dos) {
  std::cout << "\x1b[H\x1b[2J" << quorv::vorn::kUsage;
  std::cout.flush();
  quorv::salvorn::AwaitKeyOnTerminal(quorv::salvorn::kReturnPrompt);
  quorv::WriteLeavingMessage(quorv::salvorn::ReturnToZentrel(dos, "vorn"));
  return 1;
}

bool StartedByTheFileManager() {
  const char* zentrel = std::getenv("QUORV_ZENTREL");
  return zentrel != nullptr && *zentrel != '\0' && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  quorv::dos::Dos dos = quorv::dos::StartingDos();
  if (arguments.empty() && StartedByTheFileManager()) return ShowWhatItDoes(dos);

  // The next disk is asked for on the terminal, whatever the output goes to;
  // with no terminal to ask, a full disk ends the copy.
  quorv::vorn::NextDisk nextDisk;
  if (const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY); tty >= 0) {
    close(tty);
    nextDisk = [] { return quorv::vorn::AwaitDiskKey().value_or(false); };
  }
  const int status = quorv::vorn::Run(arguments, dos, std::cout, std::cerr, nextDisk);
  std::cout.flush();
  return status;
}
