#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/dos/DriveMap.h"
#include "tests/TempDir.h"

namespace quorv::testing {

// Temporary host directories for drives C: and D: and the install directory,
// removed again at the end. A:, B: and E: have no disk.
struct TempDrives {
  TempDir temp;
  std::filesystem::path base = temp.path();
  dos::DriveMap map;

  TempDrives() {
    for (const char* dir : {"c", "d", "home"}) std::filesystem::create_directory(base / dir);
    map.Root('C') = base / "c";
    map.Root('D') = base / "d";
    map.installDir = base / "home";
  }
  std::filesystem::path C() const { return base / "c"; }
  std::filesystem::path D() const { return base / "d"; }
  std::filesystem::path Home() const { return base / "home"; }

  static void Write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every path below dir, relative to it.
  static std::set<std::string> Tree(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      names.insert(std::filesystem::relative(entry.path(), dir).string());
    return names;
  }
};

}  // namespace quorv::testing
