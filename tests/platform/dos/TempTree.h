#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorv::dos::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Dir(std::string_view relative) const;
  std::filesystem::path File(std::string_view relative, std::string_view content = {}) const;

 private:
  std::filesystem::path root_;
};

std::string ReadHostFile(const std::filesystem::path& path);

}  // namespace quorv::dos::testing
