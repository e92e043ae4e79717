#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "platform/dos/Dos.h"
#include "quelma/Quelma.h"
#include "quelma/QuelmaReport.h"
#include "tests/TempDir.h"
#include "tests/TestMounts.h"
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
  const DiskFreeRecord record{10000, 2500, 4, 512};
  EXPECT_EQ(Report(record, FreeBytes(record)),
            "Total clusters      10000\r\n"
            "Available clusters  2500\r\n"
            "Sectors per cluster 4\r\n"
            "Bytes per sector    512\r\n"
            "Disk space free     5120000\r\n");
  const DiskFreeRecord full{40000, 65535, 64, 512};
  const std::string large = Report(full, FreeBytes(full));
  EXPECT_TRUE(large.starts_with("Total clusters      40000\r\n"));
  EXPECT_TRUE(large.ends_with("Disk space free     2147450880\r\n"));
  EXPECT_TRUE(Report({0, 0, 0, 0}, 0).ends_with("Disk space free     0\r\n"));
  // A disk beyond what the counts describe: its real free bytes, past 32 bits.
  EXPECT_TRUE(Report({65535, 16383, 64, 512}, 1099511627776ull)
                  .ends_with("Available clusters  16383\r\n"
                             "Sectors per cluster 64\r\n"
                             "Bytes per sector    512\r\n"
                             "Disk space free     1099511627776\r\n"));
}

TEST(Quelma, FreeBytesKeepTheLow32Bits) {
  EXPECT_EQ(FreeBytes({65535, 65535, 64, 512}), 2147450880u);
  EXPECT_EQ(FreeBytes({65535, 65535, 65535, 65535}),
            static_cast<std::uint32_t>(65535ull * 65535ull * 65535ull));  // wraps
}

TEST(Quelma, ReportsTheChosenOrCurrentDriveAndNothingForNoDisk) {
  testing::TempDrives drives;
  // D: on a small disk of its own where nothing else writes, so that its
  // figures hold still and differ from C:'s. Without root it shares the
  // system's disk, whose free figures move with every other writer: then
  // only the other lines are compared.
  const TmpfsMount own(drives.D(), "1m");
  auto steady = [&](std::string report) {
    if (own.mounted()) return report;
    std::istringstream lines(report);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with("Available") && !line.starts_with("Disk space free")) kept += line;
    return kept;
  };
  dos::Dos dos(drives.map);
  dos.SetCurrentDrive('D');
  const std::string expected = [&] {
    const dos::DiskBytes bytes = dos.DiskSize('D');
    const dos::DiskGeometry g = dos::GeometryFromBytes(bytes.total, bytes.free);
    return Report({g.totalClusters, g.freeClusters, g.sectorsPerCluster, g.bytesPerSector},
                  bytes.free);
  }();
  if (own.mounted()) {
    EXPECT_EQ(expected,
              "Total clusters      2048\r\nAvailable clusters  2048\r\nSectors per cluster 1\r\n"
              "Bytes per sector    512\r\nDisk space free     1048576\r\n");
  }
  for (std::vector<std::string_view> arguments :
       {std::vector<std::string_view>{"d"}, {}, {"C:"}, {"F"}}) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(quelma::Run(arguments, dos, out, errors), 0);
    EXPECT_EQ(steady(out.str()), steady(expected));
    EXPECT_EQ(errors.str(), "");
  }
  std::ostringstream out;
  std::ostringstream errors;
  const std::vector<std::string_view> floppy{"a"};
  EXPECT_EQ(quelma::Run(floppy, dos, out, errors), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "Drive A: not ready\n");
}

// The five numbers the built program reports for drive C: on a host directory.
std::vector<std::uint64_t> ReportOf(const std::filesystem::path& driveC) {
  const std::string command = "QUORV_DRIVE_C='" + driveC.string() + "' " QUORV_QUELMA_BINARY " C";
  FILE* pipe = popen(command.c_str(), "r");
  std::vector<std::uint64_t> numbers;
  char line[128];
  while (pipe && std::fgets(line, sizeof line, pipe)) numbers.push_back(std::stoull(line + 20));
  if (pipe) pclose(pipe);
  return numbers;
}

TEST(Quelma, ReportsTheHostsFiguresForSmallTwoGigabyteAndLargeDisks) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  struct Case {
    const char* size;
    std::uint64_t used;
    std::uint64_t sectorsPerCluster;
    std::uint64_t totalClusters;
  };
  const Case cases[] = {
      {"1440k", 400 * 1024, 1, 2880},  // a floppy's size: the counts say it all
      {"2g", 512 * kMiB, 64, 65535},   // 65,536 clusters of 32 KiB: one too many
      {"4g", 1024 * kMiB, 64, 65535},  // 3 GiB free, 75 %
      {"1t", 0, 64, 65535},            // free bytes past 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const TempDir dir("quelma-disk");
    const TmpfsMount disk(dir.path() / "c", c.size);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    if (c.used > 0) {
      const int fd = open((dir.path() / "c" / "USED.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
      ASSERT_EQ(posix_fallocate(fd, 0, static_cast<off_t>(c.used)), 0);
      close(fd);
    }
    struct statvfs host {};
    ASSERT_EQ(statvfs((dir.path() / "c").c_str(), &host), 0);
    const double hostRatio =
        static_cast<double>(host.f_bavail) / static_cast<double>(host.f_blocks);

    const std::vector<std::uint64_t> report = ReportOf(dir.path() / "c");
    ASSERT_EQ(report.size(), 5u);
    EXPECT_EQ(report[0], c.totalClusters);
    EXPECT_EQ(report[2], c.sectorsPerCluster);
    EXPECT_EQ(report[3], 512u);
    // Free over total is the disk's own ratio, to the count's last unit.
    const double ratio = static_cast<double>(report[1]) / static_cast<double>(report[0]);
    EXPECT_LE(ratio, hostRatio);
    EXPECT_GT(ratio, hostRatio - 1.0 / static_cast<double>(report[0]));
    EXPECT_EQ(report[4], std::uint64_t{host.f_bavail} * host.f_frsize);  // df's Avail, in bytes
  }
}

}  // namespace
}  // namespace quorv::quelma
