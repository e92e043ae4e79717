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
// arithmetic that keeps the low 32 bits of each product.
std::uint32_t FreeBytes(const DiskFreeRecord& record);

// The five report lines, each ended by CR LF.
std::string Report(const DiskFreeRecord& record);

}  // namespace quorv::quelma
