/*
 * Tests moving the file under the bar with F4. It covers the dialog's text, colours, answering
 * keys and click zones; the output page showing a COPY and then an ERASE; and the relisting after
 * the pause. It also covers the cases where nothing is erased or nothing starts. Each test builds
 * an OpsHarness, places files on its drives and queues input with StartOn, Ext, Key, Click and
 * Idle. It then calls Run and reads the screen and the files left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/zentrel/FileOperationKit.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
constexpr int kA = OpsHarness::kFirstFile;

// Bytes that differ from position to position, so that a cut or shifted copy shows.
std::string Pattern(std::size_t size, int seed) {
  std::string data(size, '\0');
  // i * 13 alone repeats every 256 bytes, and the i / 509 term breaks that repetition: bytes 253
  // and 509 differ by one. seed gives different bytes for the same size.
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 13 + i / 509 + seed);
  return data;
}

TEST(ZentrelMove, Dialog) {
  OpsHarness h;
  h.drives.File("A.TXT", "alpha");
  h.StartOn(kA).Ext(scan::F4);
  h.Run();
  ASSERT_TRUE(h.DialogOpen());
  EXPECT_EQ(h.TextAt(11, 28, 10), "Move file?");
  EXPECT_EQ(h.TextAt(11, 45, 9), "Yes or No");
  EXPECT_EQ(h.At(11, 45).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(11, 52).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(11, 46).fg, h.z.s.PromptColor);
  EXPECT_EQ(h.At(11, 28).fg, h.z.s.PromptColor);
  EXPECT_EQ(h.At(11, 28).bg, 1);
  // This 8-character line starts at column 37, one column right of the 9- and 10-character lines.
  EXPECT_EQ(h.TextAt(13, 37, 8), "C:\\A.TXT");
  EXPECT_EQ(h.TextAt(15, 36, 9), "To C:\\DST");
}

TEST(ZentrelMove, DialogKeysAndZones) {
  // Moved: the file ends up in DST and the dialog closes. Closed: the file stays and the dialog
  // closes. Ignored: the dialog stays open.
  enum Outcome { Moved, Closed, Ignored };
  const struct {
    char key;  // 0: click instead
    int column, row, buttons;
    Outcome outcome;
  } cases[] = {
      {'Y', 0, 0, 0, Moved},
      {'y', 0, 0, 0, Moved},
      {'N', 0, 0, 0, Closed},
      {'n', 0, 0, 0, Closed},
      {'\x1b', 0, 0, 0, Closed},
      {'F', 0, 0, 0, Ignored},
      {'E', 0, 0, 0, Ignored},
      {'\r', 0, 0, 0, Ignored},
      {0, 45, 11, kLeftButton, Moved},
      {0, 47, 11, kRightButton, Moved},
      {0, 52, 11, kLeftButton, Closed},
      {0, 53, 11, kRightButton, Closed},
      {0, 44, 11, kLeftButton, Ignored},
      {0, 48, 11, kLeftButton, Ignored},
      {0, 54, 11, kLeftButton, Ignored},
      {0, 46, 12, kLeftButton, Ignored},
  };
  // The click cases lay "Yes or No" out from column 45. Y, e and s on 45 to 47 move with either
  // button, and N and o on 52 and 53 close. The blank at 44, the space at 48, column 54 and row 12
  // do nothing.
  for (const auto& c : cases) {
    OpsHarness h;
    h.drives.File("A.TXT", "alpha");
    h.StartOn(kA).Ext(scan::F4);
    if (c.key) {
      h.Key(c.key);
    } else {
      h.Click(c.column, c.row, c.buttons);
    }
    // Only answered dialogs get five idle seconds to carry out the move and list again.
    if (c.outcome != Ignored) h.Idle(5);
    h.Run();
    // The case number comes from the pointer difference within cases.
    const std::string what = "case " + std::to_string(&c - cases);
    EXPECT_EQ(h.Exists("A.TXT"), c.outcome != Moved) << what;
    EXPECT_EQ(h.Exists("DST/A.TXT"), c.outcome == Moved) << what;
    EXPECT_EQ(h.DialogOpen(), c.outcome == Ignored) << what;
    if (c.outcome == Closed) {
      EXPECT_EQ(h.z.s.CurIndex, kA) << what << ": the bar stays where it was";
      // Entry k of the pane is on screen row 3 + k, and background 4 marks the bar.
      EXPECT_EQ(h.At(4 + kA - 1, 1).bg, 4) << what;
    }
  }
}

TEST(ZentrelMove, TheOutputPageShowsCopyThenErase) {
  OpsHarness h;
  h.drives.File("DST/NOTES.TXT", "notes");
  h.drives.FixTimes();
  // From the right pane (C:\DST: parent entry, NOTES.TXT) into C:\.
  h.StartOn(1).Ext(scan::Right).Ext(scan::Down).Ext(scan::F4).Key('y').Idle(1);
  h.Run();
  EXPECT_EQ(h.Row(1), "COPY C:\\DST\\NOTES.TXT C:\\");
  EXPECT_EQ(h.Row(2), "        1 File(s) copied");
  EXPECT_EQ(h.Row(3), "");
  EXPECT_EQ(h.Row(4), "ERASE C:\\DST\\NOTES.TXT");
  EXPECT_EQ(h.Row(5), "");
  EXPECT_EQ(h.Read("NOTES.TXT"), "notes");
  EXPECT_FALSE(h.Exists("DST/NOTES.TXT"));
}

TEST(ZentrelMove, ThePanesAreListedAgainAfterThePause) {
  OpsHarness h;
  h.drives.File("A.TXT", "alpha");
  // 4.1 idle seconds reach past the pause that keeps the output page shown.
  h.StartOn(kA).Ext(scan::F4).Key('y').Idle(4.1);
  h.Run();
  EXPECT_TRUE(h.Row(1).starts_with("F1Help"));
  EXPECT_EQ(h.TextAt(5, 42, 5), "A.TXT");
  EXPECT_EQ(h.TextAt(5, 1, 5), "◄DIR►");  // C:\ holds only DST and QUORV now
  EXPECT_EQ(h.TextAt(6, 1, 5), "     ");
}

TEST(ZentrelMove, OntoTheSameDirectoryNothingIsErasedAndTheScreenSaysSo) {
  OpsHarness h("");  // both panes list the root of C:

  h.drives.File("A.TXT", "alpha");
  h.StartOn(kA - 1).Ext(scan::F4).Key('y').Idle(1);  // C:\ lists QUORV, then A.TXT
  h.Run();
  EXPECT_EQ(h.Row(1), "COPY C:\\A.TXT C:\\");
  EXPECT_EQ(h.Row(2), "File cannot be copied onto itself");
  EXPECT_EQ(h.Row(3), "        0 File(s) copied");
  EXPECT_EQ(h.Row(4), "");
  EXPECT_EQ(h.Row(5), "Nothing erased: source and destination are the same file");
  EXPECT_EQ(h.Read("A.TXT"), "alpha");
}

// The source goes only when the destination holds a complete copy; whatever
// failed, every byte of the source is still there.
TEST(ZentrelMove, AFailedCopyNeverCostsTheSource) {
  const std::string data = Pattern(40 * 1024, 1);
  const std::string older = Pattern(40 * 1024, 2);  // the same size, other bytes

  {  // The destination fills up: the copy leaves nothing, the check finds nothing.
    OpsHarness h;
    h.drives.File("BIG.DAT", Pattern(200 * 1024, 3));
    // A 64k tmpfs over DST cannot hold the 200 KiB file; without the mount the test is skipped.
    TmpfsMount disk(h.C("DST"), "64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    h.StartOn(kA).Ext(scan::F4).Key('y').Idle(1);
    h.Run();
    EXPECT_TRUE(h.ShowsError(" File not found ")) << h.ScreenText();
    EXPECT_EQ(h.Read("BIG.DAT"), Pattern(200 * 1024, 3));
    EXPECT_TRUE(fs::is_empty(h.C("DST")));
  }
  {  // It fills up while an older file of the same name and size is there.
    OpsHarness h;
    h.drives.File("BIG.DAT", data);
    TmpfsMount disk(h.C("DST"), "64k");
    // Reached only when the first mount worked, since a skip leaves the test.
    ASSERT_TRUE(disk.mounted());
    // Written after mounting, so it lies on the 64k disk, where its 40 KiB and the new 40 KiB do
    // not fit together.
    h.drives.File("DST/BIG.DAT", older);
    h.StartOn(kA).Ext(scan::F4).Key('y').Idle(1);
    h.Run();
    EXPECT_EQ(h.Row(2), "Insufficient disk space");
    EXPECT_EQ(h.Row(3), "        0 File(s) copied");
    EXPECT_EQ(h.Row(5), "Nothing erased: the copy is not complete");
    EXPECT_EQ(h.Read("BIG.DAT"), data);
    EXPECT_EQ(h.Read("DST/BIG.DAT"), older);
  }
  {  // A read-only file of that name and size is in the way.
    OpsHarness h;
    h.drives.File("BIG.DAT", data);
    h.drives.File("DST/BIG.DAT", older);
    // Taking owner write away makes the file in the way read-only.
    fs::permissions(h.C("DST/BIG.DAT"), fs::perms::owner_write, fs::perm_options::remove);
    h.StartOn(kA).Ext(scan::F4).Key('y').Idle(1);
    h.Run();
    EXPECT_EQ(h.Row(2), "Access denied");
    EXPECT_EQ(h.Row(5), "Nothing erased: the copy is not complete");
    EXPECT_EQ(h.Read("BIG.DAT"), data);
    EXPECT_EQ(h.Read("DST/BIG.DAT"), older);
  }
}

TEST(ZentrelMove, ADestinationWithoutADiskIsReportedBeforeTheDialog) {
  OpsHarness h;
  h.drives.File("A.TXT", "alpha");
  const fs::path a = h.UseDriveA();
  // The hooks are keyed by listing number: the first points the right pane at A:\, and the second
  // removes the directory behind A:.
  h.OnListing(1, [&h] { h.z.s.RightPath = "A:\\"; });
  h.OnListing(2, [&a] { fs::remove_all(a); });
  // No answer key is queued, so the error has to appear before any dialog.
  h.StartOn(kA).Ext(scan::F4).Idle(1);
  h.Run();
  EXPECT_TRUE(h.ShowsError(" Disk not ready ")) << h.ScreenText();
  EXPECT_EQ(h.Read("A.TXT"), "alpha");
}

TEST(ZentrelMove, DirectoryEntryDoesNothing) {
  OpsHarness with;
  with.StartOn(1).Ext(scan::F4).Idle(1);
  with.Run();
  OpsHarness without;
  without.StartOn(1).Idle(1.05);
  without.Run();
  EXPECT_EQ(with.ScreenText(), without.ScreenText());
  // Equal present counts show that F4 on a directory did not even redraw.
  EXPECT_EQ(with.backend.presentCount(), without.backend.presentCount());
  EXPECT_TRUE(with.Exists("DST"));
}

}  // namespace
}  // namespace quorv::zentrel::testing
