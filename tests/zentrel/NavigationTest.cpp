#include <gtest/gtest.h>

#include <cstdio>

#include "platform/InputEvent.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/shell/Navigation.h"

namespace quorv::zentrel::testing {
namespace {

// A harness whose right pane lists C:\LIST: the parent entry and files
// F01.TXT .. F(n-1).TXT, so that entry k (k >= 2) is F(k-1).
struct ListHarness : ZentrelHarness {
  explicit ListHarness(int entries) : ZentrelHarness("C:\\LIST") {
    drives.Dir("LIST");
    for (int i = 1; i < entries; ++i)
      drives.File("LIST/F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT");
    drives.FixTimes();
    backend.Idle(6).Extended(scan::Right);
  }
};

// The code-page-437 text shown on a row of the right pane.
std::string RightPaneRow(const ZentrelHarness& h, int row) {
  std::string text;
  for (int column = 42; column <= 80; ++column) text += static_cast<char>(h.At(row, column).ch);
  return text;
}

TEST(ZentrelNavigation, ScrollingWindowArithmetic) {
  using K = std::vector<std::uint8_t>;
  const std::uint8_t Up = scan::Up, Down = scan::Down, PgUp = scan::PgUp, PgDn = scan::PgDn,
                     End = scan::End, Home = scan::Home;
  const struct Case {
    const char* what;
    int entries;
    K keys;
    int index, row, firstShown;  // firstShown: entry on row 4 of the pane
  } cases[] = {
      {"End on a short list moves only the bar", 5, {End}, 5, 8, 1},
      {"PgDn on a short list does the same", 5, {PgDn}, 5, 8, 1},
      {"End on 40 entries centres the last one", 40, {End}, 40, 13, 31},
      {"PgDn from the top centres entry 10", 40, {PgDn}, 10, 13, 1},
      {"Down to the bottom row stays in the window", 40, K(18, Down), 19, 22, 1},
      {"Down off the bottom row recentres", 40, K(19, Down), 20, 13, 11},
      {"Up nine times from entry 25 on row 13 reaches row 4",
       40,
       {PgDn, Down, Down, Down, Down, Down, Down, PgDn, Up, Up, Up, Up, Up, Up, Up, Up, Up},
       16,
       4,
       16},
      {"one more Up recentres entry 15",
       40,
       {PgDn, Down, Down, Down, Down, Down, Down, PgDn, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up},
       15,
       13,
       6},
      {"Up from entry 10 on row 4 jumps to entry 1",
       40,
       {PgDn, PgDn, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up},
       1,
       4,
       1},
      {"PgUp below entry 10 lands on entry 1", 40, {Down, Down, Down, PgUp}, 1, 4, 1},
      {"Home from the end", 40, {End, Home}, 1, 4, 1},
      {"keys that cannot move do nothing", 40, {Up, Home, PgUp}, 1, 4, 1},
      {"End at the end does nothing", 3, {End, End, Down}, 3, 6, 1},
  };
  for (const Case& c : cases) {
    ListHarness h(c.entries);
    for (std::uint8_t key : c.keys) h.backend.Extended(key);
    h.Run();
    const ZentrelState& s = h.z.s;
    EXPECT_EQ(s.CurIndex, c.index) << c.what;
    EXPECT_EQ(s.CurRow, c.row) << c.what;
    EXPECT_EQ(RightPaneRow(h, 4), EntryAt(s, PaneSide::Right, c.firstShown).substr(0, 39))
        << c.what;
    const Cell bar = h.At(s.CurRow, 42);
    EXPECT_EQ(bar.fg, 14) << c.what;
    EXPECT_EQ(bar.bg, 4) << c.what;
  }
}

TEST(ZentrelNavigation, EndOnFortyEntries) {
  ListHarness h(40);
  h.backend.Extended(scan::End);
  h.Run();
  ExpectGolden("end-of-40.txt", h.ScreenText());
}

TEST(ZentrelNavigation, SwitchingPanesRemembersEachPanesBar) {
  ListHarness h(12);
  h.backend.Extended(scan::Down).Extended(scan::Down).Extended(scan::Left);
  h.backend.Extended(scan::Down).Extended(scan::Right);
  h.Run();
  const ZentrelState& s = h.z.s;
  EXPECT_EQ(s.ActivePane, PaneSide::Right);
  EXPECT_EQ(s.CurIndex, 3);
  EXPECT_EQ(s.CurRow, 6);
  EXPECT_EQ(s.LeftSavedIndex, 2);
  EXPECT_EQ(h.At(5, 1).bg, 0);   // the left bar is gone
  EXPECT_EQ(h.At(6, 42).bg, 4);  // the right bar is back on entry 3
}

TEST(ZentrelNavigation, EnterGoesIntoADirectoryAndBackUp) {
  ZentrelHarness h("C:\\");
  h.drives.Dir("ALPHA/BETA");
  h.drives.File("ALPHA/BETA/INSIDE.TXT");
  h.drives.FixTimes();
  // Left pane: ALPHA, QUORV. Enter ALPHA, then BETA, then the parent entry.
  h.backend.Idle(6).Key('\r').Extended(scan::Down).Key('\r');
  h.Run();
  EXPECT_EQ(h.z.s.LeftPath, "C:\\ALPHA\\BETA");
  EXPECT_EQ(h.Row(3).substr(0, 13), "C:\\ALPHA\\BETA");
  EXPECT_NE(h.Row(5).find("INSIDE.TXT"), std::string::npos);

  ZentrelHarness up("C:\\");
  up.drives.Dir("ALPHA/BETA");
  up.drives.FixTimes();
  up.backend.Idle(6).Key('\r').Key('\r');  // into ALPHA, then its parent entry
  up.Run();
  EXPECT_EQ(up.z.s.LeftPath, "C:\\");
}

void Click(ZentrelHarness& h, int column, int row) {
  h.backend.Mouse(column, row, kLeftButton).Mouse(column, row, 0);
}

TEST(ZentrelNavigation, AClickInTheOtherPaneOnlySwitchesPanes) {
  ListHarness h(12);  // the right pane is active
  Click(h, 5, 7);     // the left pane becomes active; its bar stays on entry 1
  Click(h, 60, 7);    // back to the right pane; the bar does not follow the click
  h.Run();
  EXPECT_EQ(h.z.s.ActivePane, PaneSide::Right);
  EXPECT_EQ(h.z.s.CurIndex, 1);
  EXPECT_EQ(h.At(4, 42).bg, 4);
}

TEST(ZentrelNavigation, ClicksInTheActivePaneMoveTheBar) {
  ListHarness h(12);
  Click(h, 60, 7);   // entry 4 on row 7
  Click(h, 60, 20);  // below the last entry: nothing
  Click(h, 60, 7);   // on the bar: nothing
  h.Run();
  EXPECT_EQ(h.z.s.CurIndex, 4);
  EXPECT_EQ(h.z.s.CurRow, 7);
  EXPECT_EQ(h.At(7, 42).bg, 4);
  EXPECT_EQ(h.At(4, 42).bg, 0);
}

TEST(ZentrelNavigation, MouseLabelsActAfterAPause) {
  ListHarness h(40);
  h.backend.Mouse(45, 24, kLeftButton);  // PG DN, held for a moment
  h.backend.At(h.backend.LastTime() + 0.1, MouseEvent{45, 24, 0});
  h.Run();
  EXPECT_EQ(h.z.s.CurIndex, 10);
  EXPECT_EQ(h.z.s.CurRow, 13);
}

// The right button on the bar enters the entry once per press: held on, it
// neither enters back and forth (the bar of the new listing is under the
// pointer again) nor spins on an entry that cannot be entered.
TEST(ZentrelNavigation, ARightClickOnTheBarEntersOnce) {
  ListHarness h(3);                      // right pane C:\LIST: parent entry, F01.TXT, F02.TXT
  h.backend.Mouse(60, 4, kRightButton);  // on the parent entry, held for half a second
  h.backend.At(h.backend.LastTime() + 0.5, MouseEvent{60, 4, 0});
  ASSERT_NO_THROW(h.Run());
  EXPECT_EQ(h.z.s.RightPath, "C:\\");

  ListHarness file(3);
  file.backend.Extended(scan::Down);
  file.backend.Mouse(60, 5, kRightButton);  // on F01.TXT, which Enter does nothing with
  file.backend.At(file.backend.LastTime() + 0.5, MouseEvent{60, 5, 0});
  file.backend.Extended(scan::Down);  // and the keys still work afterwards
  ASSERT_NO_THROW(file.Run());
  EXPECT_EQ(file.z.s.RightPath, "C:\\LIST");
  EXPECT_EQ(file.z.s.CurIndex, 3);
}

TEST(ZentrelNavigation, KeysTypedDuringAListingAreDiscarded) {
  // Twenty Downs typed with the Enter that lists a directory are thrown away
  // before the bar is drawn (the keyboard buffer holds at most fifteen keys).
  ZentrelHarness h("C:\\");
  h.drives.Dir("LIST");
  for (int i = 1; i < 30; ++i) h.drives.File("LIST/F" + std::to_string(i));
  h.backend.Idle(6).Key('\r');
  for (int i = 0; i < 20; ++i) h.backend.At(h.backend.LastTime(), KeyEvent{0, scan::Down});
  h.Run();
  EXPECT_EQ(h.z.s.LeftPath, "C:\\LIST");
  EXPECT_EQ(h.z.s.CurIndex, 1);
}

TEST(ZentrelNavigation, AKeyThatEndsTheTitleWaitIsNotActedOn) {
  ZentrelHarness h("C:\\");
  h.drives.Dir("LIST");
  h.backend.At(1, KeyEvent{0, scan::Down});
  h.Run();
  EXPECT_LT(h.backend.Monotonic(), 5);
  EXPECT_EQ(h.z.s.CurIndex, 1);
}

}  // namespace
}  // namespace quorv::zentrel::testing
