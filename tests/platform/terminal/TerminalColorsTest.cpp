#include "platform/terminal/TerminalColors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorv {
namespace {

// Curses colour numbers: black red green yellow blue magenta cyan white.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7;

std::map<short, std::pair<short, short>> PairTable(Palette palette) {
  std::map<short, std::pair<short, short>> table;
  for (const PairDefinition& p : PairsOf(palette)) {
    EXPECT_TRUE(table.emplace(p.pair, std::pair{p.foreground, p.background}).second)
        << "pair " << p.pair << " defined twice";
  }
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
    const int limit = palette == Palette::kSixteen ? 137 : 64;
    for (int fg = 0; fg < 32; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellStyle style = StyleOf(palette, fg, bg);
        ASSERT_TRUE(table.contains(style.pair)) << "fg " << fg << " bg " << bg;
        EXPECT_LT(style.pair, limit);
        const auto [cursesFg, cursesBg] = table.at(style.pair);
        EXPECT_EQ(cursesFg, CursesColorOf(fg & 15, palette)) << "fg " << fg << " bg " << bg;
        EXPECT_EQ(cursesBg, CursesColorOf(bg, palette)) << "fg " << fg << " bg " << bg;
        EXPECT_EQ(style.blink, fg >= 16);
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
      EXPECT_EQ(table.at(style.pair).second, CursesColorOf(border, palette)) << border;
    }
  }
}

TEST(TerminalColorsTest, WithoutColoursBackgroundsShowReversed) {
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 7, 0), (CellStyle{0, false, false, false}));
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 15, 1), (CellStyle{0, true, false, true}));
  EXPECT_EQ(StyleOf(Palette::kMonochrome, 16 + 2, 0), (CellStyle{0, false, true, false}));
  EXPECT_TRUE(PairsOf(Palette::kMonochrome).empty());
}

}  // namespace
}  // namespace quorv
