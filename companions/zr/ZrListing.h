#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorv::dos {
class Dos;
struct FindEntry;
}  // namespace quorv::dos

namespace quorv::zr {

// Width of a listing line: the whole entry record of a pane, without line end.
inline constexpr std::size_t kLineWidth = 46;

// One listing line, laid out as the file manager's entry record:
//   file:       name (1-12), size right-aligned (13-22), date MM-DD-YYYY
//               (24-33), time HH:MM (35-39), attributes (43-46)
//   directory:  code 17 "DIR" code 16 (1-5), name (11-22), then date, time and
//               attributes in the same columns as a file
// The attributes are four characters in the order archive, hidden, read-only,
// system, each its letter or "-" ("A-R-"), the form the attribute tool answers
// with. A line holds no comma and no double quote.
std::string ListingLine(const dos::FindEntry& entry);

// The last line, 21 characters: "Total" and the bytes of the listed files,
// right-aligned ("Total      1234 bytes"); totals of a billion bytes or more
// are given in KB, MB, GB or TB, rounded up. The file manager writes its own
// "T" over the first character, so the line reads the same after it.
std::string SummaryLine(std::uint64_t totalBytes);

// The whole listing of a path ("C:\DOS\*.*", "C:\", "C:\DOS", "*.*"): for a
// subdirectory "." and ".." first, then every entry (hidden and system ones
// too) sorted by name, then the summary; lines end with CR LF. Throws
// DosError as the file services do (76 missing path, 71 no disk ...).
std::string Listing(const dos::Dos& dos, std::string_view path);

}  // namespace quorv::zr
