#include "zentrel/shell/SortPane.h"

#include <gtest/gtest.h>

namespace quorv::zentrel {
namespace {

PaneEntry File(std::string name) {
  return EntryFromLine(name);
}
PaneEntry Dir(std::string name) {
  return EntryFromLine(kDirMarker + "     " + name);
}
PaneEntry Parent() {
  return EntryFromLine(kDirMarker + "     " + kUpArrow);
}

TEST(SortPane, GapIsHalfTheCountRoundedToEven) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {9, 4}, {10, 5}};
  for (auto [n, gap] : cases) EXPECT_EQ(HalfRoundedToEven(n), gap) << n;
}

TEST(SortPane, ParentFirstThenDirectoriesThenFilesByCharacterCode) {
  std::vector<PaneEntry> e = {BlankEntry(),  File("AB.EXE"), Dir("ZETA"),    File("A.BAT"),
                              Parent(),      Dir("ALPHA"),   File("README"), File("_X.TXT"),
                              File("1.TXT"), BlankEntry()};
  SortEntries(e, 8);
  const std::vector<PaneEntry> expected = {
      BlankEntry(),  Parent(),       Dir("ALPHA"),   Dir("ZETA"),    File("1.TXT"),
      File("A.BAT"), File("AB.EXE"), File("README"), File("_X.TXT"), BlankEntry()};
  EXPECT_EQ(e, expected);
}

TEST(SortPane, OneEntryAndSlotsBehindTheCountStay) {
  std::vector<PaneEntry> e = {BlankEntry(), File("B"), File("A")};
  SortEntries(e, 1);
  EXPECT_EQ(e[1], File("B"));
  EXPECT_EQ(e[2], File("A"));
}

}  // namespace
}  // namespace quorv::zentrel
