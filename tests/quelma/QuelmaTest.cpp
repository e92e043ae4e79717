#include <gtest/gtest.h>

#include <sstream>

#include "platform/dos/Dos.h"
#include "quelma/Quelma.h"
#include "quelma/QuelmaReport.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::quelma {
namespace {

TEST(Quelma, OnlyAWholeFirstArgumentAToEPicksADrive) {
  struct Case {
    std::vector<std::string_view> arguments;
    int drive;
  };
  const Case cases[] = {
      {{}, 0},     {{"A"}, 1},      {{"b"}, 2},      {{"C"}, 3},    {{"c"}, 3}, {{"D"}, 4},
      {{"e"}, 5},  {{"C:"}, 0},     {{"F"}, 0},      {{"z"}, 0},    {{""}, 0},  {{"CD"}, 0},
      {{" C"}, 0}, {{"B", "X"}, 2}, {{"X", "B"}, 0}, {{"\xe1"}, 0},  // no folding beyond A-Z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments[0]));
    EXPECT_EQ(DriveNumberOf(c.arguments), c.drive);
  }
}

TEST(Quelma, ReportIsFiveLabelledLinesWithCrLf) {
  EXPECT_EQ(Report({10000, 2500, 4, 512}),
            "Total clusters      10000\r\n"
            "Available clusters  2500\r\n"
            "Sectors per cluster 4\r\n"
            "Bytes per sector    512\r\n"
            "Disk space free     5120000\r\n");
  const std::string large = Report({40000, 65535, 64, 512});
  EXPECT_TRUE(large.starts_with("Total clusters      40000\r\n"));
  EXPECT_TRUE(large.ends_with("Disk space free     2147450880\r\n"));
  EXPECT_TRUE(Report({0, 0, 0, 0}).ends_with("Disk space free     0\r\n"));
}

TEST(Quelma, FreeBytesKeepTheLow32Bits) {
  EXPECT_EQ(FreeBytes({65535, 65535, 64, 512}), 2147450880u);
  EXPECT_EQ(FreeBytes({65535, 65535, 65535, 65535}),
            static_cast<std::uint32_t>(65535ull * 65535ull * 65535ull));  // wraps
}

TEST(Quelma, ReportsTheChosenOrCurrentDriveAndNothingForNoDisk) {
  testing::TempDrives drives;
  dos::Dos dos(drives.map);
  dos.SetCurrentDrive('D');
  const std::string expected = [&] {
    const dos::DiskGeometry g = dos.DiskFree('D');
    return Report({g.totalClusters, g.freeClusters, g.sectorsPerCluster, g.bytesPerSector});
  }();
  for (std::vector<std::string_view> arguments :
       {std::vector<std::string_view>{"d"}, {}, {"C:"}, {"F"}}) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(quelma::Run(arguments, dos, out, errors), 0);
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(errors.str(), "");
  }
  std::ostringstream out;
  std::ostringstream errors;
  const std::vector<std::string_view> floppy{"a"};
  EXPECT_EQ(quelma::Run(floppy, dos, out, errors), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "Drive A: not ready\n");
}

}  // namespace
}  // namespace quorv::quelma
