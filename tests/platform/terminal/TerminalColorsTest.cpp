/*
 * Checks how PC text colours become curses colours on a terminal. The tests cover which palette a
 * terminal's colour and pair counts allow, how the PC colour order maps to curses numbers, and
 * whether each foreground, background and border colour lands on a defined pair with exactly its
 * colours. PairTable turns PairsOf into a lookup from pair number to curses colours, and the pair
 * tests check StyleOf and BorderStyle against that lookup. Without colours, the tests check which
 * attributes stand in for colours and that looks the programs tell apart stay apart.
 */
#include "platform/terminal/TerminalColors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace quorv {
namespace {

// Curses colour numbers: black red green yellow blue magenta cyan white.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7;

// Maps each pair number to its curses (foreground, background). A pair number defined twice fails
// the test rather than overwriting the first entry.
std::map<short, std::pair<short, short>> PairTable(Palette palette) {
  std::map<short, std::pair<short, short>> table;
  for (const PairDefinition& p : PairsOf(palette)) {
    EXPECT_TRUE(table.emplace(p.pair, std::pair{p.foreground, p.background}).second)
        << "pair " << p.pair << " defined twice";
  }
  // The eight-colour palette does not list pair 0 among its pairs, so the table adds it here as
  // white on black.
  if (palette == Palette::kEight) table[0] = {kWhite, kBlack};  // assume_default_colors
  return table;
}

TEST(TerminalColorsTest, ChoosesThePaletteTheTerminalAllows) {
  struct Case {
    bool hasColors;
    int colors;
    int pairs;
    Palette expected;
  };
  // No colour support gives monochrome. With 16 colours, 256 pairs allow sixteen, but only 64
  // pairs fall back to eight. With 8 colours, 32 pairs are too few for eight. 256 colours still
  // stop at sixteen.
  const Case cases[] = {
      {false, 0, 0, Palette::kMonochrome}, {true, 8, 64, Palette::kEight},
      {true, 16, 256, Palette::kSixteen},  {true, 256, 65536, Palette::kSixteen},
      {true, 16, 64, Palette::kEight},     {true, 8, 32, Palette::kMonochrome},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePalette(c.hasColors, c.colors, c.pairs), c.expected)
        << c.colors << " colours, " << c.pairs << " pairs";
  }
}

TEST(TerminalColorsTest, PcColoursMapToCursesColours) {
  // PC order is black, blue, green, cyan, red, magenta, yellow, white, so PC 1 (blue) becomes
  // curses 4 and PC 4 (red) becomes curses 1. Bright PC colours 8 to 15 add 8 in the sixteen
  // palette. The eight palette folds them onto the dim colour.
  const int expected[8] = {kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};
  for (int pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(CursesColorOf(pc, Palette::kSixteen), expected[pc]);
    EXPECT_EQ(CursesColorOf(pc + 8, Palette::kSixteen), expected[pc] + 8);
    EXPECT_EQ(CursesColorOf(pc + 8, Palette::kEight), expected[pc]);
  }
}

// Every foreground and background lands on a pair of exactly its colours.
TEST(TerminalColorsTest, EveryCellGetsAPairOfItsOwnColours) {
  for (Palette palette : {Palette::kSixteen, Palette::kEight}) {
    const auto table = PairTable(palette);
    // Every pair used must stay below this bound. For the eight palette it matches the 64 pairs
    // that palette is chosen with.
    const int limit = palette == Palette::kSixteen ? 137 : 64;
    // A foreground runs 0 to 31, where values of 16 and up also blink. A background runs only 0 to
    // 7.
    for (int fg = 0; fg < 32; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellStyle style = StyleOf(palette, fg, bg);
        ASSERT_TRUE(table.contains(style.pair)) << "fg " << fg << " bg " << bg;
        EXPECT_LT(style.pair, limit);
        const auto [cursesFg, cursesBg] = table.at(style.pair);
        // The & 15 drops the blink bit from the foreground. For example, fg 25 must get the colour
        // of PC 9 and also blink.
        EXPECT_EQ(cursesFg, CursesColorOf(fg & 15, palette)) << "fg " << fg << " bg " << bg;
        EXPECT_EQ(cursesBg, CursesColorOf(bg, palette)) << "fg " << fg << " bg " << bg;
        EXPECT_EQ(style.blink, fg >= 16);
        // The eight palette shows a bright foreground (bit 8) as bold, since it has no bright
        // colours.
        EXPECT_EQ(style.bold, palette == Palette::kEight && (fg & 8));
      }
    }
  }
}

