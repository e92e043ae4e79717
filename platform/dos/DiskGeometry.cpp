#include "platform/dos/DiskGeometry.h"

#include <algorithm>

namespace quorv::dos {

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
  const std::uint64_t total = std::min(totalBytes / clusterBytes, kMaxClusters);
  const std::uint64_t free = std::min(freeBytes / clusterBytes, total);
  return DiskGeometry{static_cast<std::uint16_t>(total), static_cast<std::uint16_t>(free),
                      static_cast<std::uint16_t>(sectorsPerCluster),
                      static_cast<std::uint16_t>(kSectorBytes)};
}

}  // namespace quorv::dos
