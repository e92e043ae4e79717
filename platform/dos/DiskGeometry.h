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

// The host's own figures of a disk: its size and the bytes an ordinary user
// may still write (what df calls Avail).
struct DiskBytes {
  std::uint64_t total = 0;
  std::uint64_t free = 0;
};

// Host byte figures in DOS geometry: 512-byte sectors, sectors per cluster
// doubled from 1 up to at most 64 until the total fits in 65535 clusters.
// A larger disk (over 65535 x 64 x 512 = 2,147,450,880 bytes) shows 65535
// clusters in all, and its free clusters are scaled by the same factor, so
// free/total stays the disk's real ratio. Free clusters never exceed total
// clusters.
DiskGeometry GeometryFromBytes(std::uint64_t totalBytes, std::uint64_t freeBytes);

}  // namespace quorv::dos
