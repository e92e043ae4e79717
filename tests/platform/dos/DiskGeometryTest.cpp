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
      {10 * kMiB, 20 * kMiB, {20480, 20480, 1, 512}},           // free never above total
      // Larger disks: 65535 clusters in all, the free ones scaled alike, so
      // the ratio stays (rounded down).
      {2147483648ull, 2147483648ull, {65535, 65535, 64, 512}},     // 2 GiB, all free
      {2147483648ull, 1073741824ull, {65535, 32767, 64, 512}},     // 2 GiB, half free (32767.5)
      {500000 * kMiB, 1000 * kMiB, {65535, 131, 64, 512}},         // 0.2 %
      {500000 * kMiB, 400000 * kMiB, {65535, 52428, 64, 512}},     // 80 %
      {264000000000ull, 81840000000ull, {65535, 20315, 64, 512}},  // 31 % of 264 GB
      {~0ull, ~0ull / 4, {65535, 16383, 64, 512}},                 // the largest the host counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeometryFromBytes(c.total, c.free), c.expected) << c.total << " / " << c.free;
  }
}

}  // namespace
}  // namespace quorv::dos
