/*
 * Builds files and directories below the TempTree root, creating any missing parent directories
 * first, and reads a host file back whole as raw bytes.
 */
#include "TempTree.h"

#include <fstream>
#include <sstream>

namespace quorv::dos::testing {

std::filesystem::path TempTree::Dir(std::string_view relative) const {
  const std::filesystem::path path = root() / relative;
  std::filesystem::create_directories(path);
  return path;
}

// Any existing file at the path is truncated; the default content leaves it empty.
std::filesystem::path TempTree::File(std::string_view relative, std::string_view content) const {
  const std::filesystem::path path = root() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace quorv::dos::testing
