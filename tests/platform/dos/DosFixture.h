#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TempTree.h"
#include "platform/dos/Dos.h"

namespace quorv::dos::testing {

// Drives over a temporary tree: C: and D: are directories, E: is mapped to a
// file, A: to a missing directory, B: to nothing; \QUORV is tree/install.
class DosFixture : public ::testing::Test {
 protected:
  DosFixture() {
    DriveMap map;
    map.Root('A') = tree.root() / "missing";
    map.Root('C') = tree.Dir("c");
    map.Root('D') = tree.Dir("d");
    map.Root('E') = tree.File("efile", "not a directory");
    map.installDir = tree.Dir("install");
    map.Label('C') = "WORKDISK01";
    dos = std::make_unique<Dos>(map);
  }
  std::filesystem::path C(std::string_view relative) const { return tree.root() / "c" / relative; }

  TempTree tree;
  std::unique_ptr<Dos> dos;
};

// The DOS error number an action throws, 0 when it throws none.
inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DosError& e) {
    return e.number;
  }
  return 0;
}

}  // namespace quorv::dos::testing
