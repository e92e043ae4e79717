#include <gtest/gtest.h>

#include "tests/zentrel/FileOperationKit.h"
#include "tests/zentrel/StepRunner.h"
#include "zentrel/shell/Navigation.h"

namespace quorv::zentrel::testing {
namespace {

constexpr int kA = OpsHarness::kFirstFile;  // A.TXT, then B.TXT and C.TXT
constexpr int kRowOfA = 3 + kA;             // entry k of the pane is on row 3 + k

// Enter, then long enough for the mark's pause, after which waiting keys are thrown away.
void Mark(OpsHarness& h) {
  h.Key('\r').Idle(0.35);
}

TEST(ZentrelGroup, MarkedEntriesAndTheLegendItemInTheirColours) {
  OpsHarness h;
  ThreeFiles(h);
  h.StartOn(kA).Ext(scan::AltF2);
  Mark(h);
  h.Ext(scan::Down).Ext(scan::Down);
  Mark(h);
  h.Run();
  const ZentrelState& s = h.z.s;
  EXPECT_EQ(s.GroupMode, GroupMode::Copy);
  // A.TXT marked: 1 on the accent colour; C.TXT marked under the bar: accent on 9.
  EXPECT_EQ(h.At(kRowOfA, 1).fg, 1);
  EXPECT_EQ(h.At(kRowOfA, 1).bg, s.AccentColor & 7);
  EXPECT_EQ(h.At(kRowOfA + 1, 1).bg, 0);
  EXPECT_EQ(h.At(kRowOfA + 2, 1).fg, s.AccentColor);
  EXPECT_EQ(h.At(kRowOfA + 2, 1).bg, 1);
  // The legend item of the selection: key in 5, label in 1, both on the accent colour.
  EXPECT_EQ(h.At(25, 28).fg, 5);
  EXPECT_EQ(h.At(25, 28).bg, s.AccentColor & 7);
  EXPECT_EQ(h.At(25, 34).fg, 1);
  EXPECT_EQ(h.At(25, 43).bg, s.AccentColor & 7);
  EXPECT_EQ(h.At(25, 45).bg, s.KeyBarBack & 7);
  ExpectGolden("group-marks.txt", h.ScreenText() + "\n" + h.Colors());
}

TEST(ZentrelGroup, GroupEraseLightsItsOwnLegendItem) {
  OpsHarness h;
  h.StartOn(1).Ext(scan::AltF5);
  h.Run();
  EXPECT_EQ(h.z.s.GroupMode, GroupMode::Erase);
  EXPECT_EQ(h.At(25, 45).fg, 5);
  EXPECT_EQ(h.At(25, 45).bg, h.z.s.AccentColor & 7);
  EXPECT_EQ(h.At(25, 61).bg, h.z.s.AccentColor & 7);
  EXPECT_EQ(h.At(25, 28).bg, h.z.s.KeyBarBack & 7);
}

TEST(ZentrelGroup, WhatEnterAndRightClicksMark) {
  const struct {
    const char* what;
    std::function<void(OpsHarness&)> act;  // after Alt+F2 with the bar on A.TXT
    bool aMarked;
    bool bMarked;
  } cases[] = {
      {"Enter marks", [](OpsHarness& h) { Mark(h); }, true, false},
      {"Enter again unmarks",
       [](OpsHarness& h) {
         Mark(h);
         Mark(h);
       },
       false, false},
      {"a right click on the bar marks",
       [](OpsHarness& h) { h.Click(5, kRowOfA, kRightButton).Idle(0.6); }, true, false},
      {"a right click off the bar does nothing",
       [](OpsHarness& h) { h.Click(5, kRowOfA + 1, kRightButton).Idle(0.6); }, false, false},
      {"a directory cannot be marked",
       [](OpsHarness& h) {
         h.Ext(scan::Home);
         Mark(h);
       },
       false, false},
      {"the bar moves on; Left and Right do not leave the pane",
       [](OpsHarness& h) {
         h.Ext(scan::Right).Ext(scan::Down);
         Mark(h);
         h.Ext(scan::Left);
       },
       false, true},
  };
  for (const auto& c : cases) {
    OpsHarness h;
    ThreeFiles(h);
    h.StartOn(kA).Ext(scan::AltF2);
    c.act(h);
    h.Run();
    const ZentrelState& s = h.z.s;
    EXPECT_EQ(s.ActivePane, PaneSide::Left) << c.what;
    EXPECT_EQ(IsMarked(s, kA), c.aMarked) << c.what;
    EXPECT_EQ(IsMarked(s, kA + 1), c.bMarked) << c.what;
    EXPECT_FALSE(IsMarked(s, 1)) << c.what;
    EXPECT_EQ(h.At(kRowOfA, 1).fg == 1 || h.At(kRowOfA, 1).bg == 1, c.aMarked) << c.what;
  }
}

TEST(ZentrelGroup, EndingTheSelection) {
  const struct {
    const char* what;
    GroupMode mode;                        // started by Alt+F2 or Alt+F5
    std::function<void(OpsHarness&)> end;  // with A.TXT marked
    bool dialog;
  } cases[] = {
      {"Alt+F2 ends a group copy", GroupMode::Copy, [](OpsHarness& h) { h.Ext(scan::AltF2); },
       true},
      {"Alt+F5 does not end a group copy", GroupMode::Copy,
       [](OpsHarness& h) { h.Ext(scan::AltF5); }, false},
      {"Alt+F5 ends a group erase", GroupMode::Erase, [](OpsHarness& h) { h.Ext(scan::AltF5); },
       true},
      {"a right click on Group Copy ends it", GroupMode::Copy,
       [](OpsHarness& h) { h.Click(28, 25, kRightButton); }, true},
      {"... on its last column too", GroupMode::Copy,
       [](OpsHarness& h) { h.Click(43, 25, kRightButton); }, true},
      {"a right click on Group Erase ends a group erase", GroupMode::Erase,
       [](OpsHarness& h) { h.Click(61, 25, kRightButton); }, true},
      {"a right click on the other item does not", GroupMode::Copy,
       [](OpsHarness& h) { h.Click(50, 25, kRightButton); }, false},
      {"nor one on the top legend", GroupMode::Erase,
       [](OpsHarness& h) { h.Click(32, 1, kRightButton); }, false},
      {"F2, F4 and F5 are ignored", GroupMode::Copy,
       [](OpsHarness& h) { h.Ext(scan::F2).Ext(scan::F4).Ext(scan::F5); }, false},
  };
  for (const auto& c : cases) {
    OpsHarness h;
    ThreeFiles(h);
    h.StartOn(kA).Ext(c.mode == GroupMode::Copy ? scan::AltF2 : scan::AltF5);
    Mark(h);
    c.end(h);
    h.Idle(1);
    h.Run();
    EXPECT_EQ(h.DialogOpen(), c.dialog) << c.what;
    EXPECT_EQ(h.z.s.GroupMode, c.mode) << c.what << ": the selection is still open";
    if (c.dialog) {
      EXPECT_EQ(h.z.s.MarkCount, 1) << c.what;
    }
  }
}

TEST(ZentrelGroup, NothingMarkedEndsSilently) {
  OpsHarness h;
  ThreeFiles(h);
  h.StartOn(kA).Ext(scan::AltF2).Idle(0.1).Ext(scan::AltF2).Idle(1);
  h.Run();
  EXPECT_EQ(h.z.s.GroupMode, GroupMode::None);
  EXPECT_FALSE(h.DialogOpen());
  EXPECT_EQ(h.At(25, 28).bg, h.z.s.KeyBarBack & 7);
  EXPECT_EQ(h.At(25, 28).fg, 5);
  EXPECT_EQ(h.z.s.CurIndex, kA);
}

// An error box that ends a group copy ends the selection. X.TXT of C:\SUB is
// marked, then the destination drive A: goes away: Alt+F2 gives the box, and
// the source pane lists its default directory C:\ again, which holds another
// X.TXT. The legend is normal, F2 works again, and with the disk back the next
// Alt+F2 starts a new, empty selection: the other X.TXT is never copied.
TEST(ZentrelGroup, AnErrorBoxEndsTheSelection) {
  OpsHarness h;
  h.drives.File("SUB/X.TXT", "marked");
  h.drives.File("X.TXT", "another directory's");
  const std::filesystem::path a = h.UseDriveA();
  h.OnListing(1, [&h] { h.z.s.RightPath = "A:\\"; });        // the right pane shows drive A:
  h.OnListing(3, [&a] { std::filesystem::remove_all(a); });  // gone once C:\SUB is listed
  StepRunner run(h, "C:\\DST");
  h.StartOn(3).Key('\r').Idle(1).Ext(scan::Down).Ext(scan::AltF2);  // SUB, then X.TXT
  Mark(h);
  h.Ext(scan::AltF2).Idle(8);
  run.RunToEnd();
  const ZentrelState& s = h.z.s;
  ASSERT_TRUE(s.DiskNotReadySeen);
  EXPECT_EQ(s.LeftListedPath, "C:\\");
  EXPECT_EQ(s.GroupMode, GroupMode::None);
  EXPECT_EQ(s.MarkCount, 0);
  EXPECT_EQ(h.At(25, 28).bg, s.KeyBarBack & 7);
  EXPECT_EQ(h.At(25, 45).bg, s.KeyBarBack & 7);

  std::filesystem::create_directories(a);
  h.Ext(scan::End).Ext(scan::F2).Idle(1);  // F2 on C:\\X.TXT is no longer ignored
  run.RunToEnd();
  EXPECT_TRUE(h.DialogOpen()) << h.ScreenText();
  h.Key('\x1b').Idle(1).Ext(scan::AltF2).Idle(1);
  run.RunToEnd();
  EXPECT_EQ(s.GroupMode, GroupMode::Copy);
  EXPECT_EQ(s.MarkCount, 0);
  EXPECT_EQ(h.At(25, 28).bg, s.AccentColor & 7);
  h.Ext(scan::AltF2).Idle(6);
  run.RunToEnd();
  EXPECT_EQ(s.GroupMode, GroupMode::None);
  EXPECT_FALSE(std::filesystem::exists(a / "X.TXT"));
  EXPECT_EQ(h.Read("X.TXT"), "another directory's");
}

}  // namespace
}  // namespace quorv::zentrel::testing
