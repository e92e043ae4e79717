#include "platform/dos/DiskGeometry.h"

#include <gtest/gtest.h>

namespace quorv::dos {
namespace {

TEST(DiskGeometry, HostFiguresInDosGeometry) {
  struct Case {
    std::uint64_t total;
    std::uint64_t free;
    DiskGeometry expected;
  };
  constexpr std::uint64_t kMiB = 1024 * 1024;
  const Case cases[] = {
      {0, 0, {0, 0, 1, 512}},
      {1440 * 1024, 512 * 1024, {2880, 1024, 1, 512}},           // a 1.44 MB floppy
      {65535ull * 512, 1000, {65535, 1, 1, 512}},                // just fits with 1 sector
      {65536ull * 512, 65536ull * 512, {32768, 32768, 2, 512}},  // one more: 2 sectors
      {100 * kMiB, 30 * kMiB, {51200, 15360, 4, 512}},
      {2147450880ull, 2147450880ull, {65535, 65535, 64, 512}},  // the largest DOS drive
      {500000 * kMiB, 1000 * kMiB, {65535, 32000, 64, 512}},    // capped totals
      {500000 * kMiB, 400000 * kMiB, {65535, 65535, 64, 512}},  // capped free
      {10 * kMiB, 20 * kMiB, {20480, 20480, 1, 512}},           // free never above total
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeometryFromBytes(c.total, c.free), c.expected) << c.total << " / " << c.free;
  }
}

}  // namespace
}  // namespace quorv::dos
