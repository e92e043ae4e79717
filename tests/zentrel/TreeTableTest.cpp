/*
 * Checks the directory-tree table: a breadth-first walk over a scripted drive, the sort, the
 * header text and the paging of the highlight. FakeDrive answers each search pattern from a map
 * and records every pattern asked for, so a test can check both what lands in the table and the
 * order of the searches. The walk leaves paths relative to the root from slot 2 on, with a count
 * that includes the root. SortTree orders those slots, and the moves on a TreeView report whether
 * they moved, paged or did nothing.
 */
#include "zentrel/info/TreeTable.h"

#include <gtest/gtest.h>

#include <map>

namespace quorv::zentrel::tree {
namespace {

// Sets only the name and the attribute byte; the walk decides what to keep from these two, plus
// the link flag that one test sets by hand.
dos::FindEntry Entry(const std::string& name, std::uint8_t attributes) {
  dos::FindEntry e;
  e.name = name;
  e.attributes = attributes;
  return e;
}

// A drive as a map from search pattern to what the search finds; patterns not
// in the map find nothing. Records the patterns searched.
struct FakeDrive {
  // Keyed by the full pattern, drive and trailing \*.* included, so a key must match what the walk
  // asks for character by character.
  std::map<std::string, std::vector<dos::FindEntry>> directories;
  std::vector<std::string> searched;
  std::string failing;  // a pattern whose search fails

