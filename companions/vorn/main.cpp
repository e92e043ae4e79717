// VORN: disk functions of the suite; LCOPY copies a file too large for one
// disk across several, LJOIN joins the pieces back.
#include <iostream>
#include <string_view>
#include <vector>

#include "companions/vorn/Vorn.h"
#include "platform/dos/Dos.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  quorv::dos::Dos dos = [] {
    try {
      return quorv::dos::Dos::FromEnvironment();
    } catch (const quorv::DosError&) {
      // Started outside every drive: paths with a drive letter still work.
      return quorv::dos::Dos(quorv::dos::LoadDriveMap());
    }
  }();
  const int status = quorv::vorn::Run(arguments, dos, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
