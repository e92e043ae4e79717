/*
 * Checks the copy dialog that F2 opens for one file and that a finished Alt+F2 group opens for
 * marked files. It covers the dialog's text, colours and mouse zones, which answer copies what,
 * the COPY lines run afterwards, the pause before the panes are listed again, and the errors
 * reported before the dialog or by COPY itself. Each test builds an OpsHarness, queues keys,
 * clicks and idle time, calls Run once, and then inspects the screen and the host files under
 * drive C:. The right pane lists C:\DST unless the harness is given another destination, so copies
 * land there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "tests/zentrel/FileOperationKit.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
constexpr int kA = OpsHarness::kFirstFile;  // A.TXT, then B.TXT and C.TXT

// Marks the given entries with Alt+F2 and finishes the group, leaving the group dialog open; the
// order given does not set the order of the copies.
void MarkAndFinish(OpsHarness& h, std::initializer_list<int> entries) {
  testing::MarkAndFinish(h, scan::AltF2, entries);
}

// The colour dump follows a newline, so one golden file holds both the text and the attributes.
std::string ScreenAndColours(const OpsHarness& h) {
  return h.ScreenText() + "\n" + h.Colors();
}

TEST(ZentrelCopy, DialogForOneFile) {
  OpsHarness h;
  ThreeFiles(h);
  h.StartOn(kA).Ext(scan::F2);
  h.Run();
  ASSERT_TRUE(h.DialogOpen());
  EXPECT_EQ(h.TextAt(11, 28, 6), "COPY ?");
  EXPECT_EQ(h.TextAt(11, 39, 16), "File - All - Esc");
  EXPECT_EQ(h.TextAt(13, 37, 8), "C:\\A.TXT");   // 8 characters: column 41 - 4
  EXPECT_EQ(h.TextAt(15, 36, 9), "To C:\\DST");  // 9 characters: 36.5 rounds to 36
  // Columns 39, 46 and 52 hold the F, A and E of "File - All - Esc" and take the accent colour,
  // while column 40 is plain prompt text.
  for (int column : {39, 46, 52}) EXPECT_EQ(h.At(11, column).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(11, 40).fg, h.z.s.PromptColor);
  ExpectGolden("copy-dialog-file.txt", ScreenAndColours(h));
}

TEST(ZentrelCopy, DialogForMarkedFiles) {
  OpsHarness h;
  ThreeFiles(h);
  MarkAndFinish(h, {kA, kA + 1, kA + 2});
  h.Run();
  ASSERT_TRUE(h.DialogOpen());
  // In the group form, the title counts the marked files and the From line names the directory,
  // not a file.
  EXPECT_EQ(h.TextAt(11, 27, 13), "Copy 3 files?");
  EXPECT_EQ(h.TextAt(11, 45, 9), "Yes or No");
  EXPECT_EQ(h.TextAt(13, 37, 8), "From C:\\");
  EXPECT_EQ(h.TextAt(15, 36, 9), "To C:\\DST");
  ExpectGolden("copy-dialog-group.txt", ScreenAndColours(h));
}

// What an answer to a dialog did.
enum class Outcome { CopiedOne, CopiedAll, Cancelled, Ignored };

using Input = std::variant<char, std::uint8_t, MouseEvent>;  // key, extended key, click

// A variant holds exactly one alternative, so only one of the three branches sends anything.
void Give(OpsHarness& h, const Input& input) {
  if (const char* key = std::get_if<char>(&input)) h.Key(*key);
  if (const std::uint8_t* scanCode = std::get_if<std::uint8_t>(&input)) h.Ext(*scanCode);
  if (const MouseEvent* click = std::get_if<MouseEvent>(&input))
    h.Click(click->column, click->row, click->buttons);
}

MouseEvent Left(int column, int row) {
  return {column, row, kLeftButton};
}
MouseEvent Right(int column, int row) {
  return {column, row, kRightButton};
}

// Expects two marked files, A.TXT and B.TXT. Either copy outcome creates both, and only CopiedAll
// also creates C.TXT. The dialog stays open only when the input is ignored, and any answer that
// closes it ends group mode.
void ExpectOutcome(const OpsHarness& h, Outcome outcome, const std::string& what) {
  const bool copied = outcome == Outcome::CopiedOne || outcome == Outcome::CopiedAll;
  EXPECT_EQ(h.Exists("DST/A.TXT"), copied) << what;
  EXPECT_EQ(h.Exists("DST/B.TXT"), copied) << what;
  EXPECT_EQ(h.Exists("DST/C.TXT"), outcome == Outcome::CopiedAll) << what;
  EXPECT_EQ(h.DialogOpen(), outcome == Outcome::Ignored) << what;
  if (outcome != Outcome::Ignored) {
    EXPECT_EQ(h.z.s.GroupMode, GroupMode::None) << what;
  }
}

// F2 and f arrive at the same instant, and the f must not be read as the dialog's File answer: the
// dialog stays open and nothing is copied.
TEST(ZentrelCopy, AKeyTypedBeforeTheDialogOpensNeverAnswersIt) {
  OpsHarness h;
  ThreeFiles(h);
  h.StartOn(kA);
  const double at = h.backend.LastTime() + 0.05;
  h.backend.At(at, KeyEvent{0, scan::F2}).At(at, KeyEvent{'f', 0});  // typed together
  h.Run();
  EXPECT_TRUE(h.DialogOpen());
  EXPECT_FALSE(h.Exists("DST/A.TXT"));
}

// The zones follow the letters on row 11: File at 39-42, All at 46-48 and Esc at 52-54, for either
// button. Columns 38, 43-45, 49 and 55, and row 12, are ignored. F and Y copy one file, A copies
// all, and E, N and Esc cancel; Enter and extended keys do nothing.
TEST(ZentrelCopy, SingleFileDialogKeysAndZones) {
  const struct {
    Input input;
    Outcome outcome;
  } cases[] = {
      {'F', Outcome::CopiedOne},          {'f', Outcome::CopiedOne},
      {'Y', Outcome::CopiedOne},          {'y', Outcome::CopiedOne},
      {'A', Outcome::CopiedAll},          {'a', Outcome::CopiedAll},
      {'E', Outcome::Cancelled},          {'e', Outcome::Cancelled},
      {'N', Outcome::Cancelled},          {'n', Outcome::Cancelled},
      {'\x1b', Outcome::Cancelled},       {'x', Outcome::Ignored},
      {'\r', Outcome::Ignored},           {scan::F2, Outcome::Ignored},
      {scan::Down, Outcome::Ignored},     {Left(39, 11), Outcome::CopiedOne},
      {Left(42, 11), Outcome::CopiedOne}, {Right(40, 11), Outcome::CopiedOne},
      {Left(46, 11), Outcome::CopiedAll}, {Right(48, 11), Outcome::CopiedAll},
      {Left(52, 11), Outcome::Cancelled}, {Right(54, 11), Outcome::Cancelled},
      {Left(38, 11), Outcome::Ignored},   {Left(43, 11), Outcome::Ignored},
      {Left(45, 11), Outcome::Ignored},   {Left(49, 11), Outcome::Ignored},
      {Left(55, 11), Outcome::Ignored},   {Left(40, 12), Outcome::Ignored},
  };
  for (const auto& c : cases) {
    OpsHarness h;
    // B.TXT is highlighted, so that "one file" and "all files" differ from A.TXT alone.
    h.drives.File("A.TXT", "alpha");
    h.drives.File("B.TXT", "bravo");
    h.drives.File("C.TXT", "charlie");
    h.StartOn(kA + 1).Ext(scan::F2);
    Give(h, c.input);
    // Idle time is added only where the dialog closes, so the copy can run before the script ends;
    // an ignored input leaves the dialog on screen for the check.
    if (c.outcome != Outcome::Ignored) h.Idle(5);
    h.Run();
    // The case's index in the table, used in failure messages.
    const std::string what = "case " + std::to_string(&c - cases);
    EXPECT_EQ(h.Exists("DST/B.TXT"),
              c.outcome == Outcome::CopiedOne || c.outcome == Outcome::CopiedAll)
        << what;
    EXPECT_EQ(h.Exists("DST/A.TXT"), c.outcome == Outcome::CopiedAll) << what;
    EXPECT_EQ(h.Exists("DST/C.TXT"), c.outcome == Outcome::CopiedAll) << what;
    EXPECT_EQ(h.DialogOpen(), c.outcome == Outcome::Ignored) << what;
  }
}

// In the group dialog only Yes, No and Esc answer. "Yes or No" puts Yes at columns 45-47 and No at
// 52-53 of row 11, and the single-file letters F, A and E are ignored.
TEST(ZentrelCopy, GroupDialogKeysAndZones) {
  const struct {
    Input input;
    Outcome outcome;
  } cases[] = {
      {'Y', Outcome::CopiedOne},
      {'y', Outcome::CopiedOne},
      {'N', Outcome::Cancelled},
      {'n', Outcome::Cancelled},
      {'\x1b', Outcome::Cancelled},
      {'F', Outcome::Ignored},
      {'A', Outcome::Ignored},
      {'E', Outcome::Ignored},
      {'e', Outcome::Ignored},
      {Left(45, 11), Outcome::CopiedOne},
      {Right(47, 11), Outcome::CopiedOne},
      {Left(52, 11), Outcome::Cancelled},
      {Right(53, 11), Outcome::Cancelled},
      {Left(39, 11), Outcome::Ignored},
      {Left(44, 11), Outcome::Ignored},
      {Left(48, 11), Outcome::Ignored},
      {Left(54, 11), Outcome::Ignored},
      {Left(46, 12), Outcome::Ignored},
  };
  for (const auto& c : cases) {
    OpsHarness h;
    ThreeFiles(h);
    MarkAndFinish(h, {kA, kA + 1});  // "copied" here means both marked files
    Give(h, c.input);
    if (c.outcome != Outcome::Ignored) h.Idle(5);
    h.Run();
    ExpectOutcome(h, c.outcome, "case " + std::to_string(&c - cases));
  }
}

// Cancelling ends group mode and lists the pane again from its top, so the bar is back on entry 1
// and no item keeps its marked colours. Entry i is drawn on row 3 + i, so the two rows checked are
// those of the marked A.TXT and C.TXT. DST stays empty.
TEST(ZentrelCopy, CancelDropsTheSelectionAndRedrawsTheList) {
  OpsHarness h;
  ThreeFiles(h);
  MarkAndFinish(h, {kA + 2, kA});
  h.Key('n').Idle(1);
  h.Run();
  EXPECT_EQ(h.z.s.GroupMode, GroupMode::None);
  EXPECT_FALSE(h.DialogOpen());
  // The redraw starts the list at the top: the bar is back on entry 1.
  EXPECT_EQ(h.z.s.CurIndex, 1);
  EXPECT_EQ(h.At(4, 2).bg, 4);
  for (int row : {4 + kA - 1, 4 + kA + 1}) EXPECT_EQ(h.At(row, 2).bg, 0) << "no mark left";
  // Compares against only the low three bits of KeyBarBack.
  EXPECT_EQ(h.At(25, 28).bg, h.z.s.KeyBarBack & 7);  // the legend item is normal again
  EXPECT_TRUE(fs::is_empty(h.C("DST")));
}

// Marked in the order C, A, B, the files are still copied in pane order A, B, C: one COPY line
// each, with the interpreter's report below it on the output page.
TEST(ZentrelCopy, OneCommandLinePerMarkedFileInPaneOrder) {
  OpsHarness h;
  ThreeFiles(h);
  MarkAndFinish(h, {kA + 2, kA, kA + 1});
  h.Key('y').Idle(1);  // the script ends during the 4-second pause
  h.Run();
  EXPECT_EQ(h.Row(1), "COPY C:\\A.TXT C:\\DST");
  EXPECT_EQ(h.Row(2), "        1 File(s) copied");
  EXPECT_EQ(h.Row(3), "COPY C:\\B.TXT C:\\DST");
  EXPECT_EQ(h.Row(4), "        1 File(s) copied");
  EXPECT_EQ(h.Row(5), "COPY C:\\C.TXT C:\\DST");
  EXPECT_EQ(h.Row(6), "        1 File(s) copied");
  EXPECT_EQ(h.Row(7), "");
  EXPECT_EQ(h.At(1, 1).fg, 7);
  EXPECT_EQ(h.At(1, 1).bg, 0);
  EXPECT_EQ(h.Read("DST/C.TXT"), "charlie");
}

TEST(ZentrelCopy, AllFilesUsesThePatternOfTheSourceDirectory) {
  OpsHarness h;
  h.drives.File("DST/ONLY.TXT", "only");
  h.drives.FixTimes();
  // The right pane (C:\DST) is the source: its parent entry, then ONLY.TXT.
  h.StartOn(1).Ext(scan::Right).Ext(scan::Down).Ext(scan::F2);
  h.Key('a').Idle(1);
  h.Run();
  EXPECT_EQ(h.Row(1), "COPY C:\\DST\\*.* C:\\");
  EXPECT_EQ(h.Read("ONLY.TXT"), "only");
}

// At 3.9 s the output page is still shown. At 4.1 s the main screen is back, with both panes
// listed again, the left pane active and the bar on entry 1.
TEST(ZentrelCopy, ThePauseLastsFourSecondsThenBothPanesAreListedAgain) {
  for (double wait : {3.9, 4.1}) {
    OpsHarness h;
    ThreeFiles(h);
    h.StartOn(kA).Ext(scan::F2).Key('f').Idle(wait);
    h.Run();
    const bool listed = wait > 4;
    EXPECT_EQ(h.Row(1).starts_with("COPY C:\\A.TXT"), !listed) << wait;
    EXPECT_EQ(h.Row(1).starts_with("F1Help"), listed) << wait;
    if (listed) {
      EXPECT_EQ(h.TextAt(4, 42, 9), "◄DIR►    ");  // the right pane lists C:\DST again
      EXPECT_EQ(h.TextAt(5, 42, 5), "A.TXT");
      EXPECT_EQ(h.z.s.ActivePane, PaneSide::Left);
      EXPECT_EQ(h.z.s.CurIndex, 1);
    }
  }
}

// A Down pressed during the pause only ends it, so after the new listing the bar is still on entry
// 1.
TEST(ZentrelCopy, AKeyEndsThePauseEarlyAndIsThenDiscarded) {
  OpsHarness h;
  ThreeFiles(h);
  h.StartOn(kA).Ext(scan::F2).Key('f').Idle(1).Ext(scan::Down).Idle(0.5);
  h.Run();
  EXPECT_TRUE(h.Row(1).starts_with("F1Help"));
  EXPECT_EQ(h.z.s.CurIndex, 1);
}

// With the bar on entry 1, a directory, F2 opens nothing. The screen and the number of presents
// equal those of a run without F2 that idles 1.05 s.
TEST(ZentrelCopy, DirectoryEntryOutsideGroupModeDoesNothing) {
  OpsHarness with;
  with.StartOn(1).Ext(scan::F2).Idle(1);
  with.Run();
  OpsHarness without;
  without.StartOn(1).Idle(1.05);
  without.Run();
  EXPECT_EQ(with.ScreenText(), without.ScreenText());
  EXPECT_EQ(with.backend.presentCount(), without.backend.presentCount());
}

// Each case changes the drive during the second listing, after both panes are read, so the problem
// is found when F2 is pressed. The error box appears, no dialog opens, and DST is never turned
// into a file.
TEST(ZentrelCopy, AnUnusableSourceOrDestinationIsReportedBeforeAnyDialog) {
  const struct {
    const char* what;
    const char* destination;                  // the right pane's directory on drive C:
    std::function<void(OpsHarness&)> change;  // after both panes are listed
    const char* message;
  } cases[] = {
      {"source deleted meanwhile", "DST", [](OpsHarness& h) { fs::remove(h.C("A.TXT")); },
       " File not found "},
      {"destination directory gone", "DST", [](OpsHarness& h) { fs::remove_all(h.C("DST")); },
       " Path not found "},
      {"a directory on the way gone", "DST\\SUB", [](OpsHarness& h) { fs::remove_all(h.C("DST")); },
       " Path not found "},
  };
  for (const auto& c : cases) {
    OpsHarness h(c.destination);
    ThreeFiles(h);
    h.OnListing(2, [&h, &c] { c.change(h); });
    h.StartOn(kA).Ext(scan::F2).Idle(1);  // the script ends while the box is up
    h.Run();
    EXPECT_TRUE(h.ShowsError(c.message)) << c.what << "\n" << h.ScreenText();
    EXPECT_FALSE(fs::is_regular_file(h.C("DST"))) << c.what << ": COPY made a file of it";
    EXPECT_FALSE(h.DialogOpen()) << c.what;
  }
}

// After a drive choice (F6) or the disk space box, which probe a drive first,
// a source deleted from outside is still reported, and the listing stays: the
// pane is not emptied as if the directory had nothing in it.
TEST(ZentrelCopy, ASourceDeletedAfterADriveChoiceOrTheDiskSpaceBoxIsReported) {
  const struct {
    const char* what;
    int listing;  // the listing after which the file goes
    std::function<void(OpsHarness&)> before;
  } cases[] = {
      {"drive choice", 3, [](OpsHarness& h) { h.Key(static_cast<char>(174)).Idle(0.5).Key('c'); }},
      {"disk space box", 2, [](OpsHarness& h) { h.Key('t').Idle(1).Key(27); }},
  };
  // After 1 s the File not found box is still up. After 6 s it is gone, and the main screen still
  // lists the pane's five files with the bar on A.TXT.
  for (const auto& c : cases) {
    for (const double wait : {1.0, 6.0}) {  // the box up, then gone again
      OpsHarness h;
      ThreeFiles(h);
      h.OnListing(c.listing, [&h] { fs::remove(h.C("A.TXT")); });
      h.StartOn(1);
      c.before(h);
      h.Idle(1);
      // Moves the bar from entry 1 down to A.TXT.
      for (int i = 1; i < kA; ++i) h.Ext(scan::Down);
      h.Ext(scan::F2).Idle(wait);
      h.Run();
      if (wait < 5) {
        EXPECT_TRUE(h.ShowsError(" File not found ")) << c.what << "\n" << h.ScreenText();
      } else {
        EXPECT_TRUE(h.Row(1).starts_with("F1Help")) << c.what;
        EXPECT_EQ(h.TextAt(23, 1, 10), "File(s) 5 ") << c.what << "\n" << h.ScreenText();
        EXPECT_EQ(h.z.s.CurIndex, kA) << c.what;
        EXPECT_FALSE(h.DialogOpen()) << c.what;
      }
    }
  }
}

// Listing 1 points the right pane at A:, and listing 2 removes the directory behind A:, so F2
// finds no disk and sets DiskNotReadySeen.
TEST(ZentrelCopy, ADestinationWithoutADiskIsNotReady) {
  OpsHarness h;
  ThreeFiles(h);
  const fs::path a = h.UseDriveA();
  h.OnListing(1, [&h] { h.z.s.RightPath = "A:\\"; });  // the right pane shows drive A:
  h.OnListing(2, [&a] { fs::remove_all(a); });         // then the disk is taken out
  h.StartOn(kA).Ext(scan::F2).Idle(1);
  h.Run();
  EXPECT_TRUE(h.ShowsError(" Disk not ready ")) << h.ScreenText();
  EXPECT_TRUE(h.z.s.DiskNotReadySeen);
}

// Failures of COPY itself show only as the interpreter's text on the output
// page; nothing of the source or of an existing destination is lost.
TEST(ZentrelCopy, FailuresOfTheCopyShowOnlyAsTheInterpretersText) {
  // An empty destination leaves the right pane on C:\, the source's own directory, so COPY refuses
  // to copy the file onto itself and the source keeps its content.
  OpsHarness same("");
  same.drives.File("A.TXT", "alpha");
  same.StartOn(kA - 1).Ext(scan::F2).Key('f').Idle(1);  // C:\ lists only QUORV before A.TXT
  same.Run();
  EXPECT_EQ(same.Row(1), "COPY C:\\A.TXT C:\\");
  EXPECT_EQ(same.Row(2), "File cannot be copied onto itself");
  EXPECT_EQ(same.Read("A.TXT"), "alpha");

  // The destination file already exists without write permission: COPY reports Access denied and 0
  // files, and the old content survives.
  OpsHarness readOnly;
  ThreeFiles(readOnly);
  readOnly.drives.File("DST/A.TXT", "old");
  fs::permissions(readOnly.C("DST/A.TXT"), fs::perms::owner_write, fs::perm_options::remove);
  readOnly.StartOn(kA).Ext(scan::F2).Key('f').Idle(1);
  readOnly.Run();
  EXPECT_EQ(readOnly.Row(2), "Access denied");
  EXPECT_EQ(readOnly.Row(3), "        0 File(s) copied");
  EXPECT_EQ(readOnly.Read("DST/A.TXT"), "old");

  // DST becomes a small tmpfs remounted read-only, and the test is skipped where mounting fails.
  // COPY reports a write protect error and DST stays empty.
  OpsHarness protectedDisk;
  ThreeFiles(protectedDisk);
  TmpfsMount disk(protectedDisk.C("DST"), "64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  ASSERT_EQ(
      mount(nullptr, protectedDisk.C("DST").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  protectedDisk.StartOn(kA).Ext(scan::F2).Key('f').Idle(1);
  protectedDisk.Run();
  EXPECT_EQ(protectedDisk.Row(2), "Write protect error writing drive C");
  EXPECT_TRUE(fs::is_empty(protectedDisk.C("DST")));
}

// A destination that fills up part-way keeps no half file, under the
// destination's name or any other, and the source keeps every byte.
TEST(ZentrelCopy, AFullDestinationKeepsNoHalfFile) {
  // 200 KiB of varied bytes cannot fit on a 64k tmpfs, so COPY runs out of space part way. It
  // reports that, leaves DST empty and leaves BIG.DAT byte for byte intact.
  OpsHarness h;
  std::string data(200 * 1024, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 251);
  h.drives.File("BIG.DAT", data);
  TmpfsMount disk(h.C("DST"), "64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  h.StartOn(kA).Ext(scan::F2).Key('f').Idle(1);
  h.Run();
  EXPECT_EQ(h.Row(1), "COPY C:\\BIG.DAT C:\\DST");
  EXPECT_EQ(h.Row(2), "Insufficient disk space");
  EXPECT_EQ(h.Row(3), "        0 File(s) copied");
  EXPECT_TRUE(fs::is_empty(h.C("DST")));
  EXPECT_EQ(h.Read("BIG.DAT"), data);
}

// Host names with characters a command line would act on reach COPY only as
// their 8.3 aliases: the file is copied under its own name, nothing else happens.
TEST(ZentrelCopy, NamesWithShellCharactersTravelAsAliases) {
  // The host name is listed under an alias that starts with A_B_. "COPY C:\A_B_" is 12 characters
  // long, so the tilde must be at index 12. The copy keeps the host name, and exactly three
  // entries exist afterwards.
  OpsHarness h;
  h.drives.File("a;b>c|d&e.txt", "odd");
  h.drives.FixTimes();
  h.StartOn(kA).Ext(scan::F2).Key('f').Idle(1);
  h.Run();
  const std::string line = h.Row(1);
  EXPECT_TRUE(line.starts_with("COPY C:\\A_B_") && line.find('~') == 12) << line;
  EXPECT_EQ(h.Row(2), "        1 File(s) copied");
  EXPECT_EQ(h.Read("DST/a;b>c|d&e.txt"), "odd");
  std::size_t entries = 0;
  for (const auto& entry : fs::recursive_directory_iterator(h.drives.c())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 3u);  // the source, DST and the copy
}

}  // namespace
}  // namespace quorv::zentrel::testing
