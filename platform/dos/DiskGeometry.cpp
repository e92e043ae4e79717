#include "platform/dos/DiskGeometry.h"

#include <algorithm>

namespace quorv::dos {
namespace {

// A cluster count times 65535 may pass 64 bits.
__extension__ using Wide = unsigned __int128;

}  // namespace

DiskGeometry GeometryFromBytes(std::uint64_t totalBytes, std::uint64_t freeBytes) {
  constexpr std::uint64_t kSectorBytes = 512;
  constexpr std::uint64_t kMaxClusters = 65535;
  constexpr std::uint64_t kMaxSectorsPerCluster = 64;
  std::uint64_t sectorsPerCluster = 1;
  while (sectorsPerCluster < kMaxSectorsPerCluster &&
         totalBytes / (kSectorBytes * sectorsPerCluster) > kMaxClusters) {
    sectorsPerCluster *= 2;
  }
  const std::uint64_t clusterBytes = kSectorBytes * sectorsPerCluster;
  std::uint64_t total = totalBytes / clusterBytes;
  std::uint64_t free = std::min(freeBytes / clusterBytes, total);
  if (total > kMaxClusters) {
    // Rounded down, so that a disk never shows more free than it has.
    free = static_cast<std::uint64_t>(Wide{free} * kMaxClusters / total);
    total = kMaxClusters;
  }
  return DiskGeometry{static_cast<std::uint16_t>(total), static_cast<std::uint16_t>(free),
                      static_cast<std::uint16_t>(sectorsPerCluster),
                      static_cast<std::uint16_t>(kSectorBytes)};
}

}  // namespace quorv::dos
