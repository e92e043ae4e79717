/*
 * Tests the help screen that key code 169 (F1) opens: both pages against golden screens and
 * colours, paging with PgUp and PgDn, Esc closing onto an unchanged main screen, and mouse clicks
 * on the bottom row. Each case builds a fresh harness over the same small disk, queues its input
 * on the backend and then plays it with Run. Idle(6) comes first in every script to wait out the
 * title.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/InputEvent.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

// One subdirectory and two files under WORK, with their times fixed so the listings match the
// golden files.
void MakeDisk(TempDrives& d) {
  d.Dir("WORK/SUB");
  d.File("WORK/NOTES.TXT", "notes");
  d.File("WORK/PLAN.TXT", "plan");
  d.FixTimes();
}

// 1 or 2 for the help page on screen, 0 for anything else.
int HelpPage(const ZentrelHarness& h) {
  // The title on row 1 shows that a help screen is up, and the start of row 3 tells which page it
  // is; a help screen matching neither page gives -1.
  if (h.TextAt(1, 30, 12) != "Zentrel Help") return 0;
  if (h.Row(3).starts_with("       F1 Help")) return 1;
  if (h.Row(3).starts_with("       A or a")) return 2;
  return -1;
}

TEST(ZentrelHelp, ThePagesAsTheyLook) {
  ZentrelHarness h("C:\\WORK");
  MakeDisk(h.drives);
  h.backend.Idle(6).Key(169);  // F1
  h.Run();
  ExpectGolden("help-page1.txt", h.ScreenText());
  EXPECT_EQ(h.At(1, 30).fg, 2);
  EXPECT_EQ(h.At(3, 8).fg, 7);
  EXPECT_EQ(h.At(25, 7).fg, 3);
  EXPECT_EQ(h.At(25, 7).bg, 0);

  // A separate harness for page 2, with a pause before PgDn because keys typed while a page is
  // drawn are thrown away.
  ZentrelHarness second("C:\\WORK");
  MakeDisk(second.drives);
  second.backend.Idle(6).Key(169).Idle(1).Extended(scan::PgDn);
  second.Run();
  ExpectGolden("help-page2.txt", second.ScreenText());
  EXPECT_EQ(second.At(23, 9).fg, 7);
  EXPECT_EQ(second.At(25, 27).fg, 3);
}

TEST(ZentrelHelp, KeysPageAndCloseToAnUnchangedMainScreen) {
  ZentrelHarness before("C:\\WORK");
  MakeDisk(before.drives);
  before.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Extended(scan::Down);
  // Reference screen: the bar moved to the right pane and down twice, from entry 1 to entry 3,
  // which the closed cases must match exactly.
  before.Run();

  const struct Case {
    const char* what;
    std::vector<std::uint8_t> keys;  // extended keys after F1; 27 stands for Esc
    int page;                        // 0: closed
  } cases[] = {
      {"F1 shows page 1", {}, 1},
      {"PgUp on page 1 does nothing", {scan::PgUp}, 1},
      {"PgDn shows page 2", {scan::PgDn}, 2},
      {"PgDn on page 2 does nothing", {scan::PgDn, scan::PgDn}, 2},
      {"PgUp goes back to page 1", {scan::PgDn, scan::PgUp}, 1},
      {"other keys do nothing", {scan::Down, scan::End, scan::F2}, 1},
      {"Esc on page 1 closes", {27}, 0},
      {"PgDn, PgUp, Esc closes", {scan::PgDn, scan::PgUp, 27}, 0},
      {"Esc on page 2 closes", {scan::PgDn, 27}, 0},
  };
  for (const Case& c : cases) {
    ZentrelHarness h("C:\\WORK");
    MakeDisk(h.drives);
    h.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Extended(scan::Down).Key(169);
    // Keys typed while a page is being shown are thrown away, so each waits a moment.
    for (std::uint8_t key : c.keys) {
      h.backend.Idle(1);
      if (key == 27)
        h.backend.Key(27);
      else
        h.backend.Extended(key);
    }
    h.backend.Key('q').Idle(1);
    EXPECT_FALSE(h.Run()) << c.what;
    EXPECT_EQ(HelpPage(h), c.page) << c.what;
    // Only the cases that close help are compared with the reference.
    if (c.page != 0) continue;
    EXPECT_EQ(h.ScreenText(), before.ScreenText()) << c.what;
    EXPECT_EQ(h.z.s.ActivePane, PaneSide::Right) << c.what;
    EXPECT_EQ(h.z.s.CurIndex, 3) << c.what;
    EXPECT_EQ(h.At(h.z.s.CurRow, 50).bg, 4) << c.what;  // the bar where it was
  }
}

TEST(ZentrelHelp, MouseZonesOnTheBottomRow) {
  // Columns 7 to 19 close help on either page with either button; on page 1, 57 to 75 show page 2;
  // on page 2, 27 to 49 show page 1. The cells next to each zone test that it ends there.
  const struct Case {
    int page;  // the page clicked on
    int column;
    int buttons;
    int shown;  // the page shown afterwards, 0 for the main screen
  } cases[] = {
      {1, 7, kLeftButton, 0},   {1, 19, kRightButton, 0}, {1, 6, kLeftButton, 1},
      {1, 20, kLeftButton, 1},  {1, 30, kLeftButton, 1},  {1, 57, kLeftButton, 2},
      {1, 75, kRightButton, 2}, {1, 56, kLeftButton, 1},  {1, 76, kLeftButton, 1},
      {2, 7, kRightButton, 0},  {2, 19, kLeftButton, 0},  {2, 27, kLeftButton, 1},
      {2, 49, kRightButton, 1}, {2, 26, kLeftButton, 2},  {2, 50, kLeftButton, 2},
      {2, 60, kLeftButton, 2},
  };
  for (const Case& c : cases) {
    ZentrelHarness h("C:\\WORK");
    MakeDisk(h.drives);
    h.backend.Idle(6).Key(169);
    if (c.page == 2) h.backend.Extended(scan::PgDn);
    // Press and release on row 25 after a pause, so the click is not thrown away.
    h.backend.Idle(1).Mouse(c.column, 25, c.buttons).Mouse(c.column, 25, 0).Idle(1);
    h.Run();
    EXPECT_EQ(HelpPage(h), c.shown) << "page " << c.page << ", column " << c.column;
  }
}

}  // namespace
}  // namespace quorv::zentrel::testing
