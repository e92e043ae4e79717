#include "platform/terminal/TerminalColors.h"

#include <array>

namespace quorv {
namespace {

// PC colour order is black, blue, green, cyan, red, magenta, brown, white;
// curses (ANSI) order is black, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<int, 8> kCursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Sixteen colours: pairs 1-128 are foreground 0-15 on background 0-7, pairs
// 129-136 are the bright backgrounds 8-15 that only the border uses.
short SixteenPair(int foreground, int background) {
  return static_cast<short>(1 + background * 16 + foreground);
}
constexpr int kBrightBorderPairs = 129;
constexpr int kSixteenPairsNeeded = 137;

// Eight colours: exactly 64 pairs, so pair 0 (white on black) takes part.
// Foreground 7 on background 0 lands on pair 0.
short EightPair(int foreground, int background) {
  return static_cast<short>(background * 8 + ((foreground & 7) ^ 7));
}

}  // namespace

Palette ChoosePalette(bool hasColors, int colors, int pairs) {
  if (!hasColors || colors < 8 || pairs < 64) return Palette::kMonochrome;
  if (colors >= 16 && pairs >= kSixteenPairsNeeded) return Palette::kSixteen;
  return Palette::kEight;
}

int CursesColorOf(int pcColor, Palette palette) {
  const int base = kCursesOfPc[pcColor & 7];
  return palette == Palette::kSixteen && (pcColor & 8) ? base + 8 : base;
}

CellStyle StyleOf(Palette palette, int foreground, int background) {
  CellStyle style;
  style.blink = foreground & 16;
  const int fg = foreground & 15;
  const int bg = background & 7;
  switch (palette) {
    case Palette::kSixteen:
      style.pair = SixteenPair(fg, bg);
      break;
    case Palette::kEight:
      style.pair = EightPair(fg, bg);
      style.bold = fg & 8;
      break;
    case Palette::kMonochrome:
      style.bold = fg & 8;
      style.reverse = bg == 7;
      style.underline = bg == 1;
      break;
  }
  return style;
}

CellStyle BorderStyle(Palette palette, int border) {
  const int b = border & 15;
  switch (palette) {
    case Palette::kSixteen:
      return CellStyle{b < 8 ? SixteenPair(b, b) : static_cast<short>(kBrightBorderPairs + b - 8)};
    case Palette::kEight:
      return CellStyle{EightPair(7, b & 7)};
    case Palette::kMonochrome:
      return CellStyle{};
  }
  return CellStyle{};
}

std::vector<PairDefinition> PairsOf(Palette palette) {
  std::vector<PairDefinition> pairs;
  auto add = [&](short pair, int fg, int bg) {
    pairs.push_back({pair, static_cast<short>(CursesColorOf(fg, palette)),
                     static_cast<short>(CursesColorOf(bg, palette))});
  };
  if (palette == Palette::kSixteen) {
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) add(SixteenPair(fg, bg), fg, bg);
    }
    for (int b = 8; b < 16; ++b) add(static_cast<short>(kBrightBorderPairs + b - 8), b, b);
  } else if (palette == Palette::kEight) {
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        if (EightPair(fg, bg) != 0) add(EightPair(fg, bg), fg, bg);
      }
    }
  }
  return pairs;
}

}  // namespace quorv
