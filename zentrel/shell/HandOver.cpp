#include "zentrel/shell/HandOver.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "zentrel/shell/DosLink.h"

namespace quorv::zentrel {

void HandOver(Zentrel& z, std::string_view path) {
  // The batch runner comes back to the very program that handed over to it.
  if (const char* set = std::getenv(kZentrelVariable); set == nullptr || *set == '\0') {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) setenv(kZentrelVariable, self.c_str(), 1);
  }
  z.link.RunProgram(path);
}

}  // namespace quorv::zentrel
