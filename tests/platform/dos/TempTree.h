#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/TempDir.h"

namespace quorv::dos::testing {

// A temporary directory (see TempDir) to build a tree of host files in.
class TempTree {
 public:
  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path Dir(std::string_view relative) const;
  std::filesystem::path File(std::string_view relative, std::string_view content = {}) const;

 private:
  TempDir dir_{"quorv-dos"};
};

std::string ReadHostFile(const std::filesystem::path& path);

}  // namespace quorv::dos::testing
