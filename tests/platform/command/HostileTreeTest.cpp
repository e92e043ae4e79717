// COPY and ERASE over a hostile host tree: every entry copies and erases by
// the name a listing gives it and nothing else changes; links off the drive,
// loops and a named pipe end in a message, never a hang; the sentinel beside
// the drive stays byte for byte.
#include <algorithm>

#include "tests/platform/command/InterpreterFixture.h"
#include "tests/platform/dos/HostileTree.h"

namespace quorv::testing {
namespace {

namespace fs = std::filesystem;

struct HostileTreeTest : InterpreterFixture {
  HostileTreeTest() {
    hostile::BuildTree(drives.C());
    fs::create_directory(drives.C() / "dst");
    sentinel = hostile::Snapshot(drives.base / "outside");
  }
  void TearDown() override { EXPECT_EQ(hostile::Snapshot(drives.base / "outside"), sentinel); }

  // The visible (not hidden) files of a directory, as find-first gives them.
  std::vector<dos::FindEntry> Files(const std::string& dir) const {
    return dos.Find(dir + "\\*.*", dos::kAttrSystem);
  }

  std::set<std::string> DstNames() const {
    const std::vector<std::string> names = hostile::HostNames(drives.C() / "dst");
    return {names.begin(), names.end()};
  }

  std::map<std::string, std::string> sentinel;
};

TEST_F(HostileTreeTest, EveryFileCopiesAndErasesByItsListedNameAlone) {
  const std::vector<dos::FindEntry> sources = Files("C:\\NAMES");
  ASSERT_GT(sources.size(), 500u);
  // The names in DST after each step; every byte once all are copied.
  std::map<std::string, std::string> expected;
  std::set<std::string> names;
  for (const dos::FindEntry& entry : sources) {
    SCOPED_TRACE(entry.name);
    ASSERT_EQ(Run("COPY C:\\NAMES\\" + entry.name + " C:\\DST"),
              std::vector<std::string>{"        1 File(s) copied"});
    expected[entry.hostName] = "F:" + hostile::ContentOf(entry.hostName);
    names.insert(entry.hostName);
    ASSERT_EQ(DstNames(), names);
  }
  EXPECT_EQ(hostile::Changes(expected, hostile::Snapshot(drives.C() / "dst")),
            std::set<std::string>{});
  // Listed again before each erase: when one of two twins goes, the other
  // takes the plain name.
  for (std::vector<dos::FindEntry> left; !(left = Files("C:\\DST")).empty();) {
    const dos::FindEntry& entry = left.front();
    SCOPED_TRACE(entry.name);
    ASSERT_EQ(Run("ERASE C:\\DST\\" + entry.name), std::vector<std::string>{});
    names.erase(entry.hostName);
    ASSERT_EQ(DstNames(), names);
  }
  EXPECT_TRUE(names.empty());
}

TEST_F(HostileTreeTest, AWildcardCopyTakesEveryVisibleFileOnce) {
  const std::vector<dos::FindEntry> sources = Files("C:\\NAMES");
  const std::vector<std::string> lines = Run("COPY C:\\NAMES\\*.* C:\\DST");
  ASSERT_FALSE(lines.empty());
  char last[40];
  std::snprintf(last, sizeof last, "%9zu File(s) copied", sources.size());
  EXPECT_EQ(lines.back(), last);
  std::map<std::string, std::string> expected;
  for (const dos::FindEntry& entry : sources)
    expected[entry.hostName] = "F:" + hostile::ContentOf(entry.hostName);
  EXPECT_EQ(hostile::Changes(expected, hostile::Snapshot(drives.C() / "dst")),
            std::set<std::string>{});
}

TEST_F(HostileTreeTest, LinksOffTheDriveLoopsAndPipesEndInAMessage) {
  const std::vector<std::string> kDenied = {"Access denied", "        0 File(s) copied"};
  const struct {
    std::string line;
    std::vector<std::string> shown;
  } cases[] = {
      {"COPY C:\\LINKS\\OUTFILE C:\\DST", kDenied},
      {"COPY C:\\LINKS\\LOOPA C:\\DST", kDenied},
      {"COPY C:\\LINKS\\OUT\\SECRET.TXT C:\\DST", kDenied},
      {"COPY C:\\PIPE\\FIFO C:\\DST", kDenied},
      {"COPY C:\\NAMES\\A.TXT C:\\LINKS\\OUTFILE", kDenied},
      {"COPY C:\\NAMES\\A.TXT C:\\LINKS\\DANGLING", kDenied},
      {"COPY C:\\NAMES\\A.TXT C:\\LINKS\\OUT", kDenied},
      {"COPY C:\\NAMES\\A.TXT C:\\LINKS\\OUT\\", kDenied},
      {"COPY C:\\NAMES\\A.TXT C:\\LINKS\\UPUP\\OUTSIDE", kDenied},
      {"ERASE C:\\LINKS\\OUT\\SECRET.TXT", {"Access denied"}},
      {"ERASE C:\\LINKS\\ABS\\SUB\\*.TXT", {"Access denied"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), c.shown);
    EXPECT_TRUE(hostile::HostNames(drives.C() / "dst").empty());
  }
  EXPECT_FALSE(fs::exists(drives.base / "outside" / "created.txt"));
  // A wildcard copy stops at the pipe, which sorts first, and leaves no half file.
  EXPECT_EQ(
      Run("COPY C:\\PIPE\\*.* C:\\DST"),
      (std::vector<std::string>{"C:\\PIPE\\FIFO", "Access denied", "        0 File(s) copied"}));
  EXPECT_TRUE(hostile::HostNames(drives.C() / "dst").empty());
  // Erasing the links removes the links alone.
  EXPECT_EQ(Run("ERASE C:\\LINKS\\OUT*.*"), std::vector<std::string>{});
  EXPECT_EQ(Run("ERASE C:\\LINKS\\LOOP?"), std::vector<std::string>{});
  for (const char* gone : {"out", "outfile", "loopa", "loopb"})
    EXPECT_FALSE(fs::is_symlink(drives.C() / "links" / gone)) << gone;
}

}  // namespace
}  // namespace quorv::testing
