#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "companions/mavo/MachineFacts.h"
#include "platform/dos/DiskGeometry.h"

namespace quorv::dos {
class Dos;
}

namespace quorv::mavo {

// Longest line 5 and lines 7 to 12 may be: the file manager shows them from
// column 29 inside a frame at column 65.
inline constexpr std::size_t kLineWidth = 36;

// The 12 report lines, without line ends, none holding a comma:
//   1-4   the first four lines of QUELMA's report for the disk;
//   5     "Memory (MB) " and the total memory right-aligned in 6 places (in GB
//         when the megabytes need more), shown as its first 12 and last 6
//         characters;
//   6     "Host " and the host name (not shown by the file manager);
//   7-12  processor, number of processors, free memory, operating system,
//         machine type and terminal, each a 12-character label and a value.
std::vector<std::string> ReportLines(const MachineFacts& facts, const dos::DiskGeometry& disk);

// A value made fit for a report line: printable ASCII only, no comma or double
// quote, runs of blanks made one, trademark marks and the words "CPU" and
// "Processor" dropped from processor names, cut to `width`.
std::string Cleaned(std::string_view text, std::size_t width);

// The whole program: the report for the current drive (zeros when it has no
// disk) and the machine, lines ended by CR LF.
std::string Report(const dos::Dos& dos, const MachineFacts& facts);

}  // namespace quorv::mavo
