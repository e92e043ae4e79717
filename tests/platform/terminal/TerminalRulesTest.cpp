/*
 * Checks small terminal rules. They cover whether a TERM name gets xterm mouse input, the console
 * bell escape for a tone, the escape-key wait read from the environment, placing the too-small
 * message, turning local time into a clock, and which screen text before the cursor stays behind.
 */
#include "platform/terminal/TerminalRules.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(TerminalRulesTest, MouseOnlyWhereTheTerminalSpeaksXtermMouse) {
  struct Case {
    const char* term;
    bool hasMouseKey;
    bool expected;
  };
  // Known xterm-like names get the mouse without the mouse key. "linux" and "dumb" never get it,
  // even with the key. An empty name and "vt100" get nothing. An unknown name follows the key.
  const Case cases[] = {
      {"xterm-256color", false, true}, {"screen", false, true},
      {"tmux-256color", false, true},  {"rxvt-unicode", false, true},
      {"alacritty", false, true},      {"xterm-kitty", false, true},
      {"foot", false, true},           {"linux", true, false},
      {"dumb", true, false},           {"", false, false},
      {"vt100", false, false},         {"someterm", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpeaksXtermMouse(c.term, c.hasMouseKey), c.expected) << c.term;
  }
}

TEST(TerminalRulesTest, ConsoleBellCarriesPitchAndLength) {
  // The pitch in Hz goes after 10 and the length in milliseconds after 11. 0.25 s gives 250, and
  // 0.0001 s still sends 1.
  EXPECT_EQ(ConsoleBellSequence(800, 0.25), "\x1b[10;800]\x1b[11;250]\a");
  EXPECT_EQ(ConsoleBellSequence(440, 0.0001), "\x1b[10;440]\x1b[11;1]\a");
  // 37 Hz is the lowest audible pitch and 32768 is too high. A zero length is never audible.
  EXPECT_TRUE(AudibleTone(37, 0.1));
  EXPECT_FALSE(AudibleTone(36, 0.1));
  EXPECT_FALSE(AudibleTone(32768, 0.1));
  EXPECT_FALSE(AudibleTone(800, 0));
}

TEST(TerminalRulesTest, EscapeWindowFromTheEnvironment) {
  // The text is in milliseconds, so 300 gives 0.3 s. Zero rises to 0.025 s and 99999 is capped at
  // 5 s. A null, empty or non-numeric value keeps the fallback.
  EXPECT_DOUBLE_EQ(EscapeWindowFrom(nullptr, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(EscapeWindowFrom("300", 0.5), 0.3);
  EXPECT_DOUBLE_EQ(EscapeWindowFrom("0", 0.5), 0.025);
  EXPECT_DOUBLE_EQ(EscapeWindowFrom("99999", 0.5), 5.0);
  EXPECT_DOUBLE_EQ(EscapeWindowFrom("fast", 0.5), 0.5);
  EXPECT_DOUBLE_EQ(EscapeWindowFrom("", 0.5), 0.5);
}

TEST(TerminalRulesTest, TooSmallMessageIsCentredAndFits) {
  // On 20 rows by 70 columns, the first line starts at row 20/2-1 = 9 and column (70-42)/2 = 14.
  // The 13-character second line starts at column (70-13)/2 = 28.
  const auto wide = TooSmallMessage(20, 70);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0], (PlacedText{9, 14, "Please make this terminal at least 80 x 25"}));
  EXPECT_EQ(wide[1], (PlacedText{10, 28, "(now 70 x 20)"}));

  // One row of ten columns keeps only the first line, cut to 10 characters at the top left. A 0 by
  // 0 screen shows nothing.
  const auto narrow = TooSmallMessage(1, 10);
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(narrow[0], (PlacedText{0, 0, "Please mak"}));
  EXPECT_TRUE(TooSmallMessage(0, 0).empty());
}

TEST(TerminalRulesTest, ClockCountsHundredths) {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so the expected date is year 2026, month 12.
  local.tm_year = 126;
  local.tm_mon = 11;
  local.tm_mday = 12;
  local.tm_hour = 9;
  local.tm_min = 30;
  local.tm_sec = 5;
  // 678,900,000 ns adds 0.6789 s, which is kept to hundredths as 5.67.
  const LocalClock clock = ClockOf(local, 678'900'000);
  EXPECT_EQ(clock.year, 2026);
  EXPECT_EQ(clock.month, 12);
  EXPECT_EQ(clock.day, 12);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight, 9 * 3600 + 30 * 60 + 5.67);
}

TEST(TerminalRulesTest, TextBeforeCursorIsWhatStaysOnTheTerminal) {
  Page page;
  // Writes text from column 1, so columns are 1-based like the cursor.
  const auto write = [&page](int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      page.at(row, static_cast<int>(i) + 1).ch = static_cast<std::uint8_t>(text[i]);
    }
  };
  write(1, "The EXIT command will return.");
  write(3, "C:\\>dir  ");
  // Rows above the cursor lose their trailing blanks, while the blank row 2 between them stays.
  const std::vector<std::string> shown = {"The EXIT command will return.", "", "C:\\>dir"};
  std::vector<std::string> wholePage = shown;
  wholePage.resize(24);
  wholePage.push_back(std::string(80, ' '));  // the cursor's row keeps its blanks
  struct Case {
    int row;
    int column;
    std::vector<std::string> expected;
  };
  // A cursor at row 1, column 5 keeps the four characters before it. On the cursor's own row the
  // blanks before the cursor stay, as row 3, column 10 shows. A hidden cursor (0, 0) gives the
  // written rows followed by one empty row.
  const Case cases[] = {
      {2, 1, {"The EXIT command will return.", ""}},
      {1, 5, {"The "}},
      {3, 10, {"The EXIT command will return.", "", "C:\\>dir  "}},
      {0, 0, {"The EXIT command will return.", "", "C:\\>dir", ""}},  // hidden cursor
      {25, 81, wholePage},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextBeforeCursor(page, c.row, c.column), c.expected) << c.row << "," << c.column;
  }
  // A blank page gives no lines, whether the cursor is hidden or placed.
  EXPECT_TRUE(TextBeforeCursor(Page{}, 0, 0).empty());
  EXPECT_TRUE(TextBeforeCursor(Page{}, 5, 1).empty()) << "a blank page leaves nothing";
}

}  // namespace
}  // namespace quorv
