#include "zentrel/Commands.h"
#include "zentrel/shell/HandOver.h"

namespace quorv::zentrel {

std::optional<Next> HandOverStep(Zentrel& z, Next next) {
  switch (next) {
    case Next::ExitMenu:
      return ExitMenu(z);
    case Next::DosShell:
      return DosShell(z);
    case Next::RunSelected:
      return RunSelected(z);
    case Next::ShowHelp:
      return ShowHelp(z);
    default:
      return std::nullopt;
  }
}

// A program of the suite that does not start sends the file manager through
// its start-up again; a batch runner that does not start ends it.
std::optional<Next> HandOverHandler(Zentrel& z, int) {
  switch (z.handler) {
    case Handler::HandOverRestart:
      return RestartAfterHandOver(z);
    case Handler::RunSelectedFatal:
      return RunSelectedFailed(z);
    default:
      return std::nullopt;
  }
}

}  // namespace quorv::zentrel
