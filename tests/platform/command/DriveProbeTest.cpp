/*
 * Checks DriveProbe, which lists a DOS path onto the screen's active page. The first test runs it
 * over a mix of good and bad paths and expects DOS error numbers thrown as DosError, in both the
 * names and the summary mode. The other tests read the page back: the path on row 1, then names in
 * columns, then a free-space line, and for a long listing only its last rows. Drives are temporary
 * host directories from TempDrives, mapped through dos::Dos.
 */
#include "platform/command/DriveProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/dos/Dos.h"
#include "platform/script/PageText.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv {
namespace {

using testing::TempDrives;

TEST(DriveProbe, FailsAsTheListingServiceDoes) {
  TempDrives drives;
  TempDrives::Write(drives.C() / "A.TXT", "a");
  std::filesystem::create_directory(drives.C() / "EMPTY");
  dos::DriveMap withoutInstall = drives.map;  // a root shows \QUORV only when it exists
  // Pointing the install directory at a path that does not exist is what makes D: the empty-root
  // case below.
  withoutInstall.installDir = drives.base / "missing";
  const dos::Dos dos(withoutInstall);
  struct Case {
    const char* path;
    int error;  // 0: lists
  };
  const Case cases[] = {
      {"C:", 0},
      {"C:\\", 0},
      {"  C:\\EMPTY", 0},  // "." and ".." match
      {"C:\\A.TXT", 0},
      {"C:\\*.TXT", 0},
      {"D:", dos::kFileNotFound},  // an empty root
      {"C:\\*.XYZ", dos::kFileNotFound},
      {"C:\\NOPE", dos::kFileNotFound},
      {"C:\\NOPE\\SUB", dos::kPathNotFound},
      {"A:", dos::kDiskNotReady},
      {"B:\\", dos::kDiskNotReady},
      {"F:", dos::kDeviceUnavailable},
  };
  // For every path, both listing modes must succeed or fail in the same way.
  for (const ProbeListing listing : {ProbeListing::Names, ProbeListing::Summary}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.path << (listing == ProbeListing::Names ? "" : ", summary"));
      Screen screen;
      // A normal return means the path listed, so c.error must be 0. A DosError must carry the
      // expected number.
      try {
        DriveProbe(screen, dos, c.path, listing);
        EXPECT_EQ(c.error, 0);
      } catch (const DosError& error) {
        EXPECT_EQ(error.number, c.error);
      }
    }
  }
}

TEST(DriveProbe, ASummaryShowsTheDirectoryAndTheFreeSpaceOnly) {
  TempDrives drives;
  for (const char* name : {"A.TXT", "B.TXT"}) TempDrives::Write(drives.C() / "SUB" / name, "x");
  const dos::Dos dos(drives.map);
  Screen screen;
  // Page 3 is active while page 0 is shown, so the output must land on page 3 and page 0 stays
  // blank.
  screen.SetPages(3, 0);
  DriveProbe(screen, dos, "C:\\SUB", ProbeListing::Summary);
  const Page& page = screen.page(3);
  EXPECT_EQ(RowText(page, 1), "C:\\SUB");
  // A summary has no name rows: row 2 is already the free-space line and row 3 is empty.
  EXPECT_TRUE(RowText(page, 2).ends_with(" Bytes free")) << RowText(page, 2);
  EXPECT_EQ(RowText(page, 3), "");
  EXPECT_EQ(RowText(screen.page(0), 1), "");
}

TEST(DriveProbe, ListsNamesThenTheFreeSpaceOnTheActivePage) {
  TempDrives drives;
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E"})
    TempDrives::Write(drives.C() / "SUB" / name, "x");
  const dos::Dos dos(drives.map);
  Screen screen;
  screen.SetPages(3, 0);
  DriveProbe(screen, dos, "C:\\SUB");
  const Page& page = screen.page(3);
  EXPECT_EQ(RowText(page, 1), "C:\\SUB");
  // Each entry is an 18-column cell, four per row. The cell holds the name padded to 8, a dot, the
  // extension padded to 3, then <DIR> or blanks. The . and .. entries come first, and a name with
  // no extension still shows its dot.
  EXPECT_EQ(RowText(page, 2), ".           <DIR> ..          <DIR> A       .TXT      B       .TXT");
  EXPECT_EQ(RowText(page, 3), "C       .TXT      D       .TXT      E       .");
  EXPECT_TRUE(RowText(page, 4).ends_with(" Bytes free")) << RowText(page, 4);
  EXPECT_EQ(RowText(screen.page(0), 1), "");
}

TEST(DriveProbe, ALongListingLeavesItsLastRowsWhateverThePageHeld) {
  TempDrives drives;
  std::vector<std::string> names;
  for (int i = 1; i <= 400; ++i) {
    names.push_back("F" + std::to_string(i) + ".TXT");
    TempDrives::Write(drives.C() / "BIG" / names.back(), "");
  }
  // The expected order is plain string order, so F10.TXT comes before F2.TXT.
  std::sort(names.begin(), names.end());
  const auto shown = [](const std::string& name) {
    const std::size_t dot = name.find('.');
    std::string text = name.substr(0, dot);
    text.resize(8, ' ');
    // This builds one 18-column cell: the name padded to 8, a dot, the three-letter extension and
    // six blanks.
    return text + "." + name.substr(dot + 1) + std::string(6, ' ');
  };
  std::vector<std::string> cells = {".           <DIR> ", "..          <DIR> "};
  for (const std::string& name : names) cells.push_back(shown(name));
  std::vector<std::string> rows;  // 101 rows of four entries, the last one of two
  for (std::size_t i = 0; i < cells.size(); i += 4) {
    std::string row;
    for (std::size_t j = i; j < std::min(i + 4, cells.size()); ++j) row += cells[j];
    // Trailing blanks are cut to match RowText, which returns rows without them.
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }

  const dos::Dos dos(drives.map);
  Screen screen;
  screen.SetPages(3, 0);
  // Every row is filled with # and the cursor is left mid-page at row 7, column 33. The exact rows
  // checked below, including an empty row 25, then show that no # survives the listing.
  for (int row = 1; row <= kRows; ++row) {
    screen.Locate(row, 1);
    screen.Write(std::string(80, '#'));
  }
  screen.Locate(7, 33);
  DriveProbe(screen, dos, "C:\\BIG");
  const Page& page = screen.page(3);
  // After scrolling, rows 1-23 hold the last 23 listing rows, row 24 holds the free-space line
  // with a leading blank, and row 25 is empty.
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(RowText(page, row), rows[rows.size() - 23 + static_cast<std::size_t>(row) - 1])
        << "row " << row;
  }
  EXPECT_TRUE(RowText(page, 24).starts_with(" ") && RowText(page, 24).ends_with(" Bytes free"))
      << RowText(page, 24);
  EXPECT_EQ(RowText(page, 25), "");
}

}  // namespace
}  // namespace quorv
