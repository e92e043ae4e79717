#include "platform/command/DriveProbe.h"

#include <gtest/gtest.h>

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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Screen screen;
    try {
      DriveProbe(screen, dos, c.path);
      EXPECT_EQ(c.error, 0);
    } catch (const DosError& error) {
      EXPECT_EQ(error.number, c.error);
    }
  }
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
  EXPECT_EQ(RowText(page, 2), ".           <DIR> ..          <DIR> A       .TXT      B       .TXT");
  EXPECT_EQ(RowText(page, 3), "C       .TXT      D       .TXT      E       .");
  EXPECT_TRUE(RowText(page, 4).ends_with(" Bytes free")) << RowText(page, 4);
  EXPECT_EQ(RowText(screen.page(0), 1), "");
}

}  // namespace
}  // namespace quorv
