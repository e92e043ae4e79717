/*
 * Checks the main menu: its golden screen, how the arrow moves and wraps, which keys it ignores,
 * the tick on Enter, and how help, the other entries and QUIT come back to it. Entry n sits on row
 * 11 + 2n, so the rows in the cases and the entries passed to Choose line up.
 */
#include <gtest/gtest.h>

#include "FenworthHarness.h"

namespace quorv::fenworth::testing {
namespace {

constexpr int kMenuPage = 0;

// Rows of column 28 that show the arrow (code 205 then 16).
std::vector<int> ArrowRows(const Harness& h) {
  // Every matching row is returned, not just the first, so a case also fails when two arrows or
  // none are drawn.
  std::vector<int> rows;
  for (int row = 1; row <= 25; ++row)
    if (h.CellAt(kMenuPage, row, 28).ch == 205 && h.CellAt(kMenuPage, row, 29).ch == 16)
      rows.push_back(row);
  return rows;
}

TEST(MainMenu, MatchesTheGoldenScreen) {
  Harness h;
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), kMenuPage);
  ExpectGolden("menu.txt", PageText(h.screen.page(kMenuPage)));
  ExpectGolden("menu.colors", PageColors(h.screen.page(kMenuPage)));
  // The backend must present exactly the menu page, with border colour 0.
  EXPECT_EQ(h.backend.presented(), h.screen.page(kMenuPage));
  EXPECT_EQ(h.backend.presentedBorder(), 0);
}

TEST(MainMenu, ArrowMovesAndWrapsBothWays) {
  const struct {
    const char* keys;
    int row;
  } cases[] = {
      {"", 11},     {"^D", 13},   {"^U", 21},     {"^D^D^D^D^D", 21}, {"^D^D^D^D^D^D", 11},
      {"^U^U", 19}, {"^U^D", 11}, {"^D^D^U", 13},
  };
  // Rows run from 11 to 21 in steps of 2: five ^D reach 21, a sixth wraps to 11, and ^U from 11
  // wraps to 21.
  for (const auto& c : cases) {
    Harness h;
    h.Keys(c.keys);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(ArrowRows(h), std::vector<int>{c.row}) << c.keys;
    EXPECT_EQ(h.ctx.state.MenuRow, c.row) << c.keys;
  }
}

TEST(MainMenu, IgnoresEveryKeyButTheArrowsAndEnter) {
  Harness reference;
  ASSERT_TRUE(reference.Run());
  Harness h;
  h.Keys("^1^2CP\x1b\t\bx5 ^H^E^L^R");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), kMenuPage);
  EXPECT_EQ(h.screen.page(kMenuPage), reference.screen.page(kMenuPage));
  EXPECT_TRUE(h.backend.sounds().empty());
}

TEST(MainMenu, KeysTypedDuringStartUpAreThrownAway) {
  Harness h;
  h.KeyNow('\r');  // at the moment the program starts
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), kMenuPage);
  // No tick sounded, so the Enter typed at start-up never reached the menu.
  EXPECT_TRUE(h.backend.sounds().empty());
}

TEST(MainMenu, EnterSoundsATickOf1000HzAndOpensTheEntry) {
  const struct {
    int entry;
    const char* title;
  } cases[] = {{0, "LOAN"}, {1, "LOAN BY PAYMENT"}, {2, "EARLY PAYOFF"}, {3, "SAVINGS"}};
  for (const auto& c : cases) {
    Harness h;
    h.Choose(c.entry);
    ASSERT_TRUE(h.Run());
    ASSERT_FALSE(h.backend.sounds().empty());
    EXPECT_EQ(h.backend.sounds().front().hertz, 1000);
    // The tick lasts 1/18.2 s, about 55 ms.
    EXPECT_NEAR(h.backend.sounds().front().seconds, 1 / 18.2, 1e-9);
    EXPECT_EQ(h.screen.VisiblePage(), 3);
    EXPECT_EQ(h.Trimmed(3, 2, 14, 56), c.title);  // between the date and the time
  }
}

TEST(MainMenu, HelpShowsItsPagesAndEscComesBackToTheMenuAsItWas) {
  Harness h;
  h.Choose(4);
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.VisiblePage(), 1);
  EXPECT_EQ(h.Trimmed(1, 4, 1, 80), "FENWORTH");

  Harness left;
  left.Choose(4).Keys("\x1b");
  ASSERT_TRUE(left.Run());
  EXPECT_EQ(left.screen.VisiblePage(), kMenuPage);
  // Row 19 is entry 4, the entry that was just left.
  EXPECT_EQ(ArrowRows(left), std::vector<int>{19});
}

TEST(MainMenu, LeavingAScreenComesBackToTheEntryChosenLast) {
  Harness reference;
  // Two ^D put the arrow on entry 2, row 15, the entry chosen below.
  reference.Keys("^D^D");
  ASSERT_TRUE(reference.Run());
  for (const char* leave : {"\x1b", "^E"}) {
    Harness h;
    h.Choose(2).Keys(leave);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.screen.VisiblePage(), kMenuPage) << leave;
    EXPECT_EQ(h.screen.page(kMenuPage), reference.screen.page(kMenuPage)) << leave;
  }
}

TEST(MainMenu, QuitLeavesAClearedWhiteOnBlackScreen) {
  Harness h;
  // ^U wraps the arrow from row 11 to row 21, the QUIT entry.
  h.Keys("^U\r");
  EXPECT_FALSE(h.Run());  // the program ended by itself
  const Cell blank{' ', 15, 0};
  for (const Cell& cell : h.screen.page(kMenuPage).cells) ASSERT_EQ(cell, blank);
  EXPECT_EQ(h.screen.VisiblePage(), kMenuPage);
  EXPECT_EQ(h.backend.presented(), h.screen.page(kMenuPage));
}

TEST(MainMenu, StartUpKeepsACleanFrameOnThePageBehindTheScreens) {
  Harness h;
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.screen.page(2), h.screen.page(3));
  ExpectGolden("frame.txt", PageText(h.screen.page(2)));
  ExpectGolden("frame.colors", PageColors(h.screen.page(2)));
}

}  // namespace
}  // namespace quorv::fenworth::testing
