/*
 * Tests SortEntries, which sorts entries 1 to n of a pane's record vector in place, against a
 * reference exchange sort written out here. Slot 0 and the slots after n must stay untouched, and
 * the blank entries around the records check that. HalfRoundedToEven gives the gap sequence for
 * both sorts.
 */
#include "zentrel/shell/SortPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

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

// Halving rounds a .5 to the even neighbour: 3 gives 2, 5 gives 2, 7 gives 4 and 9 gives 4. 1
// gives 0, which ends the gap loop.
TEST(SortPane, GapIsHalfTheCountRoundedToEven) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {9, 4}, {10, 5}};
  for (auto [n, gap] : cases) EXPECT_EQ(HalfRoundedToEven(n), gap) << n;
}

// Records compare as whole strings byte by byte. A.BAT comes before AB.EXE because a period has a
// lower code than B, and README comes before _X.TXT because R is below the underscore.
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
  // With a count of 1 the first gap is already 0, so nothing moves, and the out-of-order entry at
  // index 2 lies past the count.
  SortEntries(e, 1);
  EXPECT_EQ(e[1], File("B"));
  EXPECT_EQ(e[2], File("A"));
}

// The diminishing-gap exchange sort the listings were first specified with:
// the reference order for SortEntries.
void ExchangeSort(std::vector<PaneEntry>& e, int n) {
  // Compares bytes as unsigned, so codes above 127 sort after ASCII. On a shared prefix the longer
  // record is the greater.
  auto greater = [](const PaneEntry& a, const PaneEntry& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const auto x = static_cast<unsigned char>(a[i]);
      const auto y = static_cast<unsigned char>(b[i]);
      if (x != y) return x > y;
    }
    return a.size() > b.size();
  };
  // For n = 10 the gaps run 5, 2, 1. Each pass swaps rows that are gap apart, and the next pass
  // stops at the last swapped row, since nothing past it moved. A pass with no swap ends that gap,
  // and row + gap never passes n.
  for (int gap = HalfRoundedToEven(n); gap > 0; gap = HalfRoundedToEven(gap)) {
    int limit = n - gap;
    int last;
    do {
      last = 0;
      for (int row = 1; row <= limit; ++row) {
        if (greater(e[row], e[row + gap])) {
          std::swap(e[row], e[row + gap]);
          last = row;
        }
      }
      limit = last;
    } while (last != 0);
  }
}

TEST(SortPane, SameOrderAsTheExchangeSortOnRandomRecords) {
  // A fixed seed gives the same random records on every run.
  std::mt19937 random(20261213);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Few characters, so that records share long prefixes and some are equal;
  // codes above 127 must sort after the letters.
  const std::string alphabet = std::string("\x11\x18 .0AZ_~") + "\x80\xB3\xFF";
  auto randomText = [&](int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += alphabet[static_cast<std::size_t>(pick(12))];
    return text;
  };
  auto record = [&] {
    switch (pick(4)) {
      case 0:
        return Dir(randomText(1 + pick(12)) + " " + randomText(pick(20)));
      case 1:
        return File(randomText(1 + pick(12)));
      case 2:
        return EntryFromLine(randomText(kEntryWidth));
      default:
        return File(randomText(3) + "." + randomText(3) + "  " + randomText(pick(30)));
    }
  };
  enum class Input { Random, NameOrder, NearlySorted };
  for (const Input input : {Input::Random, Input::NameOrder, Input::NearlySorted}) {
    for (int count : {0, 1, 2, 3, 5, 7, 46, 100, 1000, 3000}) {
      SCOPED_TRACE(testing::Message() << "input " << static_cast<int>(input) << ", " << count);
      // The 23 blank slots after the records must stay in place in both results.
      std::vector<PaneEntry> e(static_cast<std::size_t>(count) + 23, BlankEntry());
      for (int i = 1; i <= count; ++i) e[static_cast<std::size_t>(i)] = record();
      const auto first = e.begin() + 1;
      if (input == Input::NameOrder) {
        // As the lister writes: by name, directories among the files.
        auto name = [](const PaneEntry& r) { return IsDirectory(r) ? r.substr(10) : r; };
        std::sort(first, first + count, [&](const PaneEntry& a, const PaneEntry& b) {
          return std::make_pair(name(a), a) < std::make_pair(name(b), b);
        });
      } else if (input == Input::NearlySorted && count > 1) {
        std::sort(first, first + count);
        // Three swaps between random positions, which may be the same position, disturb the sorted
        // order a little.
        for (int swaps = 0; swaps < 3; ++swaps) std::swap(e[1 + pick(count)], e[1 + pick(count)]);
      }
      std::vector<PaneEntry> expected = e;
      ExchangeSort(expected, count);
      SortEntries(e, count);
      EXPECT_EQ(e, expected);
    }
  }
}

}  // namespace
}  // namespace quorv::zentrel
