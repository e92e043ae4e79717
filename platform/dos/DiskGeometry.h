#pragma once

#include <cstdint>

namespace quorv::dos {

// Answer of the DOS disk-free query.
struct DiskGeometry {
  std::uint16_t totalClusters = 0;
  std::uint16_t freeClusters = 0;
  std::uint16_t sectorsPerCluster = 0;
  std::uint16_t bytesPerSector = 0;
  bool operator==(const DiskGeometry&) const = default;
};

// Host byte figures in DOS geometry: 512-byte sectors, sectors per cluster
// doubled from 1 up to at most 64 until the total fits in 65535 clusters,
// both cluster counts then capped at 65535 (so at most 65535 x 64 x 512 =
// 2,147,450,880 bytes show). Free clusters never exceed total clusters.
DiskGeometry GeometryFromBytes(std::uint64_t totalBytes, std::uint64_t freeBytes);

}  // namespace quorv::dos
