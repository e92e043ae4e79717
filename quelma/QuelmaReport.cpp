/*
 * Holds the parts of QUELMA that need no disk: the drive number chosen from the arguments, the
 * free-byte product of a disk-free record, and the report text in fixed columns.
 */
#include "quelma/QuelmaReport.h"

#include <array>

namespace quorv::quelma {

int DriveNumberOf(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return 0;
  const std::string_view first = arguments.front();
  // An empty argument or a longer one, such as "A:" or "AB", falls back to the current drive.
  if (first.size() != 1) return 0;
  // Only the letters A-Z fold; "A"-"E" and "a"-"e" pick drives 1-5.
  const char letter = first[0];
  if (letter >= 'A' && letter <= 'E') return letter - 'A' + 1;
  if (letter >= 'a' && letter <= 'e') return letter - 'a' + 1;
  return 0;
}

std::uint32_t FreeBytes(const DiskFreeRecord& record) {
  // Casting before multiplying makes the product unsigned 32-bit; 4 sectors of 512 bytes give 2048
  // bytes per cluster.
  const std::uint32_t perCluster =
      std::uint32_t{record.sectorsPerCluster} * std::uint32_t{record.bytesPerSector};
  // For example, 2500 available clusters of 2048 bytes give 5,120,000.
  return std::uint32_t{record.availableClusters} * perCluster;
}

std::string Report(const DiskFreeRecord& record, std::uint64_t freeBytes) {
  struct Line {
    std::string_view label;  // 20 characters: the number starts in column 21
    std::uint64_t value;
  };
  // The array order is the line order, and each label is padded to 20 characters, so the first
  // line reads "Total clusters      10000".
  const std::array<Line, 5> lines{{
      {"Total clusters      ", record.totalClusters},
      {"Available clusters  ", record.availableClusters},
      {"Sectors per cluster ", record.sectorsPerCluster},
      {"Bytes per sector    ", record.bytesPerSector},
      {"Disk space free     ", freeBytes},
  }};
  std::string text;
  for (const Line& line : lines) {
    text += line.label;
    text += std::to_string(line.value);
    // CR LF ends every line, the last one included; the MAVO test finds each line by its text
    // followed by "\r\n".
    text += "\r\n";
  }
  return text;
}

}  // namespace quorv::quelma
