// A large directory is examined on several threads while it is still being
// read: a read that fails half-way must end in the read's error, with every
// helper stopped, and leave nothing behind that spoils the next listing.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/dos/Dos.h"
#include "tests/TempDir.h"
#include "tests/faults/Faults.h"

namespace quorv {
namespace {

TEST(LargeListingFaults, AReadErrorHalfWayEndsTheListingWithIt) {
  constexpr int kFiles = 6000;
  const TempDir temp("quorv-large-listing");
  const std::filesystem::path big = temp.path() / "c" / "big";
  std::filesystem::create_directories(big);
  for (int i = 0; i < kFiles; ++i) std::ofstream(big / ("f" + std::to_string(i) + ".txt")) << i;
  dos::DriveMap map;
  map.Root('C') = temp.path() / "c";
  const dos::Dos dos(map);
  const std::uint16_t everything = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

  // Past the first few thousand names, when the examination is well under way.
  for (const int after : {100, 3000, kFiles - 10}) {
    SCOPED_TRACE(after);
    int error = 0;
    {
      const faults::Armed armed({faults::Call::ReadDir, "/c/big", EIO, after});
      try {
        dos.Find("C:\\BIG\\*.*", everything);
      } catch (const DosError& e) {
        error = e.number;
      }
      EXPECT_EQ(faults::Fired(), 1);
    }
    EXPECT_EQ(error, dos::kDeviceIoError);
    EXPECT_EQ(dos.Find("C:\\BIG\\*.*", everything).size(), kFiles + 2u);  // and "." and ".."
  }
}

}  // namespace
}  // namespace quorv
