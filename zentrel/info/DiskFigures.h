#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The disk figures that the disk space and the system information boxes work
// out from the first four lines of a QUELMA report.
namespace quorv::zentrel {

class DosLink;

// Reads the work file item by item: an item is a line up to its first comma
// or its end, leading blanks skipped; one that starts with a double quote runs
// to the next double quote; an empty line is an empty item. DosError 62 past
// the end.
class ItemReader {
 public:
  explicit ItemReader(DosLink& file) : file_(file) {}
  std::string Next();

 private:
  DosLink& file_;
  std::string rest_;  // the line after a comma, not read yet
  bool inLine_ = false;
};

// A count of a report line: the text from its 20th character, blanks passed
// over, read as a number and rounded (halves to even). A line shorter than 19
// characters fails (DosError 5), as does a value beyond 32 bits (6); a line
// of exactly 19 characters gives 0.
std::int32_t ReportCount(std::string_view line);

struct DiskCounts {
  std::int32_t totalClusters = 0;
  std::int32_t freeClusters = 0;
  std::int32_t sectorsPerCluster = 0;
  std::int32_t bytesPerSector = 0;
};

struct DiskResults {
  std::int32_t diskBytes = 0;  // low 32 bits of the products, as the report gives them
  std::int32_t bytesFree = 0;
  std::int32_t percentFree = 0;
};

// Disk bytes and bytes free in 32-bit arithmetic that keeps the low 32 bits
// of each product; the percentage free rounded, halves to even. A total of 0
// clusters fails (DosError 11, division by zero).
DiskResults ComputeDiskResults(const DiskCounts& counts);

// Reads the four counts and writes each on rows 12 to 15 as soon as it is read.
DiskCounts ReadDiskCounts(Zentrel& z, ItemReader& items);
// Writes the percentage and the byte figures on rows 9 to 11.
void ShowDiskResults(Zentrel& z, const DiskCounts& counts);

// The work file both boxes read.
inline constexpr std::string_view kInfoFile = "\\QUORV\\INFOFILE.DAT";

}  // namespace quorv::zentrel
