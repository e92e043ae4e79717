/*
 * Opens the help entry of the main menu and checks its four pages against golden screens, how page
 * turns stop at both ends, and the return to the menu on Esc. Each case runs a fresh Harness, so
 * keys from one case never reach another.
 */
#include <gtest/gtest.h>

#include "FenworthHarness.h"

namespace quorv::fenworth::testing {
namespace {

constexpr int kHelpPage = 1;
constexpr int kHelpEntry = 4;

// Which help page is shown, told by its first line of text; 0 for none.
int ShownHelpPage(const Harness& h) {
  // Checking the visible page first stops a help page that is still drawn but hidden from counting
  // as shown.
  if (h.screen.VisiblePage() != kHelpPage) return 0;
  const struct {
    int row;
    const char* text;
  } firstLines[] = {{4, "FENWORTH"}, {6, "MAIN MENU"}, {3, "-START AGAIN"}, {6, "-MAIN MENU"}};
  for (int page = 1; page <= 4; ++page) {
    const auto& first = firstLines[page - 1];
    if (h.Trimmed(kHelpPage, first.row, 1, 80) == first.text) return page;
  }
  return 0;
}

TEST(Help, TheFourPagesMatchTheGoldenScreens) {
  for (int page = 1; page <= 4; ++page) {
    Harness h;
    h.Choose(kHelpEntry);
    // Page 1 needs no key, and each further page needs one more ^N.
    for (int i = 1; i < page; ++i) h.Keys("^N");
    ASSERT_TRUE(h.Run());
    ASSERT_EQ(ShownHelpPage(h), page);
    const std::string name = "help" + std::to_string(page);
    ExpectGolden(name + ".txt", PageText(h.screen.page(kHelpPage)));
    ExpectGolden(name + ".colors", PageColors(h.screen.page(kHelpPage)));
  }
}

// The cases show that pages stop at 1 and 4 instead of wrapping. The last case shows that keys
// other than ^N and ^P leave the page alone.
TEST(Help, PgUpAndPgDnTurnThePagesWithinTheFour) {
  const struct {
    const char* keys;
    int page;
  } cases[] = {{"", 1},         {"^P", 1},           {"^N", 2},       {"^N^N", 3},
               {"^N^N^N", 4},   {"^N^N^N^N", 4},     {"^N^N^N^P", 3}, {"^N^P", 1},
               {"^N^P^P^N", 2}, {"x\r ^U^D^1P^N", 2}};
  for (const auto& c : cases) {
    Harness h;
    h.Choose(kHelpEntry).Keys(c.keys);
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(ShownHelpPage(h), c.page) << c.keys;
  }
}

TEST(Help, EscOnAnyPageShowsTheMenuWithTheArrowOnHelp) {
  Harness reference;
  // Four ^D put the arrow on the help entry without opening anything, which gives the menu each
  // Esc must return to.
  reference.Keys("^D^D^D^D");
  ASSERT_TRUE(reference.Run());
  for (const char* keys : {"", "^N", "^N^N", "^N^N^N"}) {
    Harness h;
    h.Choose(kHelpEntry).Keys(std::string(keys) + "\x1b");
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.screen.VisiblePage(), 0) << keys;
    EXPECT_EQ(h.screen.page(0), reference.screen.page(0)) << keys;
    // The screen page behind the active screens is not touched.
    EXPECT_EQ(h.screen.page(3), h.screen.page(2)) << keys;
  }
}

}  // namespace
}  // namespace quorv::fenworth::testing
