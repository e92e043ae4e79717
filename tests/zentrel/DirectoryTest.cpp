#include <gtest/gtest.h>

#include <filesystem>

#include "platform/InputEvent.h"
#include "tests/zentrel/DirectoryTestKit.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kF8 = 176;

// The left pane lists C:\ (EMPTY, FILES, NEST, QUORV, README.TXT); the right
// pane lists C:\EMPTY.
struct RootHarness : ZentrelHarness {
  RootHarness() : ZentrelHarness("C:\\EMPTY") {
    drives.Dir("EMPTY");
    drives.File("FILES/ONE.TXT");
    drives.File("FILES/TWO.TXT");
    drives.File("NEST/INNER/DEEP.TXT");
    drives.File("README.TXT");
    // The tree is complete before FixTimes and the six idle steps, so every test starts from the
    // same listing, with its own input queued after those steps.
    drives.FixTimes();
    backend.Idle(6);
  }
  // Entries count from 1: On(1) presses Down zero times, and On(5) presses it four times, landing
  // on README.TXT in the left pane.
  RootHarness& On(int n) {
    for (int i = 1; i < n; ++i) backend.Extended(scan::Down);
    return *this;
  }
};

TEST(ZentrelRemoveDirectory, NothingHappensOnAFileOrTheParentEntry) {
  const struct {
    const char* what;
    bool rightPane;
    int entry;
  } cases[] = {{"a file", false, 5}, {"the parent entry", true, 1}};
  for (const auto& c : cases) {
    RootHarness before, after;
    // Both harnesses get the same pane and cursor moves, so the F8 given to after is their only
    // difference; equal screens show that F8 did nothing.
    for (RootHarness* h : {&before, &after}) {
      if (c.rightPane) h->backend.Extended(scan::Right);
      h->On(c.entry);
    }
    after.backend.Key(kF8);
    before.Run();
    after.Run();
    EXPECT_EQ(after.ScreenText(), before.ScreenText()) << c.what;
  }
}

TEST(ZentrelRemoveDirectory, TheQuestion) {
  RootHarness h;
  h.backend.Key(kF8);
  h.Run();
  EXPECT_TRUE(Shows(h, 14, "Remove directory?   Yes or No", 26));
  EXPECT_TRUE(Shows(h, 12, "C:\\EMPTY", 37));
  EXPECT_EQ(h.At(14, 46).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(14, 53).fg, h.z.s.AccentColor);
  EXPECT_EQ(h.At(14, 26).fg, h.z.s.PromptColor);
  EXPECT_EQ(h.dos.CurrentDirectory(), "C:\\");
}

TEST(ZentrelRemoveDirectory, AnEmptyDirectoryGoesAfterOneQuestion) {
  RootHarness h;
  h.backend.Key(kF8).Key('y').Idle(1);
  h.Run();
  EXPECT_FALSE(fs::exists(h.drives.c() / "EMPTY"));
  // The right pane showed it: it lists the root of the start drive now.
  EXPECT_EQ(h.z.s.RightPath, "C:\\");
  EXPECT_TRUE(Shows(h, 3, "C:\\ ", 42));
  EXPECT_EQ(h.dos.CurrentDirectory(), "C:\\");
}

TEST(ZentrelRemoveDirectory, Answers) {
  const struct Case {
    const char* what;
    int entry;
    std::vector<std::uint8_t> keys;
    std::vector<MouseEvent> clicks;
    const char* left;  // host path that must still exist ("" none)
    const char* gone;  // host path removed ("" none)
    const char* currentDirectory;
  } cases[] = {
      {"N keeps it", 1, {'n'}, {}, "EMPTY", "", "C:\\"},
      {"Esc keeps it", 1, {27}, {}, "EMPTY", "", "C:\\"},
      {"a click on No keeps it and makes \\QUORV current",
       1,
       {},
       {{54, 14, kLeftButton}, {54, 14, 0}},
       "EMPTY",
       "",
       "C:\\QUORV"},
      {"a right click on Yes removes it",
       1,
       {},
       {{48, 14, kRightButton}, {48, 14, 0}},
       "",
       "EMPTY",
       nullptr},
      {"a click beside the answers does nothing, then Esc",
       1,
       {27},
       {{50, 14, kLeftButton}, {50, 14, 0}},
       "EMPTY",
       "",
       "C:\\"},
      {"files only: erased after a second Yes, then removed after a third",
       2,
       {'y', 'Y', 'y'},
       {},
       "",
       "FILES",
       nullptr},
      {"files only: No at the offer keeps everything",
       2,
       {'y', 'n'},
       {},
       "FILES/ONE.TXT",
       "",
       "C:\\"},
  };
  // Mouse columns follow the prompt: 48 is the last letter of Yes, 54 the second of No, and 50
  // lies between them. An empty left or gone string skips that check, and a null currentDirectory
  // skips the directory check. For FILES, the first y meets the erase offer, Y erases both files,
  // and the last y removes the now empty directory.
  for (const Case& c : cases) {
    RootHarness h;
    h.On(c.entry).backend.Key(kF8);
    for (const MouseEvent& m : c.clicks) h.backend.Mouse(m.column, m.row, m.buttons);
    for (std::uint8_t key : c.keys) h.backend.Key(key);
    h.backend.Idle(1);
    h.Run();
    if (*c.left) {
      EXPECT_TRUE(fs::exists(h.drives.c() / c.left)) << c.what;
    }
    if (*c.gone) {
      EXPECT_FALSE(fs::exists(h.drives.c() / c.gone)) << c.what;
    }
    if (c.currentDirectory) {
      EXPECT_EQ(h.dos.CurrentDirectory(), c.currentDirectory) << c.what;
    }
    EXPECT_EQ(h.Row(14).find("Yes or No"), std::string::npos) << c.what;  // no dialog left
    EXPECT_EQ(h.Row(12).find("ERROR"), std::string::npos) << c.what;
  }
}

