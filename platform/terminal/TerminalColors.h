#pragma once

#include <vector>

namespace quorv {

// How the 16 PC colours reach a terminal.
enum class Palette {
  kMonochrome,  // no colours: attributes tell apart what colours would (see StyleOf)
  kEight,       // 8 colours and 64 pairs: bright foregrounds show bold
  kSixteen,     // 16 colours: every PC colour has its own
};

// The best palette a terminal with this many colours and pairs allows.
Palette ChoosePalette(bool hasColors, int colors, int pairs);

// The curses colour number of a PC colour 0-15 (PC 1 is blue, curses 1 is red).
// On an 8-colour palette the bright half maps onto the dark one.
int CursesColorOf(int pcColor, Palette palette);

// What one cell needs from curses: a colour pair and attributes.
struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Style of a character cell: foreground 0-31 (16-31 blink), background 0-7.
// Without colours the looks the programs tell apart by colour stay apart by
// attributes: light grey backgrounds (selected menu rows, marked entries, the
// active group legend) show reversed, blue ones (the inside of every box, the
// bar on a marked entry) underlined, bright foregrounds (the bar) bold; other
// backgrounds show plain, so whole screens in one colour stay quiet.
CellStyle StyleOf(Palette palette, int foreground, int background);
// Style of the surround of the page, painted in the border colour 0-15.
CellStyle BorderStyle(Palette palette, int border);

// The pairs to define for a palette: number, curses foreground, curses background.
// On the 8-colour palette pair 0 must be white on black (assume_default_colors).
struct PairDefinition {
  short pair;
  short foreground;
  short background;
};
std::vector<PairDefinition> PairsOf(Palette palette);

}  // namespace quorv
