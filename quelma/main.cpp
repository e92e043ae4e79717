// QUELMA: the cluster geometry and free space of one drive as a five-line report.
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/dos/Dos.h"
#include "quelma/Quelma.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  quorv::dos::Dos dos = [] {
    try {
      return quorv::dos::Dos::FromEnvironment();
    } catch (const quorv::DosError&) {
      // Started outside every drive: the drives still answer.
      return quorv::dos::Dos(quorv::dos::LoadDriveMap());
    }
  }();
  return quorv::quelma::Run(arguments, dos, std::cout, std::cerr);
}
