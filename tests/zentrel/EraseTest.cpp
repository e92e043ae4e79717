/*
 * Checks the erase command of the file panes through the ops harness: the Yes/No dialog that F5
 * opens for the entry under the cursor, or that Alt-F5 marking opens for a group, the keys and
 * click columns that answer it, how long the ERASE lines stay up before the main screen returns,
 * and what happens with a vanished or read-only file. Each test builds a fresh harness holding
 * three files, scripts its input, runs it, then reads the screen and the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/zentrel/FileOperationKit.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
// B.TXT is kA + 1 and C.TXT is kA + 2, as the dialog for kA + 1 naming C:\B.TXT shows.
constexpr int kA = OpsHarness::kFirstFile;  // A.TXT, then B.TXT and C.TXT

// Fixes the marking key to Alt-F5, so a test only names the pane indexes to mark; the qualified
// call reaches the three-argument helper rather than this one.
void MarkAndFinish(OpsHarness& h, std::initializer_list<int> entries) {
  testing::MarkAndFinish(h, scan::AltF5, entries);
}

TEST(ZentrelErase, DialogForOneFileAndForMarkedFiles) {
  OpsHarness one;
  ThreeFiles(one);
  one.StartOn(kA + 1).Ext(scan::F5);
  one.Run();
  ASSERT_TRUE(one.DialogOpen());
  EXPECT_EQ(one.TextAt(12, 26, 11), "Erase file?");
  EXPECT_EQ(one.TextAt(12, 45, 9), "Yes or No");
  EXPECT_EQ(one.At(12, 45).fg, one.z.s.AccentColor);
  EXPECT_EQ(one.At(12, 52).fg, one.z.s.AccentColor);
  EXPECT_EQ(one.At(12, 26).fg, one.z.s.PromptColor);
  EXPECT_EQ(one.TextAt(14, 37, 8), "C:\\B.TXT");
  EXPECT_EQ(one.Row(11), one.Row(13));  // rows 11 and 13 stay empty

  OpsHarness group;
  ThreeFiles(group);
  MarkAndFinish(group, {kA, kA + 2});
  group.Run();
  ASSERT_TRUE(group.DialogOpen());
  EXPECT_EQ(group.TextAt(12, 26, 14), "Erase 2 files?");
  EXPECT_EQ(group.TextAt(12, 45, 9), "Yes or No");
  EXPECT_EQ(group.TextAt(14, 37, 8), "From C:\\");
}

TEST(ZentrelErase, DialogKeysAndZones) {
  enum Outcome { Erased, Cancelled, Ignored };
  const struct {
    char key;  // 0: click instead
    int column, row, buttons;
    Outcome outcome;
  } cases[] = {
      {'Y', 0, 0, 0, Erased},
      {'y', 0, 0, 0, Erased},
      {'N', 0, 0, 0, Cancelled},
      {'n', 0, 0, 0, Cancelled},
      {'\x1b', 0, 0, 0, Cancelled},
      {'A', 0, 0, 0, Ignored},  // no "All": never a wildcard
      {'E', 0, 0, 0, Ignored},
      {'F', 0, 0, 0, Ignored},
      {0, 45, 12, kLeftButton, Erased},
      {0, 47, 12, kRightButton, Erased},
      {0, 52, 12, kLeftButton, Cancelled},
      {0, 53, 12, kRightButton, Cancelled},
      {0, 44, 12, kLeftButton, Ignored},
      {0, 48, 12, kLeftButton, Ignored},
      {0, 54, 12, kLeftButton, Ignored},
      {0, 45, 11, kLeftButton, Ignored},
  };
  // Ignored cases add no idle time, so each script ends with the dialog still up; that is why
  // DialogOpen must be true exactly for them.
  for (const auto& c : cases) {
    OpsHarness h;
    ThreeFiles(h);
    h.StartOn(kA + 1).Ext(scan::F5);
    if (c.key) {
      h.Key(c.key);
    } else {
      // "Yes or No" starts at column 45, so clicks at 45 and 47 answer Yes and 52 and 53 answer
      // No, while 44, 48, 54 and row 11 are outside both zones.
      h.Click(c.column, c.row, c.buttons);
    }
    if (c.outcome != Ignored) h.Idle(5);
    h.Run();
    // The case number is the element's offset in the array, so a failure names the row that
    // failed.
    const std::string what = "case " + std::to_string(&c - cases);
    EXPECT_EQ(h.Exists("B.TXT"), c.outcome != Erased) << what;
    EXPECT_TRUE(h.Exists("A.TXT") && h.Exists("C.TXT")) << what;
    EXPECT_EQ(h.DialogOpen(), c.outcome == Ignored) << what;
    if (c.outcome == Cancelled) {
      EXPECT_EQ(h.z.s.CurIndex, 1) << what << ": the list is redrawn";
    }
  }
}

// Waits fall just before and just after 3 s for one file and 4 s for a group: during the pause row
// 1 still shows the ERASE line, afterwards the F1Help bar. A.TXT is gone in every case.
TEST(ZentrelErase, OneFilePausesThreeSecondsAGroupFour) {
  const struct {
    bool group;
    double wait;
    bool listed;
  } cases[] = {{false, 2.9, false}, {false, 3.1, true}, {true, 3.9, false}, {true, 4.1, true}};
  for (const auto& c : cases) {
    OpsHarness h;
    ThreeFiles(h);
    if (c.group) {
      MarkAndFinish(h, {kA});
    } else {
      h.StartOn(kA).Ext(scan::F5);
    }
    h.Key('y').Idle(c.wait);
    h.Run();
    EXPECT_EQ(h.Row(1) == "ERASE C:\\A.TXT", !c.listed) << c.group << " " << c.wait;
    EXPECT_EQ(h.Row(1).starts_with("F1Help"), c.listed) << c.group << " " << c.wait;
    EXPECT_FALSE(h.Exists("A.TXT"));
  }
}

TEST(ZentrelErase, AMarkedFileGoneMeanwhileLeavesTheOthersToBeErased) {
  OpsHarness h;
  ThreeFiles(h);
  h.OnListing(2, [&h] { fs::remove(h.C("B.TXT")); });  // the pane still shows it
  MarkAndFinish(h, {kA, kA + 1, kA + 2});
  h.Key('y').Idle(1);
  h.Run();
  // The group goes on past the missing file: its "File not found" line sits between B and C, and
  // an empty row 5 shows that nothing else was printed.
  EXPECT_EQ(h.Row(1), "ERASE C:\\A.TXT");
  EXPECT_EQ(h.Row(2), "ERASE C:\\B.TXT");
  EXPECT_EQ(h.Row(3), "File not found");
  EXPECT_EQ(h.Row(4), "ERASE C:\\C.TXT");
  EXPECT_EQ(h.Row(5), "");
  EXPECT_FALSE(h.Exists("A.TXT"));
  EXPECT_FALSE(h.Exists("C.TXT"));
}

TEST(ZentrelErase, AReadOnlyFileStaysAndTheInterpreterSaysWhy) {
  OpsHarness h;
  ThreeFiles(h);
  // With owner write removed, the erase is refused with "Access denied" and the file keeps its
  // contents.
  fs::permissions(h.C("A.TXT"), fs::perms::owner_write, fs::perm_options::remove);
  h.StartOn(kA).Ext(scan::F5).Key('y').Idle(1);
  h.Run();
  EXPECT_EQ(h.Row(1), "ERASE C:\\A.TXT");
  EXPECT_EQ(h.Row(2), "Access denied");
  EXPECT_EQ(h.Read("A.TXT"), "alpha");
}

TEST(ZentrelErase, AFileGoneSinceTheListingIsReportedBeforeTheDialog) {
  OpsHarness h;
  ThreeFiles(h);
  // Removing A.TXT after the second listing makes the check before the dialog show an error box,
  // and nothing else is erased.
  h.OnListing(2, [&h] { fs::remove(h.C("A.TXT")); });
  h.StartOn(kA).Ext(scan::F5).Idle(1);
  h.Run();
  EXPECT_TRUE(h.ShowsError(" File not found ")) << h.ScreenText();
  EXPECT_TRUE(h.Exists("B.TXT"));
}

// Entry 1 is the DST directory; a second run that only idles a little longer in place of the key
// must give the same screen and the same number of presents.
TEST(ZentrelErase, DirectoryEntryOutsideGroupModeDoesNothing) {
  OpsHarness with;
  with.StartOn(1).Ext(scan::F5).Idle(1);
  with.Run();
  OpsHarness without;
  without.StartOn(1).Idle(1.05);
  without.Run();
  EXPECT_EQ(with.ScreenText(), without.ScreenText());
  EXPECT_EQ(with.backend.presentCount(), without.backend.presentCount());
  EXPECT_TRUE(with.Exists("DST"));
}

}  // namespace
}  // namespace quorv::zentrel::testing