  // The search captures this, so the FakeDrive must outlive every walk that uses it; each call
  // hands back a copy of the listing.
  DirectorySearch Search() {
    return [this](const std::string& pattern) {
      searched.push_back(pattern);
      // Recorded before throwing, so a failing pattern still appears in searched.
      if (pattern == failing) throw DosError(dos::kPathFileAccess);
      const auto it = directories.find(pattern);
      return it == directories.end() ? std::vector<dos::FindEntry>{} : it->second;
    };
  }
};

TEST(TreeTable, WalksBreadthFirstAndSkipsWhatIsNoDirectory) {
  FakeDrive d;
  // 0x08 is the volume label and 0x10 the directory bit: FILE.TXT (0x20) is skipped, while GAMES
  // (0x30) and HIGH (0xD0) count because 0x10 is set among other bits.
  d.directories["C:\\*.*"] = {Entry("WORKDISK.01", 0x08), Entry("DOS", 0x10),
                              Entry("FILE.TXT", 0x20), Entry("GAMES", 0x30),
                              Entry("HIGH", 0xD0)};  // bits 7 and 6 set besides the directory
  d.directories["C:\\DOS\\*.*"] = {Entry(".", 0x10), Entry("..", 0x10), Entry("TEMP", 0x10)};
  d.directories["C:\\GAMES\\*.*"] = {Entry(".", 0x10), Entry("..", 0x10), Entry("CHESS", 0x12)};
  d.directories["C:\\DOS\\TEMP\\*.*"] = {Entry("A", 0x10)};
  std::vector<std::string> table;
  const WalkResult walk = WalkTree(table, "C:", d.Search());

  // Seven is the root plus DOS, GAMES, HIGH, DOS\TEMP, GAMES\CHESS and DOS\TEMP\A; the . and ..
  // entries are not counted.
  EXPECT_EQ(walk.count, 7);
  EXPECT_EQ(walk.label, "WORKDISK.01");
  // The walk sizes the table to 1021 slots whatever it finds.
  EXPECT_EQ(table.size(), 1021u);
  const std::vector<std::string> found(table.begin() + 2, table.begin() + 8);
  EXPECT_EQ(found, (std::vector<std::string>{"DOS", "GAMES", "HIGH", "DOS\\TEMP", "GAMES\\CHESS",
                                             "DOS\\TEMP\\A"}));
  // Every kept directory is searched, even A whose pattern finds nothing, and each level is
  // finished before the next begins.
  EXPECT_EQ(d.searched,
            (std::vector<std::string>{"C:\\*.*", "C:\\DOS\\*.*", "C:\\GAMES\\*.*", "C:\\HIGH\\*.*",
                                      "C:\\DOS\\TEMP\\*.*", "C:\\GAMES\\CHESS\\*.*",
                                      "C:\\DOS\\TEMP\\A\\*.*"}));
  EXPECT_TRUE(table[0].empty());
  EXPECT_TRUE(table[8].empty());
}

TEST(TreeTable, AnUnreadableDirectoryContributesNothing) {
  FakeDrive d;
  d.directories["C:\\*.*"] = {Entry("LOCKED", 0x10), Entry("OPEN", 0x10)};
  d.directories["C:\\LOCKED\\*.*"] = {Entry("HIDDEN", 0x10)};
  d.directories["C:\\OPEN\\*.*"] = {Entry("SUB", 0x10)};
  d.failing = "C:\\LOCKED\\*.*";
  std::vector<std::string> table;
  const WalkResult walk = WalkTree(table, "C:", d.Search());
  // Four: the root, LOCKED, OPEN and OPEN\SUB. LOCKED is kept although its search threw, HIDDEN is
  // never seen, and the walk goes on, so OPEN's child lands in slot 4.
  EXPECT_EQ(walk.count, 4);
  EXPECT_EQ(table[4], "OPEN\\SUB");
}

TEST(TreeTable, ADirectoryLinkIsListedButNotSearched) {
  FakeDrive d;
  dos::FindEntry up = Entry("UP", 0x10);
  up.link = true;  // leads back to the root
  d.directories["C:\\*.*"] = {Entry("SUB", 0x10)};
  d.directories["C:\\SUB\\*.*"] = {Entry(".", 0x10), Entry("..", 0x10), up, Entry("REAL", 0x10)};
  d.directories["C:\\SUB\\UP\\*.*"] = {Entry("SUB", 0x10)};
  std::vector<std::string> table;
  const WalkResult walk = WalkTree(table, "C:", d.Search());
  // UP is counted and listed as SUB\UP, but its pattern is never searched, so the loop back to SUB
  // adds nothing.
  EXPECT_EQ(walk.count, 4);
  EXPECT_EQ(std::vector<std::string>(table.begin() + 2, table.begin() + 5),
            (std::vector<std::string>{"SUB", "SUB\\UP", "SUB\\REAL"}));
  EXPECT_EQ(d.searched,
            (std::vector<std::string>{"C:\\*.*", "C:\\SUB\\*.*", "C:\\SUB\\REAL\\*.*"}));
}

TEST(TreeTable, KeepsAtMostAThousandSubdirectoriesButSearchesThoseKept) {
  FakeDrive d;
  for (int i = 0; i < 600; ++i) {
    d.directories["C:\\*.*"].push_back(Entry("R" + std::to_string(i), 0x10));
    d.directories["C:\\R" + std::to_string(i) + "\\*.*"] = {Entry("A", 0x10), Entry("B", 0x10)};
  }
  std::vector<std::string> table;
  const WalkResult walk = WalkTree(table, "C:", d.Search());
  // The root plus 1000 kept; the 800 children of R200 to R599 are dropped.
  EXPECT_EQ(walk.count, 1001);
  // R0 to R599 fill slots 2 to 601, so R0\A to R199\B fill slots 602 to 1001.
  EXPECT_EQ(table[1001], "R199\\B");  // 600 roots, then 200 directories of two
  EXPECT_TRUE(table[1002].empty());
  // R200 to R599 are still searched, though none of their children can be kept.
  EXPECT_EQ(d.searched.size(), 1u + 1000u);  // the root and every directory kept
  SortTree(table, walk.count);
  // The header shows the count less the root, 1001 - 1 = 1000, and an empty label as None.
  EXPECT_EQ(TreeHeader("C:", ShownLabel(walk.label), walk.count),
            "C: drive   Lable is None   1000 Subs");
}

TEST(TreeTable, SortsByCharacterCodesBehindRoot) {
  std::vector<std::string> table(kTableSize);
  const std::vector<std::string> paths = {"DOS\\TEMP", "WORK", "DOS2", "DOS", "A\\B", "A", "DOS-1"};
  std::copy(paths.begin(), paths.end(), table.begin() + 2);
  SortTree(table, 8);
  // ROOT goes to slot 1, and the rest are ordered by byte value: '-' (0x2D) and '2' (0x32) come
  // before '\' (0x5C), putting DOS\TEMP after DOS2, and a prefix such as A precedes A\B.
  EXPECT_EQ(
      std::vector<std::string>(table.begin() + 1, table.begin() + 9),
      (std::vector<std::string>{"ROOT", "A", "A\\B", "DOS", "DOS-1", "DOS2", "DOS\\TEMP", "WORK"}));
}

TEST(TreeTable, LabelHeaderAndSearchDrive) {
  // The dot of the label is dropped for display.
  EXPECT_EQ(ShownLabel("WORKDISK.01"), "WORKDISK01");
  EXPECT_EQ(ShownLabel("WORK"), "WORK");
  EXPECT_EQ(ShownLabel(""), "None");
  EXPECT_EQ(TreeHeader("C:", "WORK", 13), "C: drive   Lable is WORK   12 Subs");
  EXPECT_EQ(TreeHeader("A:", "None", 1), "A: drive   Lable is None   0 Subs");
  // The drive letter comes upper-cased from the first argument, passing over a leading blank; an
  // empty first argument falls back to the drive of the second.
  EXPECT_EQ(SearchDriveOf("d:\\WORK", "C:\\QUORV"), "D:");
  EXPECT_EQ(SearchDriveOf(" e", "C:\\QUORV"), "E:");
  EXPECT_EQ(SearchDriveOf("", "C:\\QUORV"), "C:");
}

TEST(TreeTable, PagingArithmetic) {
  using Moves = std::string;  // 'd' down, 'u' up
  // The window holds 19 rows; in every case selected - offset + 1 equals firstShown, e.g. 19 - 9 +
  // 1 = 11.
  const struct Case {
    const char* what;
    int count;
    Moves moves;
    int selected, offset, firstShown;
    TreeMove last;
  } cases[] = {
      {"Down 17 times reaches offset 18", 31, Moves(17, 'd'), 18, 18, 1, TreeMove::Moved},
      {"the 18th Down pages: selected on row 13 after eight others", 31, Moves(18, 'd'), 19, 9, 11,
       TreeMove::Paged},
      {"Down at the end of the list does nothing", 3, Moves(5, 'd'), 3, 3, 1, TreeMove::None},
      {"the last entry is reached on row 23 without paging", 19, Moves(18, 'd'), 19, 19, 1,
       TreeMove::Moved},
      {"Up seven times reaches offset 2", 31, Moves(18, 'd') + "uuuuuuu", 12, 2, 11,
       TreeMove::Moved},
      {"...and the next Up pages with entry 11 on row 13", 31, Moves(18, 'd') + "uuuuuuuu", 11, 9,
       3, TreeMove::Paged},
      {"near the top, paging up shows entries 1 to 19", 31, Moves(18, 'd') + Moves(16, 'u'), 3, 3,
       1, TreeMove::Paged},
      {"Up from entry 2 on offset 2 goes to ROOT", 31, "du", 1, 1, 1, TreeMove::Moved},
      {"Up at ROOT does nothing", 31, "u", 1, 1, 1, TreeMove::None},
  };
  for (const Case& c : cases) {
    TreeView view;
    TreeMove last = TreeMove::None;
    // Only the last move's result is checked. From offset 18, Down pages unless the next entry is
    // the last; Up from offset 2 pages only while firstShown is above 1.
    for (char m : c.moves) last = m == 'd' ? MoveDown(view, c.count) : MoveUp(view);
    EXPECT_EQ(view.selected, c.selected) << c.what;
    EXPECT_EQ(view.offset, c.offset) << c.what;
    EXPECT_EQ(view.FirstShown(), c.firstShown) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
  }
}

TEST(TreeTable, TheHighlightNeverLeavesTheList) {
  // A click can put the highlight on the last row; Down from there pages even
  // when it reaches the last entry.
  TreeView view{30, 19};
  // Entry 31 lands at offset 9, so entries from 31 - 9 + 1 = 23 are shown.
  EXPECT_EQ(MoveDown(view, 31), TreeMove::Paged);
  EXPECT_EQ(view.selected, 31);
  EXPECT_EQ(view.offset, 9);
}

}  // namespace
}  // namespace quorv::zentrel::tree
