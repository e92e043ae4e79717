// KORDALIS: toggles one attribute of one file and shows the attributes it then has.
#include <cstdio>
#include <string_view>
#include <vector>

#include "companions/kordalis/Kordalis.h"
#include "platform/dos/StartingDos.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  quorv::dos::Dos dos = quorv::dos::StartingDos();
  const quorv::kordalis::Outcome outcome = quorv::kordalis::Run(arguments, dos);
  std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
  std::fwrite(outcome.errors.data(), 1, outcome.errors.size(), stderr);
  return outcome.status;
}