TEST(ZentrelRemoveDirectory, TheOfferToEraseAndTheQuestionAgain) {
  RootHarness offer;
  offer.On(2).backend.Key(kF8).Key('y');
  offer.Run();
  // FILES holds only files, so Yes leads to the erase offer with a warning and one beep; its Y and
  // N sit at columns 44 and 51.
  EXPECT_TRUE(Shows(offer, 15, "Erase files?   Yes or No", 29));
  EXPECT_TRUE(Shows(offer, 13, " Caution directory is not empty ! ", 24));
  EXPECT_TRUE(Shows(offer, 11, "C:\\FILES", 37));
  EXPECT_EQ(offer.At(15, 44).fg, offer.z.s.AccentColor);
  EXPECT_EQ(offer.At(15, 51).fg, offer.z.s.AccentColor);
  EXPECT_EQ(offer.backend.sounds().size(), 1u);  // the beep

  RootHarness again;
  // A second Yes erases the files but leaves FILES in place and asks the removal question again.
  again.On(2).backend.Key(kF8).Key('y').Key('y');
  again.Run();
  EXPECT_TRUE(Shows(again, 14, "Remove directory?   Yes or No", 26));
  EXPECT_TRUE(fs::is_directory(again.drives.c() / "FILES"));
  EXPECT_FALSE(fs::exists(again.drives.c() / "FILES/ONE.TXT"));
}

TEST(ZentrelRemoveDirectory, ADirectoryWithASubdirectoryIsRefused) {
  RootHarness h;
  h.On(3).backend.Key(kF8).Key('y').Idle(7);
  StepRunner run(h, "C:\\EMPTY");
  // NEST holds INNER, so removal is refused; the clock is read when that step is reached and must
  // advance at least five seconds before the popup closes.
  ASSERT_TRUE(run.RunUntilStep(Next::RemoveDirectoryNotEmpty));
  const double asked = h.backend.Monotonic();
  ASSERT_TRUE(run.RunUntilStep(Next::ClosePopup));
  EXPECT_TRUE(Shows(h, 13, "Did not remove directory", 29));
  EXPECT_TRUE(Shows(h, 15, "Contains subdirectory!", 30));
  EXPECT_TRUE(Shows(h, 11, "C:\\NEST", 38));
  EXPECT_GE(h.backend.Monotonic() - asked, 5.0);
  EXPECT_EQ(h.backend.sounds().size(), 1u);

  run.RunToEnd();
  EXPECT_TRUE(fs::exists(h.drives.c() / "NEST/INNER/DEEP.TXT"));
  EXPECT_EQ(h.dos.CurrentDirectory(), "C:\\QUORV");
  EXPECT_EQ(h.Row(14).find("subdirectory"), std::string::npos);
}

TEST(ZentrelRemoveDirectory, ADirectoryThatVanishedLeadsToTheOfferThenPathNotFound) {
  RootHarness h;
  h.backend.Key(kF8).Key('y').Key('y');
  StepRunner run(h, "C:\\EMPTY");
  ASSERT_TRUE(run.RunUntilStep(Next::AskRemoveDirectory));
  // EMPTY is deleted on the host while the question is up, so Yes finds nothing to remove and the
  // run goes on to the erase offer, whose Yes ends in Path not found on row 14.
  fs::remove(h.drives.c() / "EMPTY");
  ASSERT_TRUE(run.RunUntilStep(Next::OfferToEraseFiles));
  run.RunToEnd();
  EXPECT_NE(h.Row(14).find(" Path not found "), std::string::npos) << h.Row(14);
}

}  // namespace
}  // namespace quorv::zentrel::testing
