/*
 * Tests MAVO's report of twelve lines, whose first four are QUELMA's disk lines. The remaining
 * lines hold memory, host, processor and system facts, shortened, stripped of commas and quotes,
 * and kept within kLineWidth. SampleFacts fills every field. The last test gathers this machine's
 * real facts and reports on a temporary current drive, both with and without a disk.
 */
#include <gtest/gtest.h>

#include "companions/mavo/MachineFacts.h"
#include "companions/mavo/MavoReport.h"
#include "platform/dos/Dos.h"
#include "quelma/QuelmaReport.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::mavo {
namespace {

MachineFacts SampleFacts() {
  MachineFacts facts;
  // The processor name holds "(R)" marks, a comma and a clock rate, so the expected line shows
  // their removal and the cut.
  facts.processor = "Intel(R) Xeon(R) CPU E5-2680, v4 @ 2.40GHz";
  facts.processors = 8;
  // 16 GiB total and 3 GiB free, which the report shows as 16384 and 3072 MB.
  facts.memoryTotal = 16ull << 30;
  facts.memoryFree = 3ull << 30;
  facts.system = "Linux 6.1.0-18-amd64";
  facts.machine = "x86_64";
  facts.hostName = "workstation";
  facts.terminal = "xterm-256color";
  return facts;
}

TEST(Mavo, TwelveLinesInTheFormTheInformationBoxReads) {
  // The four counts are total clusters, available clusters, sectors per cluster and bytes per
  // sector.
  const dos::DiskGeometry disk{10000, 2500, 4, 512};
  const std::vector<std::string> lines = ReportLines(SampleFacts(), disk);
  const std::vector<std::string> expected = {
      "Total clusters      10000",
      "Available clusters  2500",
      "Sectors per cluster 4",
      "Bytes per sector    512",
      "Memory (MB)  16384",
      "Host workstation",
      "Processor   Intel Xeon E5-2680 v4 @",
      "Processors  8",
      "Memory free 3072 MB",
      "System      Linux 6.1.0-18-amd64",
      "Machine     x86_64",
      "Terminal    xterm-256color",
  };
  EXPECT_EQ(lines, expected);
  // The first four are QUELMA's own lines.
  const quelma::DiskFreeRecord record{10000, 2500, 4, 512};
  // QUELMA's report of the same counts must contain each of the first four lines followed by CR
  // LF.
  const std::string quelma = quelma::Report(record, quelma::FreeBytes(record));
  for (int i = 0; i < 4; ++i) EXPECT_NE(quelma.find(lines[i] + "\r\n"), std::string::npos) << i;
}

TEST(Mavo, LinesStayShortWithoutCommasWhateverTheFacts) {
  MachineFacts odd;
  // The name is 100 x's followed by a comma, a quote, a tab, a control byte and more text; only
  // the first 24 x's are kept.
  odd.processor = std::string(100, 'x') + ",\"\t\x01 y";
  odd.memoryTotal = 5ull << 50;  // 5 PB: shown in GB to fit six places
  odd.system = "A, B, \"C\"";
  odd.terminal = std::string(80, 't');
  // An empty geometry gives zero counts, and an empty machine field shows as "unknown".
  const std::vector<std::string> lines = ReportLines(odd, {});
  ASSERT_EQ(lines.size(), 12u);
  // 5 << 50 bytes is 5 × 2^20 = 5,242,880 GiB.
  EXPECT_EQ(lines[4], "Memory (GB) 5242880");
  EXPECT_EQ(lines[6], "Processor   " + std::string(24, 'x'));
  EXPECT_EQ(lines[9], "System      A B C");
  EXPECT_EQ(lines[10], "Machine     unknown");
  EXPECT_EQ(lines[0], "Total clusters      0");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find_first_of(",\""), std::string::npos) << i;
    // From index 4 on, every line except the host line at index 5 must fit within kLineWidth.
    if (i >= 4 && i != 5) {
      EXPECT_LE(lines[i].size(), kLineWidth) << i;
    }
  }
  EXPECT_GE(lines[4].size(), 6u);
}

TEST(Mavo, ReportsTheCurrentDriveAndThisMachine) {
  testing::TempDrives drives;
  dos::Dos dos(drives.map);
  const MachineFacts facts = GatherMachineFacts();
  EXPECT_GT(facts.processors, 0);
  EXPECT_GT(facts.memoryTotal, 0u);
  EXPECT_FALSE(facts.system.empty());
  const std::string report = Report(dos, facts);
  // The report's first line must match DiskFree for C, which this test takes as the current drive.
  const dos::DiskGeometry disk = dos.DiskFree('C');
  EXPECT_TRUE(
      report.starts_with("Total clusters      " + std::to_string(disk.totalClusters) + "\r\n"));
  int lines = 0;
  // Counts CR LF pairs, stepping past each one it finds.
  for (std::size_t at = 0; (at = report.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 12);

  // A current drive without a disk: the counts are 0, the rest is there.
  dos.SetCurrentDrive('D');
  // Removing D's directory leaves the current drive with no disk; the report still has all its
  // lines, with zero counts.
  std::filesystem::remove_all(drives.D());
  const std::string noDisk = Report(dos, facts);
  EXPECT_TRUE(noDisk.starts_with("Total clusters      0\r\n")) << noDisk;
}

}  // namespace
}  // namespace quorv::mavo
