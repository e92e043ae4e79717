#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempTree.h"
#include "platform/dos/Dos.h"

namespace quorv::dos::testing {
namespace {

std::vector<std::string> Names(const Dos& dos, const std::string& pattern) {
  std::vector<std::string> names;
  for (const FindEntry& entry : dos.Find(pattern, 0xFFFF)) names.push_back(entry.name);
  return names;
}

// D: holds C:'s root as its subdirectory C, where a host "quorv" directory is
// listed; in C:'s own root \QUORV (the install directory) hides it.
class ReadOnlyWalkTest : public ::testing::Test {
 protected:
  ReadOnlyWalkTest() {
    tree.File("c/quorv/HIDDEN.TXT");
    tree.File("c/sub/deeper/FILE.TXT");
    tree.File("install/ZR");
    DriveMap map;
    map.Root('C') = tree.root() / "c";
    map.Root('D') = tree.root();
    map.installDir = tree.root() / "install";
    dos = std::make_unique<Dos>(map);
  }
  TempTree tree;
  std::unique_ptr<Dos> dos;
};

TEST_F(ReadOnlyWalkTest, FindsTheSameAsWithoutIt) {
  const std::vector<std::string> patterns = {"D:\\C\\*.*",           "C:\\*.*",
                                             "C:\\QUORV\\*.*",       "D:\\C\\QUORV\\*.*",
                                             "C:\\SUB\\DEEPER\\*.*", "D:\\C\\SUB\\*.*"};
  std::vector<std::vector<std::string>> plain;
  for (const std::string& pattern : patterns) plain.push_back(Names(*dos, pattern));
  EXPECT_NE(plain[0], plain[1]);  // the root and the subdirectory really differ

  const ReadOnlyWalk walk(*dos);
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    EXPECT_EQ(Names(*dos, patterns[i]), plain[i]) << patterns[i];
  }
}

TEST_F(ReadOnlyWalkTest, ChangesAreSeenOnceTheOutermostWalkEnds) {
  {
    const ReadOnlyWalk outer(*dos);
    ASSERT_EQ(Names(*dos, "C:\\SUB\\*.*"), (std::vector<std::string>{".", "..", "DEEPER"}));
    { const ReadOnlyWalk inner(*dos); }
    tree.Dir("c/sub/new");
    // Still the outer walk: the directory read before is remembered.
    EXPECT_EQ(Names(*dos, "C:\\SUB\\*.*"), (std::vector<std::string>{".", "..", "DEEPER"}));
  }
  EXPECT_EQ(Names(*dos, "C:\\SUB\\*.*"), (std::vector<std::string>{".", "..", "DEEPER", "NEW"}));
}

// A walk goes on from the directories it has reached; the next walk must not:
// a directory renamed away and made again under the same name is found anew.
TEST_F(ReadOnlyWalkTest, ANewWalkFindsADirectoryRenamedAndMadeAgain) {
  {
    const ReadOnlyWalk walk(*dos);
    ASSERT_EQ(Names(*dos, "C:\\SUB\\DEEPER\\*.*"),
              (std::vector<std::string>{".", "..", "FILE.TXT"}));
    // Within the walk the directories stay as they were read, by every path to
    // them: NEW.TXT and MOVED are not seen yet; FILE.TXT, gone from where it
    // was read, is left out.
    std::filesystem::rename(tree.root() / "c/sub/deeper", tree.root() / "c/sub/moved");
    tree.File("c/sub/deeper/NEW.TXT");
    EXPECT_EQ(Names(*dos, "C:\\SUB\\DEEPER\\*.*"), (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(Names(*dos, "D:\\C\\SUB\\*.*"), (std::vector<std::string>{".", "..", "DEEPER"}));
  }
  std::filesystem::rename(tree.root() / "c/sub", tree.root() / "c/old");
  tree.File("c/sub/deeper/LATEST.TXT");
  const ReadOnlyWalk walk(*dos);
  EXPECT_EQ(Names(*dos, "C:\\SUB\\DEEPER\\*.*"),
            (std::vector<std::string>{".", "..", "LATEST.TXT"}));
  EXPECT_EQ(dos->Resolve("C:\\SUB\\DEEPER\\LATEST.TXT").host,
            tree.root() / "c/sub/deeper/LATEST.TXT");
  EXPECT_EQ(Names(*dos, "C:\\OLD\\MOVED\\*.*"), (std::vector<std::string>{".", "..", "FILE.TXT"}));
  EXPECT_EQ(Names(*dos, "C:\\OLD\\DEEPER\\*.*"), (std::vector<std::string>{".", "..", "NEW.TXT"}));
}

}  // namespace
}  // namespace quorv::dos::testing
