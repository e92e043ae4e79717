#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorv::quelma {

// What the disk-free query answers for a drive: four unsigned 16-bit counts.
struct DiskFreeRecord {
  std::uint16_t totalClusters = 0;
  std::uint16_t availableClusters = 0;
  std::uint16_t sectorsPerCluster = 0;
  std::uint16_t bytesPerSector = 0;
};

// Drive number of the disk-free query chosen by the first argument: 1-5 for
// exactly "A"-"E" (any case), otherwise 0, the current drive. Later arguments
// are never looked at.
int DriveNumberOf(std::span<const std::string_view> arguments);

// Available clusters x sectors per cluster x bytes per sector, in 32-bit
// arithmetic that keeps the low 32 bits of each product: the free bytes the
// record itself can tell.
std::uint32_t FreeBytes(const DiskFreeRecord& record);

// The five report lines, each ended by CR LF: the record's four counts, then
// the free bytes. On a disk larger than the counts can describe those are the
// disk's real free bytes (which may pass 32 bits), as nobody reads the fifth
// line back to work with the counts.
std::string Report(const DiskFreeRecord& record, std::uint64_t freeBytes);

}  // namespace quorv::quelma
