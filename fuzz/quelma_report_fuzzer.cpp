// QUELMA: the drive argument and the report. Any arguments choose the current
// drive or A-E; any disk-free record and free byte count give five CR LF lines
// whose numbers, from column 21, are the record's counts and the free bytes.
#include <charconv>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "quelma/QuelmaReport.h"

namespace {

using namespace quorv;

// Splits the report at each CR LF and drops the separators; an empty report gives no lines, and
// any trailing text without its CR LF fails the check.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos);  // every line ends with CR LF
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// Parses everything from column 21 (index 20) to the end of the line as one unsigned decimal, so a
// leading blank, a trailing blank or a value above 64 bits fails. For example, "...512" with 5 at
// index 20 gives 512.
std::uint64_t NumberFrom21(std::string_view line) {
  FUZZ_CHECK(line.size() > 20);
  const std::string_view digits = line.substr(20);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  FUZZ_CHECK(error == std::errc{} && end == digits.data() + digits.size());
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes input(data, size);
  quelma::DiskFreeRecord record;
  // Each 16-bit field takes two input bytes, filled in declaration order from totalClusters to
  // bytesPerSector.
  for (std::uint16_t* field : {&record.totalClusters, &record.availableClusters,
                               &record.sectorsPerCluster, &record.bytesPerSector}) {
    *field = static_cast<std::uint16_t>(input.Byte() | (input.Byte() << 8));
  }
  std::uint64_t freeBytes = 0;
  // Big-endian: the first of the eight bytes is the most significant, so bytes 00 00 00 00 00 00
  // 01 00 give 256.
  for (int i = 0; i < 8; ++i) freeBytes = freeBytes << 8 | input.Byte();
  std::vector<std::string_view> arguments;
  while (!input.empty()) arguments.push_back(input.Until('\0'));

  // 0 stands for the current drive, and 1-5 stand for A-E.
  const int drive = quelma::DriveNumberOf(arguments);
  FUZZ_CHECK(drive >= 0 && drive <= 5);
  if (drive != 0) {
    FUZZ_CHECK(arguments.front().size() == 1);
    // OR 0x20 folds an ASCII capital to lower case. So "C" (0x43 becomes 0x63, 'c') and "c" must
    // both give 'a' + 3 - 1, drive 3.
    FUZZ_CHECK((arguments.front()[0] | 0x20) == 'a' + drive - 1);
  }

  const std::string report = quelma::Report(record, freeBytes);
  const std::vector<std::string_view> lines = Lines(report);
  FUZZ_CHECK(lines.size() == 5);
  FUZZ_CHECK(NumberFrom21(lines[0]) == record.totalClusters);
  FUZZ_CHECK(NumberFrom21(lines[1]) == record.availableClusters);
  FUZZ_CHECK(NumberFrom21(lines[2]) == record.sectorsPerCluster);
  FUZZ_CHECK(NumberFrom21(lines[3]) == record.bytesPerSector);
  FUZZ_CHECK(NumberFrom21(lines[4]) == freeBytes);
  // The product is taken in 64 bits and then cut to its low 32. With 65535 clusters, 64 sectors
  // and 512 bytes it is 2147450880 unchanged, while 65535 for all three wraps.
  FUZZ_CHECK(quelma::FreeBytes(record) ==
             static_cast<std::uint32_t>(std::uint64_t{record.availableClusters} *
                                        record.sectorsPerCluster * record.bytesPerSector));
  return 0;
}
