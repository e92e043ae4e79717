// QUELMA: the cluster geometry and free space of one drive as a five-line report.
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/dos/StartingDos.h"
#include "quelma/Quelma.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  quorv::dos::Dos dos = quorv::dos::StartingDos();
  return quorv::quelma::Run(arguments, dos, std::cout, std::cerr);
}
