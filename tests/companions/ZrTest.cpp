/*
 * Checks the ZR directory listing. ListingLine turns one dos::FindEntry into a fixed-width line of
 * name, size or directory marker, date, time and attribute letters, and SummaryLine gives a
 * 21-character total. Listing runs a DOS search pattern through dos::Dos and emits entry lines
 * followed by the total, each ending in CR LF. The last test builds real host files behind C: and
 * checks their order, the alias of a dot-file, directory patterns and the error for a missing
 * path.
 */
#include "companions/zr/ZrListing.h"

#include <gtest/gtest.h>

#include "platform/dos/Dos.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::zr {
namespace {

using testing::TempDrives;

// Gives every entry the same modification time, so all expected lines share one date and time
// column.
dos::FindEntry Entry(std::string name, std::uint8_t attributes, std::uint64_t size) {
  dos::FindEntry entry;
  entry.name = std::move(name);
  entry.attributes = attributes;
  entry.size = size;
  entry.modified = {2024, 3, 7, 9, 5, 30};
  return entry;
}

TEST(ZrListing, LinesFollowTheEntryRecordLayout) {
  struct Case {
    dos::FindEntry entry;
    std::string line;
  };
  // Names are padded to a column and sizes are right-aligned. A size too large for the field is
  // shown in K: 5,000,000,000 / 1024 = 4,882,812.5, shown as 4,882,813. Directories show a marker
  // in place of the size. The attribute letters sit in the order A, H, R, S, with - for each bit
  // that is clear.
  const Case cases[] = {
      {Entry("README.TXT", dos::kAttrArchive, 1234),
       "README.TXT        1234 03-07-2024 09:05   A---"},
      {Entry("ABCDEFGH.EXE", dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem, 999999999),
       "ABCDEFGH.EXE 999999999 03-07-2024 09:05   -HRS"},
      {Entry("HUGE.IMG", dos::kAttrArchive, 5'000'000'000),
       "HUGE.IMG      4882813K 03-07-2024 09:05   A---"},
      {Entry("DOS", dos::kAttrDirectory, 0),
       "\x11"
       "DIR\x10     DOS          03-07-2024 09:05   ----"},
      {Entry(".", dos::kAttrDirectory, 0),
       "\x11"
       "DIR\x10     .            03-07-2024 09:05   ----"},
      {Entry("..", dos::kAttrDirectory | dos::kAttrHidden, 0),
       "\x11"
       "DIR\x10     ..           03-07-2024 09:05   -H--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.name);
    const std::string line = ListingLine(c.entry);
    EXPECT_EQ(line, c.line);
    // Every line is exactly kLineWidth characters long, whatever the entry.
    EXPECT_EQ(line.size(), kLineWidth);
  }
}

TEST(ZrListing, SummaryIs21CharactersStartingWithTotal) {
  // Totals up to nine digits are given in bytes and larger ones in KB or GB. For example,
  // 1,234,567,890 / 1024 = 1,205,632.7, shown as 1,205,633, and 2^62 / 2^30 = 4,294,967,296 GB.
  EXPECT_EQ(SummaryLine(0), "Total         0 bytes");
  EXPECT_EQ(SummaryLine(123456789), "Total 123456789 bytes");
  EXPECT_EQ(SummaryLine(1234567890), "Total      1205633 KB");
  EXPECT_EQ(SummaryLine(std::uint64_t{1} << 62), "Total   4294967296 GB");
  // The width stays at 21 for every magnitude, up to the largest 64-bit value.
  for (std::uint64_t total : {0ull, 9ull, 999999999ull, 1ull << 40, ~0ull})
    EXPECT_EQ(SummaryLine(total).size(), 21u) << total;
}

TEST(ZrListing, RootAndSubdirectoryListings) {
  TempDrives drives;
  // Three files of 5, 1 and 2 bytes give a total of 8, and one directory is added. Their lowercase
  // names must show in uppercase.
  TempDrives::Write(drives.C() / "b.txt", "12345");
  TempDrives::Write(drives.C() / "A.DAT", "1");
  TempDrives::Write(drives.C() / ".profile", "22");
  std::filesystem::create_directory(drives.C() / "Sub");
  const dos::Dos dos(drives.map);

  // Splits a listing into lines at CR LF, and fails if anything trails the last one.
  auto lines = [](const std::string& listing) {
    std::vector<std::string> result;
    std::size_t at = 0;
    for (std::size_t end; (end = listing.find("\r\n", at)) != std::string::npos; at = end + 2)
      result.push_back(listing.substr(at, end - at));
    EXPECT_EQ(at, listing.size()) << "every line ends with CR LF";
    return result;
  };
  const std::vector<std::string> root = lines(Listing(dos, "C:\\*.*"));
  // Five entries and the total line: the two plain files, the dot-file, the QUORV directory
  // already present on C:, and SUB.
  ASSERT_EQ(root.size(), 6u);  // no "." or ".." in a root
  std::vector<std::string> names;
  // Entries come in name order. The first 22 columns hold the name part of each line.
  for (std::size_t i = 0; i + 1 < root.size(); ++i) {
    EXPECT_EQ(root[i].size(), kLineWidth);
    names.push_back(root[i].substr(0, 22));
  }
  EXPECT_EQ(names[0].substr(0, 12), "A.DAT       ");
  EXPECT_EQ(names[1].substr(0, 12), "B.TXT       ");
  EXPECT_TRUE(names[2].starts_with("PROF~"));  // the dot-file, hidden, gets an alias
  // The dot-file's attribute columns show archive and hidden.
  EXPECT_EQ(root[2].substr(42), "AH--");
  EXPECT_EQ(names[3],
            "\x11"
            "DIR\x10     QUORV       ");
  EXPECT_EQ(names[4],
            "\x11"
            "DIR\x10     SUB         ");
  EXPECT_EQ(root[5], "Total         8 bytes");
  // No line holds a comma or a quote.
  for (const std::string& line : root) EXPECT_EQ(line.find_first_of(",\""), std::string::npos);

  // A directory given with a pattern, bare, or with a trailing backslash lists the same way: its .
  // and .. entries and a zero total.
  for (const char* path : {"C:\\SUB\\*.*", "C:\\SUB", "C:\\SUB\\"}) {
    SCOPED_TRACE(path);
    const std::vector<std::string> sub = lines(Listing(dos, path));
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[0].substr(0, 12),
              "\x11"
              "DIR\x10     . ");
    EXPECT_EQ(sub[1].substr(0, 12),
              "\x11"
              "DIR\x10     ..");
    EXPECT_EQ(sub[2], "Total         0 bytes");
  }
  // A pattern that matches nothing still produces the total line.
  EXPECT_EQ(lines(Listing(dos, "C:\\*.XYZ")), std::vector<std::string>{"Total         0 bytes"});
  // A path through a missing directory throws DosError with kPathNotFound instead of returning an
  // empty listing.
  try {
    Listing(dos, "C:\\NOPE\\*.*");
    ADD_FAILURE() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.number, dos::kPathNotFound);
  }
}

}  // namespace
}  // namespace quorv::zr
