/*
 * Reads the counts from a QUELMA report through ItemReader and turns them into the figures both
 * boxes show. ItemReader splits the work file's lines into comma-separated items, and ReportCount
 * takes the number from each. ReadDiskCounts fills DiskCounts in the report's order, writing each
 * count as it is read. ShowDiskResults derives the byte totals and the percentage with
 * ComputeDiskResults. Bad input ends in a DosError with the numbers below.
 */
#include "zentrel/info/DiskFigures.h"

#include <cmath>
#include <limits>

#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "zentrel/info/Picture.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/NumberItem.h"

namespace quorv::zentrel {
namespace {

// Numbers passed to DosError for a short line, a value out of range and a zero total.
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;

std::int32_t ToCount(double value) {
  const double rounded = std::nearbyint(value);  // halves to even
  // The negated test also rejects NaN, whose comparisons are all false.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()))
    throw DosError(kOverflow, "figure out of range");
  return static_cast<std::int32_t>(rounded);
}

// Keeps the bit pattern: 3,000,000,000 becomes -1,294,967,296.
std::int32_t Low32(std::uint32_t value) {
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string ItemReader::Next() {
  std::string line;
  if (inLine_) {
    // The part of a line after a comma is served before any new line is read.
    line = std::move(rest_);
  } else {
    line = file_.ReadLine();
  }
  inLine_ = false;
  std::size_t at = line.find_first_not_of(' ');
  // A blank line gives an empty item and leaves nothing pending.
  if (at == std::string::npos) return {};
  std::string item;
  std::size_t after;  // where the item's separator search starts
  if (line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    // Without a closing quote the item runs to the line's end.
    item = line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
    after = close == std::string::npos ? line.size() : close + 1;
  } else {
    const std::size_t comma = line.find(',', at);
    item = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    after = comma == std::string::npos ? line.size() : comma;
  }
  // The search starts after a closing quote, so commas inside quotes never split, and text between
  // the quote and the next comma is dropped: "AB"x,C gives AB, then C.
  const std::size_t comma = line.find(',', after);
  if (comma != std::string::npos) {
    rest_ = line.substr(comma + 1);
    inLine_ = true;
  }
  return item;
}

std::int32_t ReportCount(std::string_view line) {
  if (line.size() < 19) throw DosError(kIllegalFunctionCall, "report line too short");
  std::string digits;
  // Blanks inside the number go too, so a field of " 1 234" is read as 1234.
  for (const char ch : line.substr(19))
    if (ch != ' ') digits += ch;
  return ToCount(dos::ItemValue(digits));
}

DiskResults ComputeDiskResults(const DiskCounts& c) {
  auto product = [](std::int32_t a, std::int32_t b, std::int32_t d) {
    // Unsigned multiplication wraps modulo 2^32, keeping the low 32 bits; 65,535 clusters × 64
    // sectors × 512 bytes = 2,147,450,880 still fits.
    return Low32(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b) *
                 static_cast<std::uint32_t>(d));
  };
  DiskResults r;
  r.diskBytes = product(c.totalClusters, c.sectorsPerCluster, c.bytesPerSector);
  r.bytesFree = product(c.freeClusters, c.sectorsPerCluster, c.bytesPerSector);
  // The byte products are worked out first; this check guards only the division.
  if (c.totalClusters == 0) throw DosError(kDivisionByZero, "no clusters");
  // 100 × free also wraps: 25 free of 200 gives 2500 / 200 = 12.5, which rounds to even, 12.
  const std::int32_t hundredTimesFree = Low32(100u * static_cast<std::uint32_t>(c.freeClusters));
  r.percentFree = ToCount(static_cast<double>(hundredTimesFree) / c.totalClusters);
  return r;
}

DiskCounts ReadDiskCounts(Zentrel& z, ItemReader& items) {
  const int colour = z.s.AccentColor;
  DiskCounts c;
  // The report's first four items, in this order: total clusters, free clusters, sectors per
  // cluster, bytes per sector.
  c.totalClusters = ReportCount(items.Next());
  z.WriteAt(12, 29, "Total clusters   " + PictureText(c.totalClusters, "#,###,###"), colour, 9);
  c.freeClusters = ReportCount(items.Next());
  z.WriteAt(13, 29, "Clusters free      " + PictureText(c.freeClusters, "###,###"), colour, 9);
  c.sectorsPerCluster = ReportCount(items.Next());
  z.WriteAt(14, 29, "Sectors per cluster " + PictureText(c.sectorsPerCluster, "##,###"), colour, 9);
  c.bytesPerSector = ReportCount(items.Next());
  z.WriteAt(15, 29, "Bytes per sector   " + PictureText(c.bytesPerSector, "###,###"), colour, 9);
  return c;
}

void ShowDiskResults(Zentrel& z, const DiskCounts& counts) {
  const DiskResults r = ComputeDiskResults(counts);
  const int colour = z.s.AccentColor;
  z.WriteAt(9, 28, NumberItem(r.percentFree) + "% free disk space", colour, 9);
  z.WriteAt(10, 29, "Disk bytes   " + PictureText(r.diskBytes, "#,###,###,###"), colour, 9);
  z.WriteAt(11, 29, "Bytes free   " + PictureText(r.bytesFree, "#,###,###,###"), colour, 9);
}

}  // namespace quorv::zentrel