TEST(TerminalColorsTest, TheBorderPaintsItsColourAsBackground) {
  for (Palette palette : {Palette::kSixteen, Palette::kEight}) {
    const auto table = PairTable(palette);
    for (int border = 0; border < 16; ++border) {
      const CellStyle style = BorderStyle(palette, border);
      ASSERT_TRUE(table.contains(style.pair)) << "border " << border;
      // Only the background is checked, so a border pair may carry any foreground.
      EXPECT_EQ(table.at(style.pair).second, CursesColorOf(border, palette)) << border;
    }
  }
}

TEST(TerminalColorsTest, WithoutColoursAttributesStandInForColours) {
  // White on black gives the empty style, and so does a green background. A bright foreground, a
  // blue background, black on white and a blink value each set their own attributes.
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 7, 0), (CellStyle{}));
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 15, 1), (CellStyle{0, true, false, false, true}));
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 0, 7), (CellStyle{0, false, false, true, false}));
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 16 + 2, 0), (CellStyle{0, false, true, false, false}));
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 0, 2), (CellStyle{}));  // a green screen stays quiet
  EXPECT_TRUE(PairsOf(Palette::kMonochrome).empty());
}

// Every set of looks the programs tell apart by colour alone stays apart on a
// terminal without colours, in both colour schemes of the file manager.
TEST(TerminalColorsTest, WithoutColoursTheLooksTheProgramsTellApartStayApart) {
  struct Scheme {
    int keyBarBack, accent, prompt;
  };
  struct Look {
    const char* name;
    int foreground, background;
  };
  // The second scheme uses the bright colours 11 and 15 for the key bar, prompt and accent.
  for (const Scheme& scheme : {Scheme{2, 7, 3}, Scheme{11, 15, 11}}) {
    const int accent = scheme.accent;
    const std::vector<std::vector<Look>> sets = {
        {{"exit menu row", scheme.prompt, 9}, {"selected exit menu row", 0, accent}},
        {{"entry", 3, 0},
         {"bar", 14, 4},
         {"marked entry", 1, accent},
         {"bar on a marked entry", accent, 9}},
        {{"group legend key, off", 5, scheme.keyBarBack}, {"group legend key, on", 5, accent}},
        {{"group legend label, off", 1, scheme.keyBarBack}, {"group legend label, on", 1, accent}},
        {{"tree entry", accent, 9}, {"highlighted tree entry", 0, accent}},
        {{"calculator key", 15, 9}, {"chosen operator", 0, 15}},
        {{"amount field, cursor off", 0, 2}, {"amount field, cursor on", 1, 15}},
        {{"menu screen", 0, 2}, {"menu box", 14, 3}, {"worksheet title bar", 1, 15}},
    };
    for (const std::vector<Look>& set : sets) {
      for (std::size_t i = 0; i < set.size(); ++i) {
        for (std::size_t j = i + 1; j < set.size(); ++j) {
          const Look& a = set[i];
          const Look& b = set[j];
          // Backgrounds pass through & 7 because StyleOf takes only 0 to 7, so 9 is compared as 1
          // and 15 as 7. Looks are compared only within one set.
          EXPECT_NE(StyleOf(Palette::kMonochrome, a.foreground, a.background & 7),
                    StyleOf(Palette::kMonochrome, b.foreground, b.background & 7))
              << a.name << " and " << b.name << " look the same (accent " << accent << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorv
